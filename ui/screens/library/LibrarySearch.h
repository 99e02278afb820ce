#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace kestro {

class LibraryItem;

// The library screen's search over its items: which of them the search text
// keeps, as LibraryRules::matchesSearch decides. Each item's title and
// uploader are made into search keys once and kept, so that a keystroke over
// many items compares keys only; forgetItems() drops them when the items'
// records change.
class LibrarySearch {
public:
    const QString& text() const { return text_; }
    void setText(const QString& text);

    // The items that the text keeps, in their order.
    QList<LibraryItem*> filter(const QList<LibraryItem*>& items) const;

    // Makes the keys of `items` now, so that the next filter() of them
    // compares keys only.
    void prepare(const QList<LibraryItem*>& items) const;

    // The items came, went or changed: their keys are made again when next needed.
    void forgetItems();

private:
    struct Keys {
        QString title;
        std::optional<QString> uploader;
    };

    // Makes the keys of `items`, taking those already made for an item.
    void keyItems(const QList<LibraryItem*>& items) const;

    QString text_;
    QString key_;
    // The items whose keys are made, in the order filter() last saw them,
    // and their keys in the same order.
    mutable QList<LibraryItem*> keyed_;
    mutable QList<Keys> keys_;
};

}  // namespace kestro
