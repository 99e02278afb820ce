#include "store/LibraryDeleter.h"

#include "platform/persistence/ModelContext.h"
#include "store/DownloadStorage.h"
#include "store/LibraryItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace kestro {

LibraryDeleter::LibraryDeleter(ModelContext& context, const DownloadStorage& storage)
    : context_(context), storage_(storage) {
}

void LibraryDeleter::deleteItem(LibraryItem& item) const {
    if (const std::optional<QUrl> file = item.localFileURL()) {
        discardFile(*file);
    }
    storage_.removeFromSearchIndex(item);
    context_.deleteModel(&item);
}

bool LibraryDeleter::discardFile(const QUrl& file) {
    if (!file.isLocalFile()) {
        return false;
    }
    const QString path = file.toLocalFile();
    // A dangling link is gone for the file system too: exists() follows links.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        return true;
    }
    // The trash of a home that has no data folder yet cannot be made:
    // the folder is made first, as the desktop would have.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    if (QFile::moveToTrash(path)) {
        return true;
    }
    // No trash on this file's volume (or none that can be made): removed for
    // good, as a file manager without a trash would.
    return QFile::remove(path);
}

}  // namespace kestro
