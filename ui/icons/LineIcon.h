#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QSize>

class QPainter;

namespace kestro {

// A thin line glyph drawn from a path on a 24 × 24 grid (x to the right, y
// down). It is stroked with round caps and joins, or filled, in one colour,
// and scaled to a frame by its shorter side about the frame's top-left
// corner: the grid fills the top-left square of the frame, the line width
// scales with the drawing (1.6 units in a 14-point frame come out about
// 0.93 points wide), and the rest of a frame that is not square stays empty.
class LineIcon {
public:
    LineIcon(const QPainterPath& path, qreal stroke, bool fill);

    // The drawing, in grid units.
    const QPainterPath& path() const { return path_; }
    // The line width in grid units, used when not filled.
    qreal stroke() const { return stroke_; }
    bool fill() const { return fill_; }

    // Draws the icon into frame (logical coordinates of the painter) in
    // color. An empty frame draws nothing. Leaves the painter as it was.
    void paint(QPainter& painter, const QRectF& frame, const QColor& color) const;

    // The icon alone on a transparent image of the given logical size.
    QImage render(const QSize& size, const QColor& color, qreal devicePixelRatio = 1.0) const;

private:
    QPainterPath path_;
    qreal stroke_;
    bool fill_;
};

}  // namespace kestro
