#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QUuid>
#include <functional>
#include <optional>

namespace kestro {

// The library grid's selection, as a file browser keeps it: a click selects
// one tile, Ctrl-click adds or removes one, Shift-click selects the run from
// the anchor, a drag across the grid (the marquee) selects every tile it
// touches, select-all takes every visible item and delete-selected removes
// the selected items. Plain rules over the ids of the library's items: the
// widgets only hand in clicks, the modifiers held, drag points and tile
// frames, all in the grid's own coordinates (the scrolling content's, so
// scrolling moves nothing). Main thread.
class LibrarySelection : public QObject {
    Q_OBJECT

public:
    // Where the selection reads the library, afresh at each use.
    struct Inputs {
        // The ids of the items that pass the search, newest first.
        std::function<QList<QUuid>()> visibleIDs;
        // The ids of every item, in the library's order.
        std::function<QList<QUuid>()> allIDs;
        // Removes the item with this id, its file and its record.
        std::function<void(const QUuid&)> deleteItem;
    };

    explicit LibrarySelection(Inputs inputs, QObject* parent = nullptr);

    // May hold ids whose records have since been deleted.
    const QSet<QUuid>& selectedIDs() const { return selectedIDs_; }
    const std::optional<QUuid>& anchorID() const { return anchorID_; }
    // True from a marquee's first update until the event loop's next turn
    // after it ended: clicks are ignored meanwhile.
    bool didMarquee() const { return didMarquee_; }

    // The frames of the tiles laid out now; tiles without one are never
    // touched by a marquee.
    const QHash<QUuid, QRectF>& tileFrames() const { return tileFrames_; }
    void setTileFrames(QHash<QUuid, QRectF> frames);

    // A click on the tile of item `id`, with the modifiers held now (Ctrl
    // stands for the design's Command; Ctrl with Shift acts as Ctrl).
    void handleTileClick(const QUuid& id, Qt::KeyboardModifiers held);

    // A marquee drag pressed at `pressLocation` has moved to `current`; the
    // first call of a drag takes the selection as its base when Shift or
    // Ctrl is held then. The selection becomes the base and every tile whose
    // frame overlaps the marquee.
    void marqueeChanged(const QPointF& pressLocation, const QPointF& current, Qt::KeyboardModifiers held);
    // The drag ended: the selection stays, and clicks count again from the
    // event loop's next turn (the release's own click is still ignored).
    void marqueeEnded();
    // The marquee while a drag is under way.
    std::optional<QRectF> marqueeRect() const;

    // Every visible item, anchored at the first (none when nothing is visible).
    void selectAll();
    // Removes every selected item in the library, those the search hides
    // included, then empties the selection and drops the anchor.
    void deleteSelected();

    // Replaces the selection and keeps the anchor (the player pane's trash
    // button takes its item out this way).
    void setSelectedIDs(QSet<QUuid> ids);

Q_SIGNALS:
    // The selection or the anchor changed.
    void selectionChanged();
    // The marquee appeared, moved or went.
    void marqueeRectChanged();

private:
    // Sets both, and tells when either changed.
    void apply(QSet<QUuid> ids, std::optional<QUuid> anchor);

    Inputs inputs_;
    QSet<QUuid> selectedIDs_;
    std::optional<QUuid> anchorID_;
    QHash<QUuid, QRectF> tileFrames_;
    std::optional<QPointF> marqueeStart_;
    std::optional<QPointF> marqueeCurrent_;
    QSet<QUuid> marqueeBase_;
    bool didMarquee_ = false;
};

}  // namespace kestro
