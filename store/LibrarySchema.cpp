#include "store/LibrarySchema.h"

#include "platform/persistence/ModelContainer.h"
#include "store/CookieFileRecord.h"
#include "store/DownloadJournalEntry.h"
#include "store/LibraryItem.h"

#include <QStandardPaths>

namespace kestro {

const ModelSchema& LibrarySchema::schema() {
    // Version 1: LibraryItem and CookieFileRecord as first released.
    // Version 2: the download journal (DownloadJournalEntry).
    // Version 3: an index on the items' completion, the order the library
    // shows them in (newest first).
    // A new type, index or layout raises the version.
    static const ModelSchema schema{
        3,
        {&LibraryItem::entityDescription(), &CookieFileRecord::entityDescription(),
         &DownloadJournalEntry::entityDescription()},
        {{kCompletedAtIndexName, LibraryItem::kStoredEntityName,
          LibraryItem::entityDescription().attributes.at(LibraryItem::completedAtAttribute).name,
          Qt::DescendingOrder, 3}}};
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
