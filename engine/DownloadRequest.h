#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>
#include <functional>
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
    // Called on the engine's thread with the path the file will have and
    // the page's title, once the name is settled and before anything is
    // written: from the moment the file can appear under that name, the
    // caller has noted it. Optional.
    std::function<void(const QUrl& file, const QString& title)> onFileNamed;
};

}  // namespace kestro
