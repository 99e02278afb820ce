#pragma once

#include <QAccessibleInterface>
#include <QPointer>
#include <QUuid>

namespace kestro {

class LibraryGrid;

// One tile of the library grid as assistive tools see it: a list item
// named after its item's title, selectable, selected while its item is,
// focused while it is the current tile of the focused grid, at its place on
// the screen. It stands for its item, not a place in the grid: once the
// grid no longer shows the item (a search hides it, it was deleted) the
// interface is no longer valid.
class LibraryTileAccessible : public QAccessibleInterface {
public:
    // The tile of item `id`, now at `index` in the grid.
    LibraryTileAccessible(LibraryGrid& grid, const QUuid& id, int index);

    const QUuid& id() const { return id_; }
    // The tile's place in the grid now; -1 once the grid no longer shows it.
    int index() const;
    // Tells where the grid shows the tile now, which saves a search.
    void setIndex(int index) const { index_ = index; }

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QPointer<LibraryGrid> grid_;
    QUuid id_;
    mutable int index_;
};

}  // namespace kestro
