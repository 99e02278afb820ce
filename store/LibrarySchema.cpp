#include "LibrarySchema.h"

#include "store/CookieJar.h"
#include "store/DownloadItem.h"

#include <QStandardPaths>

namespace kestro {

const ModelSchema& LibrarySchema::schema() {
    // Version 1: DownloadItem and CookieJar as first released. A change of
    // either layout raises the version (and brings a migration).
    static const ModelSchema schema{1, {&DownloadItem::entityDescription(), &CookieJar::entityDescription()}};
    return schema;
}

QString LibrarySchema::storeFileIn(const QString& folder) {
    return folder + QStringLiteral("/library.sqlite");
}

QString LibrarySchema::defaultStoreFile() {
    return storeFileIn(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

std::unique_ptr<ModelContainer> LibrarySchema::openContainer(const QString& storeFile) {
    return std::make_unique<ModelContainer>(schema(), storeFile);
}

}  // namespace kestro
