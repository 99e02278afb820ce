#include "ui/screens/library/LibrarySearch.h"

#include "store/LibraryItem.h"
#include "ui/screens/library/LibraryRules.h"

namespace kestro {

void LibrarySearch::setText(const QString& text) {
    text_ = text;
    key_ = LibraryRules::searchKey(text);
}

QList<LibraryItem*> LibrarySearch::filter(const QList<LibraryItem*>& items) const {
    if (key_.isEmpty()) {
        return items;
    }
    QList<LibraryItem*> kept;
    kept.reserve(items.size());
    for (LibraryItem* item : items) {
        auto found = keys_.find(item);
        if (found == keys_.end()) {
            const std::optional<QString> uploader = item->uploader();
            found = keys_.insert(
                item,
                Keys{LibraryRules::searchKey(item->title()),
                     uploader ? std::optional<QString>(LibraryRules::searchKey(*uploader)) : std::nullopt});
        }
        if (LibraryRules::matchesSearchKey(key_, found->title, found->uploader)) {
            kept.append(item);
        }
    }
    return kept;
}

void LibrarySearch::forgetItems() {
    keys_.clear();
}

}  // namespace kestro
