#include "ui/screens/library/LibraryGridAccessible.h"

#include "store/LibraryItem.h"
#include "ui/screens/library/LibraryGrid.h"
#include "ui/screens/library/LibraryTileAccessible.h"

namespace kestro {

LibraryGridAccessible::LibraryGridAccessible(LibraryGrid& grid)
    : QAccessibleWidget(&grid, QAccessible::List) {
}

LibraryGridAccessible::~LibraryGridAccessible() {
    for (const Tile& tile : std::as_const(tiles_)) {
        QAccessible::deleteAccessibleInterface(tile.id);
    }
}

void LibraryGridAccessible::install() {
    static const bool installed = [] {
        QAccessible::installFactory(&LibraryGridAccessible::create);
        return true;
    }();
    Q_UNUSED(installed);
}

QAccessibleInterface* LibraryGridAccessible::create(const QString& className, QObject* object) {
    auto* grid = qobject_cast<LibraryGrid*>(object);
    if (grid == nullptr || className != QLatin1StringView(LibraryGrid::staticMetaObject.className())) {
        return nullptr;
    }
    return new LibraryGridAccessible(*grid);
}

LibraryGrid& LibraryGridAccessible::grid() const {
    return *static_cast<LibraryGrid*>(widget());
}

QAccessible::State LibraryGridAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.multiSelectable = true;
    return state;
}

int LibraryGridAccessible::childCount() const {
    return static_cast<int>(grid().items().size());
}

QAccessibleInterface* LibraryGridAccessible::child(int index) const {
    const QList<LibraryItem*>& items = grid().items();
    if (index < 0 || index >= items.size()) {
        return nullptr;
    }
    const QUuid id = items.at(index)->id();
    if (const auto known = tiles_.constFind(id); known != tiles_.constEnd()) {
        if (QAccessible::accessibleInterface(known->id) == known->tile) {
            known->tile->setIndex(index);
            return known->tile;
        }
        // Qt let it go (its cache ends with the application).
        made_.remove(known->tile);
    }
    auto* tile = new LibraryTileAccessible(grid(), id, index);
    tiles_.insert(id, {QAccessible::registerAccessibleInterface(tile), tile});
    made_.insert(tile);
    return tile;
}

int LibraryGridAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // Only the grid's own tiles are its children.
    if (child == nullptr || !made_.contains(child)) {
        return -1;
    }
    return static_cast<const LibraryTileAccessible*>(child)->index();
}

QAccessibleInterface* LibraryGridAccessible::childAt(int x, int y) const {
    const std::optional<int> index = grid().gridLayout().tileAt(QPointF(grid().mapFromGlobal(QPoint(x, y))));
    return index ? child(*index) : nullptr;
}

QAccessibleInterface* LibraryGridAccessible::focusChild() const {
    if (!grid().hasFocus()) {
        return nullptr;
    }
    return child(grid().currentIndex());
}

}  // namespace kestro
