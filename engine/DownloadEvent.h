#pragma once

#include "engine/MediaInfo.h"

#include <QString>
#include <QUrl>
#include <cstdint>
#include <optional>
#include <variant>

namespace kestro {

// The page's information was extracted and parsed.
struct DownloadStarted {
    MediaInfo info;
    friend bool operator==(const DownloadStarted&, const DownloadStarted&) = default;
};

// One progress report of yt-dlp.
struct DownloadProgress {
    std::int64_t bytesDone = 0;
    std::optional<std::int64_t> bytesTotal;  // total, or yt-dlp's estimate
    std::optional<double> speed;             // bytes per second
    std::optional<double> eta;               // seconds left
    std::optional<std::int64_t> fragmentIndex;
    std::optional<std::int64_t> fragmentCount;
    friend bool operator==(const DownloadProgress&, const DownloadProgress&) = default;
};

// A post-processing step began.
struct DownloadPostProcessing {
    QString stage;
    friend bool operator==(const DownloadPostProcessing&, const DownloadPostProcessing&) = default;
};

// The downloaded file is complete on disk, before the engine's own
// conversion: from here on it must not be lost.
struct DownloadFileWritten {
    QUrl fileURL;
    friend bool operator==(const DownloadFileWritten&, const DownloadFileWritten&) = default;
};

// The final file is in place.
struct DownloadFinished {
    QUrl fileURL;
    friend bool operator==(const DownloadFinished&, const DownloadFinished&) = default;
};

// What the engine reports for one download, in the order started, progress,
// postProcessing, fileWritten, finished.
using DownloadEvent = std::variant<DownloadStarted, DownloadProgress, DownloadPostProcessing,
                                   DownloadFileWritten, DownloadFinished>;

}  // namespace kestro
