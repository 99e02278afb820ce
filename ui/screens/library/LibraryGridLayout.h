#pragma once

#include "ui/design/Spacing.h"

#include <QPointF>
#include <QRectF>
#include <optional>
#include <utility>

namespace kestro {

// Where the library grid puts its tiles: as many columns as fit at a width
// of at least 140 with 12 between them, sharing the width equally (at least
// one column), rows 12 apart, tiles in reading order. Every tile is as tall
// as its thumbnail box (16 to 10 of its width) plus a fixed caption, so the
// place of any tile is known without building the others.
class LibraryGridLayout {
public:
    static constexpr qreal kMinimumColumnWidth = 140;
    static constexpr qreal kSpacing = Spacing::s12;

    // `captionHeight` is what a tile adds under its thumbnail box.
    LibraryGridLayout(qreal width, int count, qreal captionHeight);

    int count() const { return count_; }
    int columns() const { return columns_; }
    qreal tileWidth() const { return tileWidth_; }
    qreal thumbnailHeight() const;
    qreal tileHeight() const;
    int rows() const;
    // From the top of the first row to the bottom of the last; 0 without tiles.
    qreal height() const;

    // The frame of tile `index` (0 ≤ index < count).
    QRectF frame(int index) const;
    // The tiles of the rows that reach into [top, bottom): first and one
    // past the last; an empty range (first == last) when none does.
    std::pair<int, int> tilesBetween(qreal top, qreal bottom) const;
    // The tile under `point`, none between tiles.
    std::optional<int> tileAt(const QPointF& point) const;

private:
    qreal rowPitch() const { return tileHeight() + kSpacing; }

    int count_;
    int columns_;
    qreal tileWidth_;
    qreal captionHeight_;
};

}  // namespace kestro
