#include "store/DownloadsDirectory.h"

#include <QDir>
#include <QStandardPaths>

namespace kestro {

QUrl downloadsDirectory() {
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty()) {
        documents = QDir::homePath();
    }
    return downloadsDirectory(documents);
}

QUrl downloadsDirectory(const QString& documentsFolder) {
    const QString folder = QDir(documentsFolder).filePath(QStringLiteral("Downloads"));
    // An existing folder is fine; a file in the way or a missing permission
    // is the download's problem, not this lookup's.
    QDir().mkpath(folder);
    return QUrl::fromLocalFile(QDir::cleanPath(folder));
}

}  // namespace kestro
