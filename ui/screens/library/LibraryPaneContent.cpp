#include "ui/screens/library/LibraryPaneContent.h"

#include "store/LibraryItem.h"

namespace kestro {

LibraryPaneContent LibraryPaneContent::of(const QList<LibraryItem*>& items, const QSet<QUuid>& selectedIDs) {
    LibraryPaneContent content;
    content.count = selectedIDs.size();
    if (selectedIDs.isEmpty()) {
        // Nothing selected: no record need be looked at, however many there are.
        return content;
    }
    for (LibraryItem* item : items) {
        if (selectedIDs.contains(item->id())) {
            content.totalBytes += item->fileSizeBytes();
            if (content.item == nullptr) {
                content.item = item;
            }
        }
    }
    if (content.count >= 2) {
        content.kind = Kind::summary;
        content.item = nullptr;
    } else if (content.count == 1 && content.item != nullptr) {
        content.kind = Kind::single;
    } else {
        content.item = nullptr;
    }
    return content;
}

}  // namespace kestro
