#pragma once

#include <QString>
#include <QUrl>
#include <QUuid>

namespace kestro {

// What the completion banner shows: the finished download's identifier, its
// title when it finished, and its file.
struct CompletedBannerInfo {
    QUuid id;
    QString title;
    QUrl fileURL;

    friend bool operator==(const CompletedBannerInfo&, const CompletedBannerInfo&) = default;
};

}  // namespace kestro
