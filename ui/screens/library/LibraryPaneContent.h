#pragma once

#include <QList>
#include <QSet>
#include <QUuid>
#include <cstdint>

namespace kestro {

class LibraryItem;

// What the library's player pane shows for a selection: the placeholder,
// the one selected item, or the summary of several. Ids whose records are
// gone count in the number selected but add no size; records the search
// hides count fully.
struct LibraryPaneContent {
    enum class Kind { placeholder, single, summary };

    Kind kind = Kind::placeholder;
    // The selected record, for `single`.
    LibraryItem* item = nullptr;
    // How many ids are selected.
    qsizetype count = 0;
    // The sizes of the selected records, added up.
    std::int64_t totalBytes = 0;

    // `items` are every record of the library, in its order.
    static LibraryPaneContent of(const QList<LibraryItem*>& items, const QSet<QUuid>& selectedIDs);

    friend bool operator==(const LibraryPaneContent&, const LibraryPaneContent&) = default;
};

}  // namespace kestro
