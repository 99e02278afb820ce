#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>
#include <optional>

namespace kestro {

// What the store asks the engine to download.
struct DownloadRequest {
    QUuid id;  // also the key of the download's cancellation flag
    QUrl url;
    QString formatID;  // a yt-dlp format selector or format identifier
    std::optional<QUrl> cookiesFile;
    QString outputTemplate;
    QUrl downloadsDirectory;
    bool writeSubtitles = false;
    QStringList subtitleLanguages;
    bool extractAudio = false;
    QString audioFormat;

    friend bool operator==(const DownloadRequest&, const DownloadRequest&) = default;
};

}  // namespace kestro
