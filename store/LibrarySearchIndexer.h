#pragma once

#include "platform/persistence/SearchIndex.h"
#include "platform/persistence/SearchableItem.h"

namespace kestro {

class LibraryItem;

// Offers library items to the search index, one entry per item, identified
// by the item's id.
class LibrarySearchIndexer {
public:
    explicit LibrarySearchIndexer(SearchIndex index = SearchIndex::defaultIndex());

    // The one domain of every library entry (a build setting).
    static QString domainIdentifier();

    // The identifier of `item`'s entry: its id, upper-case, without braces.
    static QString identifier(const LibraryItem& item);

    // The entry of `item`, from its current attributes.
    static SearchableItem searchableItem(const LibraryItem& item);

    // Submits the entry of `item`, replacing an earlier entry of the same
    // item. A failure is logged and otherwise ignored: the library never
    // depends on the index.
    void indexItem(const LibraryItem& item) const;
    // The same for an entry made by searchableItem(); on any thread.
    void indexEntry(const SearchableItem& entry) const;

    // Drops the entry of `item`, so that a search no longer finds a file
    // that is gone. A failure is logged and otherwise ignored.
    void removeItem(const LibraryItem& item) const;

private:
    SearchIndex index_;
};

}  // namespace kestro
