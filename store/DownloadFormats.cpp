#include "store/DownloadFormats.h"

namespace kestro {

Format quickDownloadFormat(const QString& selector) {
    Format format;
    format.id = selector;
    format.ext = QStringLiteral("mp4");
    format.isAudioOnly =
        selector.contains(QStringLiteral("bestaudio")) && !selector.contains(QStringLiteral("bestvideo"));
    return format;
}

Format batchFormat(const QString& defaultFormatID) {
    Format format;
    format.id = defaultFormatID;
    format.ext = QStringLiteral("mp4");
    return format;
}

QString downloadSelector(const Format& format) {
    if (!format.isVideoOnly) {
        return format.id;
    }
    const QString& id = format.id;
    return id + QStringLiteral("+bestaudio[acodec^=mp4a]/") + id + QStringLiteral("+bestaudio/") + id +
           QStringLiteral("/best[ext=mp4]/best");
}

}  // namespace kestro
