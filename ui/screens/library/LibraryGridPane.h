#pragma once

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <optional>

class QLineEdit;
class QScrollArea;

namespace kestro {

class LibraryGrid;
class LibraryItem;
class LibrarySelection;
class MarqueeOverlay;

// The left pane of the library screen: one scrolling column with the header
// (the "Saved on this computer" eyebrow, the "Library" title and the search
// field), then the grid of tiles, or the empty card while the library holds
// no record, and a marquee drawn over it all. The column is the grid space
// of the selection: a press and release on one tile is a click on it, and a
// drag of 6 points or more from anywhere in the column (between tiles too)
// is a marquee; both go to the selection with the modifiers held.
class LibraryGridPane : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal kDragThreshold = 6;

    LibraryGridPane(LibrarySelection& selection, QWidget* parent = nullptr);
    ~LibraryGridPane() override;

    // Shows the grid with `visible` (the records that pass the search), or
    // the empty card when the library holds no record at all. `changed`
    // says that records themselves may have changed.
    void showItems(bool libraryEmpty, QList<LibraryItem*> visible, bool changed);

    LibraryGrid& grid() const { return *grid_; }
    QLineEdit& searchField() const { return *searchField_; }
    QWidget& emptyCard() const { return *emptyCard_; }
    QScrollArea& scrollArea() const { return *scroll_; }
    // The scrolling content: the grid space of tile frames and marquee points.
    QWidget& canvas() const { return *canvas_; }
    MarqueeOverlay& marquee() const { return *marquee_; }

Q_SIGNALS:
    void searchChanged(const QString& text);
    // A secondary click on the tile of `item`, at `globalPosition`.
    void contextMenuRequested(LibraryItem* item, const QPoint& globalPosition);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeHeader();
    QWidget* makeSearchField();
    QWidget* makeEmptyCard();
    LibraryItem* itemAt(const QPointF& canvasPoint) const;
    bool handleMouse(QEvent* event);

    LibrarySelection& selection_;
    QWidget* canvas_;
    QScrollArea* scroll_ = nullptr;
    QLineEdit* searchField_ = nullptr;
    LibraryGrid* grid_ = nullptr;
    QWidget* emptyCard_ = nullptr;
    MarqueeOverlay* marquee_ = nullptr;

    // The press of the drag or click under way.
    std::optional<QPointF> pressPoint_;
    QPointer<LibraryItem> pressedItem_;
    bool dragging_ = false;
};

}  // namespace kestro
