#pragma once

#include "platform/persistence/ModelSchema.h"

#include <QString>
#include <memory>

namespace kestro {

class ModelContainer;

// Kestro's library: the LibraryItem and CookieFileRecord records (and the
// download journal of earlier versions, DownloadJournalEntry) in one SQLite file
// in the application's data folder. Every window opens a container of its
// own on it, and so does the download recorder.
class LibrarySchema {
public:
    // The record types, their indexes and the version of their layout.
    static const ModelSchema& schema();

    // The stored name of the index on the items' completion. Never changes.
    static inline const QString kCompletedAtIndexName = QStringLiteral("DownloadItem_completedAt");

    // The library file in `folder`.
    static QString storeFileIn(const QString& folder);
    // The library file in the application's data folder
    // (QStandardPaths::AppDataLocation).
    static QString defaultStoreFile();

    // A new container on the library file. Throws PersistenceError when the
    // file cannot be opened.
    static std::unique_ptr<ModelContainer> openContainer(const QString& storeFile = defaultStoreFile());
};

}  // namespace kestro
