#pragma once

#include "store/DownloadProgressState.h"

#include <QList>
#include <memory>

namespace kestro {

// The two counts of the download list that the store does not keep itself:
// how many downloads wait their turn and how many ended with their file.
// Failed and cancelled downloads are in neither.
struct DownloadCounts {
    int queued = 0;
    int done = 0;

    static DownloadCounts of(const QList<std::shared_ptr<DownloadProgressState>>& items);

    friend bool operator==(const DownloadCounts&, const DownloadCounts&) = default;
};

}  // namespace kestro
