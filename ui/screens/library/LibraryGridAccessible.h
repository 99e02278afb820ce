#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QSet>
#include <QUuid>

namespace kestro {

class LibraryGrid;
class LibraryTileAccessible;

// What assistive tools see of the library grid, which draws its tiles
// itself: a list with one item per tile of the grid (built or not), named
// after its item's title (LibraryTileAccessible). The current tile is the
// focused item while the grid holds the focus. A tile's interface is made
// when first asked for and kept, by item, as long as the grid lives.
class LibraryGridAccessible : public QAccessibleWidget {
public:
    explicit LibraryGridAccessible(LibraryGrid& grid);
    ~LibraryGridAccessible() override;

    // Has Qt make one for every LibraryGrid; the grid calls it.
    static void install();

    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    static QAccessibleInterface* create(const QString& className, QObject* object);
    LibraryGrid& grid() const;

    struct Tile {
        QAccessible::Id id;
        LibraryTileAccessible* tile;
    };

    mutable QHash<QUuid, Tile> tiles_;
    // The tiles made, to know them among other interfaces.
    mutable QSet<const QAccessibleInterface*> made_;
};

}  // namespace kestro
