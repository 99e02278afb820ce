#include "ui/screens/library/LibrarySearch.h"

#include "store/LibraryItem.h"
#include "ui/screens/library/LibraryRules.h"

#include <QHash>
#include <algorithm>

namespace kestro {

void LibrarySearch::setText(const QString& text) {
    text_ = text;
    key_ = LibraryRules::searchKey(text);
}

QList<LibraryItem*> LibrarySearch::filter(const QList<LibraryItem*>& items) const {
    if (key_.isEmpty()) {
        return items;
    }
    prepare(items);
    QList<LibraryItem*> kept;
    kept.reserve(items.size());
    for (qsizetype index = 0; index < items.size(); ++index) {
        const Keys& keys = keys_.at(index);
        if (LibraryRules::matchesSearchKey(key_, keys.title, keys.uploader)) {
            kept.append(items.at(index));
        }
    }
    return kept;
}

void LibrarySearch::prepare(const QList<LibraryItem*>& items) const {
    // Sizes first: QList's own comparison hands memcmp null pointers for
    // empty lists, which the sanitizers reject.
    if (keyed_.size() != items.size() ||
        (!items.isEmpty() && !std::equal(items.cbegin(), items.cend(), keyed_.cbegin()))) {
        keyItems(items);
    }
}

void LibrarySearch::keyItems(const QList<LibraryItem*>& items) const {
    QHash<const LibraryItem*, qsizetype> made;
    made.reserve(keyed_.size());
    for (qsizetype index = 0; index < keyed_.size(); ++index) {
        made.insert(keyed_.at(index), index);
    }
    QList<Keys> keys;
    keys.reserve(items.size());
    for (const LibraryItem* item : items) {
        if (const auto found = made.constFind(item); found != made.cend()) {
            keys.append(keys_.at(found.value()));
            continue;
        }
        const std::optional<QString> uploader = item->uploader();
        keys.append(
            Keys{LibraryRules::searchKey(item->title()),
                 uploader ? std::optional<QString>(LibraryRules::searchKey(*uploader)) : std::nullopt});
    }
    keyed_ = items;
    keys_ = std::move(keys);
}

void LibrarySearch::forgetItems() {
    keyed_.clear();
    keys_.clear();
}

}  // namespace kestro
