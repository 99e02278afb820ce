#pragma once

#include "engine/Format.h"
#include "engine/Subtitle.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

namespace kestro {

// What a probe of a page yields.
struct MediaInfo {
    QString id;
    QString title;
    std::optional<QString> uploader;
    std::optional<double> durationSeconds;
    std::optional<QUrl> thumbnailURL;
    std::optional<QUrl> webpageURL;
    std::optional<QString> extractor;
    QList<Format> formats;
    QList<Subtitle> subtitles;  // manual tracks first, then automatic captions
    bool isPlaylist = false;
    QList<MediaInfo> playlistEntries;

    friend bool operator==(const MediaInfo&, const MediaInfo&) = default;
};

size_t qHash(const MediaInfo& info, size_t seed = 0);

}  // namespace kestro
