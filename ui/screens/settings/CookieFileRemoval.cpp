#include "ui/screens/settings/CookieFileRemoval.h"

#include <QFile>
#include <QFileInfo>

namespace kestro {

QString CookieFileRemoval::pathInside(const QUrl& file, const QString& folder) {
    if (!file.isLocalFile() || folder.isEmpty()) {
        return {};
    }
    // canonicalFilePath() resolves every link and is empty for a path that
    // does not exist.
    const QString resolvedFolder = QFileInfo(folder).canonicalFilePath();
    const QFileInfo target(QFileInfo(file.toLocalFile()).canonicalFilePath());
    if (resolvedFolder.isEmpty() || target.filePath().isEmpty() || !target.isFile()) {
        return {};
    }
    const QString prefix =
        resolvedFolder.endsWith(QLatin1Char('/')) ? resolvedFolder : resolvedFolder + QLatin1Char('/');
    if (!target.filePath().startsWith(prefix)) {
        return {};
    }
    return target.filePath();
}

bool CookieFileRemoval::remove(const QUrl& file, const QString& folder) {
    const QString path = pathInside(file, folder);
    return !path.isEmpty() && QFile::remove(path);
}

}  // namespace kestro
