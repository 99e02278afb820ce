#pragma once

#include "ui/screens/library/LibraryGridLayout.h"
#include "ui/screens/library/LibraryTile.h"

#include <QCache>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QThreadPool>
#include <QUuid>
#include <QWidget>
#include <atomic>
#include <memory>
#include <utility>

namespace kestro {

class LibraryItem;

// The library's tiles in adaptive columns (LibraryGridLayout), drawn by the
// grid itself: only the rows near what the user sees have a tile built, a
// tile's thumbnail is read from its file and fitted to its box on a worker
// thread as soon as the tile is built, and again when its width changes (it
// shows the placeholder until the picture is in), a built tile keeps its
// drawing, and a tile that leaves those rows is dropped (a read still
// waiting for it is skipped) while the last pictures dropped are kept for a
// tile of the same item built again. The grid is as tall as all its rows,
// takes no mouse events (the pane around it handles clicks and drags) and
// reports the frames of its built tiles in its parent's coordinates, the
// grid space of the selection.
//
// From the keyboard (Tab reaches the grid) the arrow keys move a current
// tile, ringed as a focused button is, and Space or Return on it is a click
// on that tile. Assistive tools see the grid as a list of its tiles, each
// named after its item (LibraryGridAccessible).
class LibraryGrid : public QWidget {
    Q_OBJECT

public:
    explicit LibraryGrid(QWidget* parent = nullptr);
    ~LibraryGrid() override;

    // The items to show, in order; the grid keeps the pointers until the
    // next call. `changed` says that the records themselves may have
    // changed (titles, thumbnails), so built tiles are built again.
    void setItems(QList<LibraryItem*> items, bool changed = false);
    const QList<LibraryItem*>& items() const { return items_; }

    void setSelectedIDs(const QSet<QUuid>& ids);
    const QSet<QUuid>& selectedIDs() const { return selectedIDs_; }

    // The tile that the keys move and act on; -1 while there is none (the
    // focus coming to the grid, or the first key, makes the first tile
    // current). It follows its item when the items change, and when its
    // item goes the tile that takes its place is current.
    int currentIndex() const { return current_; }
    // Makes the tile of `item` current (a click on it); nothing for an item
    // the grid does not show.
    void setCurrentItem(const LibraryItem* item);

    // The scrolling viewport the grid lies in: the rows in its view and a
    // view's height above and below it have their tiles built. Call
    // viewportMoved() when it scrolls or changes size. Without one no tile
    // is built.
    void setViewport(QWidget* viewport);
    void viewportMoved();

    LibraryGridLayout gridLayout() const;
    // The item whose tile lies under `point` (grid coordinates); null between tiles.
    LibraryItem* itemAt(const QPointF& point) const;

    // The frames of the built tiles by item id, in the parent's coordinates.
    QHash<QUuid, QRectF> tileFrames() const;
    int builtTileCount() const { return static_cast<int>(built_.size()); }
    // How many thumbnail reads the grid has taken in since it was made.
    int thumbnailReads() const { return thumbnailReads_; }
    // How many times the grid has drawn a tile afresh since it was made
    // (a tile built, its picture in, its width changed).
    int tileDrawings() const { return tileDrawings_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The built tiles or their frames changed.
    void tileFramesChanged();
    // Space or Return on the current tile: a click on it with `modifiers`
    // (Shift, Ctrl) held.
    void tileActivated(kestro::LibraryItem* item, Qt::KeyboardModifiers modifiers);
    // The keys moved the current tile, or brought the focus to the grid: a
    // scroll area around it shows the tile (its micro focus).
    void currentTileMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    struct BuiltTile {
        LibraryTile tile;
        bool thumbnailRead = false;
        // The width the thumbnail was fitted to.
        qreal readWidth = 0;
        // The read under way, if any: its width and the flag that tells the
        // worker it is no longer wanted.
        qreal readingWidth = 0;
        std::shared_ptr<std::atomic<bool>> readDropped;
        qreal linesWidth = -1;
        QStringList titleLines;
        // The tile drawn unselected, at renderedWidth.
        QImage rendered;
        qreal renderedWidth = -1;
    };

    // A picture of a dropped tile, fitted to `width`.
    struct KeptThumbnail {
        QImage fitted;
        qreal width = 0;
    };

    BuiltTile makeBuiltTile(const LibraryItem& item);
    LibraryGridLayout layoutAt(int width) const;
    // Builds the tiles of the rows near the view and drops the others.
    void buildTiles();
    BuiltTile& builtTile(int index);
    // Reads the tile's thumbnail off this thread, fitted to a tile of
    // `layout` unless it is read or being read at that width already.
    void readIfNeeded(const LibraryItem& item, BuiltTile& built, const LibraryGridLayout& layout);
    void readFinished(const QUuid& id, const std::shared_ptr<std::atomic<bool>>& ticket, QImage thumbnail);
    // Takes the tile out, telling its read it is not wanted and keeping its picture.
    void dropTile(const QUuid& id, BuiltTile& built);
    // Drops every built tile, telling their reads they are not wanted; with
    // `forgetPictures` the kept pictures go too.
    void dropTiles(bool forgetPictures = false);
    // The placeholder's box for tiles of `layout`, drawn once.
    const QImage& placeholder(const LibraryGridLayout& layout);

    void setCurrent(int index);
    // Finds the current tile's item among new items.
    void keepCurrent();
    // Tells assistive tools which tile has the focus.
    void tellFocusedTile();

    int current_ = -1;
    QUuid currentID_;

    QList<LibraryItem*> items_;
    QSet<QUuid> selectedIDs_;
    QPointer<QWidget> viewport_;
    QHash<QUuid, BuiltTile> built_;
    QCache<QUuid, KeptThumbnail> keptThumbnails_;
    QImage placeholder_;
    std::pair<int, int> builtRange_{0, 0};
    int thumbnailReads_ = 0;
    int tileDrawings_ = 0;
    // Last member: its end waits for the reads running.
    QThreadPool readers_;
};

}  // namespace kestro
