#include "ui/screens/library/LibrarySelection.h"

#include <algorithm>

namespace kestro {

LibrarySelection::LibrarySelection(Inputs inputs, QObject* parent)
    : QObject(parent), inputs_(std::move(inputs)) {
}

void LibrarySelection::setTileFrames(QHash<QUuid, QRectF> frames) {
    tileFrames_ = std::move(frames);
}

void LibrarySelection::apply(QSet<QUuid> ids, std::optional<QUuid> anchor) {
    if (ids == selectedIDs_ && anchor == anchorID_) {
        return;
    }
    selectedIDs_ = std::move(ids);
    anchorID_ = anchor;
    Q_EMIT selectionChanged();
}

void LibrarySelection::setSelectedIDs(QSet<QUuid> ids) {
    apply(std::move(ids), anchorID_);
}

void LibrarySelection::handleTileClick(const QUuid& id, Qt::KeyboardModifiers held) {
    if (didMarquee_) {
        // The tail of a marquee drag.
        return;
    }
    if (held.testFlag(Qt::ControlModifier)) {
        QSet<QUuid> ids = selectedIDs_;
        if (!ids.remove(id)) {
            ids.insert(id);
        }
        apply(std::move(ids), id);
        return;
    }
    if (held.testFlag(Qt::ShiftModifier) && anchorID_) {
        const QList<QUuid> visible = inputs_.visibleIDs();
        const qsizetype anchor = visible.indexOf(*anchorID_);
        const qsizetype clicked = visible.indexOf(id);
        if (anchor >= 0 && clicked >= 0) {
            const auto first = std::min(anchor, clicked);
            const auto last = std::max(anchor, clicked);
            QSet<QUuid> run;
            run.reserve(last - first + 1);
            for (qsizetype index = first; index <= last; ++index) {
                run.insert(visible.at(index));
            }
            apply(std::move(run), anchorID_);
            return;
        }
    }
    apply({id}, id);
}

void LibrarySelection::marqueeChanged(const QPointF& pressLocation, const QPointF& current,
                                      Qt::KeyboardModifiers held) {
    if (!marqueeStart_) {
        marqueeStart_ = pressLocation;
        didMarquee_ = true;
        const bool keeps = held.testFlag(Qt::ShiftModifier) || held.testFlag(Qt::ControlModifier);
        marqueeBase_ = keeps ? selectedIDs_ : QSet<QUuid>();
    }
    marqueeCurrent_ = current;
    const QRectF marquee = *marqueeRect();
    QSet<QUuid> ids = marqueeBase_;
    for (auto frame = tileFrames_.cbegin(); frame != tileFrames_.cend(); ++frame) {
        // Frames that only touch the marquee's edge are not in it; a
        // straight drag (no width or height) takes the tiles it runs through.
        const QRectF& tile = frame.value();
        if (marquee.left() < tile.right() && tile.left() < marquee.right() && marquee.top() < tile.bottom() &&
            tile.top() < marquee.bottom()) {
            ids.insert(frame.key());
        }
    }
    apply(std::move(ids), anchorID_);
    Q_EMIT marqueeRectChanged();
}

void LibrarySelection::marqueeEnded() {
    const bool hadMarquee = marqueeStart_.has_value();
    marqueeStart_.reset();
    marqueeCurrent_.reset();
    marqueeBase_.clear();
    // Posted, not timed: it runs once the input event being handled (and
    // the click its release may still produce) is done.
    QMetaObject::invokeMethod(
        this, [this] { didMarquee_ = false; }, Qt::QueuedConnection);
    if (hadMarquee) {
        Q_EMIT marqueeRectChanged();
    }
}

std::optional<QRectF> LibrarySelection::marqueeRect() const {
    if (!marqueeStart_ || !marqueeCurrent_) {
        return std::nullopt;
    }
    const QPointF& start = *marqueeStart_;
    const QPointF& current = *marqueeCurrent_;
    return QRectF(QPointF(std::min(start.x(), current.x()), std::min(start.y(), current.y())),
                  QPointF(std::max(start.x(), current.x()), std::max(start.y(), current.y())));
}

void LibrarySelection::selectAll() {
    const QList<QUuid> visible = inputs_.visibleIDs();
    std::optional<QUuid> anchor;
    if (!visible.isEmpty()) {
        anchor = visible.first();
    }
    apply(QSet<QUuid>(visible.cbegin(), visible.cend()), anchor);
}

void LibrarySelection::deleteSelected() {
    QList<QUuid> doomed;
    for (const QUuid& id : inputs_.allIDs()) {
        if (selectedIDs_.contains(id)) {
            doomed.append(id);
        }
    }
    for (const QUuid& id : doomed) {
        inputs_.deleteItem(id);
    }
    apply({}, std::nullopt);
}

}  // namespace kestro
