#pragma once

#include "platform/persistence/SearchableItem.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kestro {

// Kestro's search index: an SQLite file with a full-text (FTS5) index over
// the entries' titles, descriptions and keywords. One entry per unique
// identifier; indexing an identifier again replaces its entry, and removing
// an identifier drops it.
//
// The index holds only its file's path; every call opens a connection of its
// own on the calling thread and closes it before returning.
class SearchIndex {
public:
    explicit SearchIndex(QString databaseFile);

    // The index file in `folder`.
    static QString fileIn(const QString& folder);
    // The index of this user: its file in the application's data folder
    // (QStandardPaths::AppDataLocation).
    static SearchIndex defaultIndex();

    const QString& databaseFile() const { return databaseFile_; }

    // Adds the items in one transaction, each replacing an entry with the same
    // identifier. Throws PersistenceError.
    void indexSearchableItems(const QList<SearchableItem>& items) const;

    // Drops the entries with these identifiers in one transaction; an
    // identifier without an entry is skipped. Throws PersistenceError.
    void removeSearchableItems(const QStringList& uniqueIdentifiers) const;

    // The entry with this identifier. Throws PersistenceError.
    std::optional<SearchableItem> item(const QString& uniqueIdentifier) const;

    // The entries whose title, description or keywords hold every word of
    // `text` (a word matches the beginning of a word), best match first.
    // Throws PersistenceError.
    QList<SearchableItem> search(const QString& text) const;

private:
    QString databaseFile_;
};

}  // namespace kestro
