#include "ui/screens/library/LibraryTileAccessible.h"

#include "store/LibraryItem.h"
#include "ui/screens/library/LibraryGrid.h"

#include <QAccessible>

namespace kestro {

LibraryTileAccessible::LibraryTileAccessible(LibraryGrid& grid, const QUuid& id, int index)
    : grid_(&grid), id_(id), index_(index) {
}

int LibraryTileAccessible::index() const {
    if (grid_ == nullptr) {
        return -1;
    }
    const QList<LibraryItem*>& items = grid_->items();
    if (index_ >= 0 && index_ < items.size() && items.at(index_)->id() == id_) {
        return index_;
    }
    index_ = -1;
    for (int place = 0; place < items.size(); ++place) {
        if (items.at(place)->id() == id_) {
            index_ = place;
            break;
        }
    }
    return index_;
}

bool LibraryTileAccessible::isValid() const {
    return index() >= 0;
}

QObject* LibraryTileAccessible::object() const {
    return nullptr;
}

QWindow* LibraryTileAccessible::window() const {
    return grid_ != nullptr && grid_->window() != nullptr ? grid_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* LibraryTileAccessible::parent() const {
    return grid_ != nullptr ? QAccessible::queryAccessibleInterface(grid_) : nullptr;
}

QAccessibleInterface* LibraryTileAccessible::child(int) const {
    return nullptr;
}

int LibraryTileAccessible::childCount() const {
    return 0;
}

int LibraryTileAccessible::indexOfChild(const QAccessibleInterface*) const {
    return -1;
}

QAccessibleInterface* LibraryTileAccessible::childAt(int, int) const {
    return nullptr;
}

QAccessibleInterface* LibraryTileAccessible::focusChild() const {
    return nullptr;
}

QString LibraryTileAccessible::text(QAccessible::Text kind) const {
    const int place = index();
    if (kind != QAccessible::Name || place < 0) {
        return {};
    }
    return grid_->items().at(place)->title();
}

void LibraryTileAccessible::setText(QAccessible::Text, const QString&) {
}

QRect LibraryTileAccessible::rect() const {
    const int place = index();
    if (place < 0) {
        return {};
    }
    const QRect frame = grid_->gridLayout().frame(place).toAlignedRect();
    return {grid_->mapToGlobal(frame.topLeft()), frame.size()};
}

QAccessible::Role LibraryTileAccessible::role() const {
    return QAccessible::ListItem;
}

QAccessible::State LibraryTileAccessible::state() const {
    QAccessible::State state;
    const int place = index();
    if (place < 0) {
        state.invalid = true;
        return state;
    }
    state.focusable = true;
    state.selectable = true;
    state.selected = grid_->selectedIDs().contains(id_);
    state.focused = grid_->hasFocus() && grid_->currentIndex() == place;
    const QRect frame = grid_->gridLayout().frame(place).toAlignedRect();
    state.offscreen = !grid_->visibleRegion().intersects(frame);
    return state;
}

}  // namespace kestro
