#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace kestro {

// The small indeterminate activity indicator: twelve spokes around a centre,
// the brightest one stepping round once per turn of the phase and the ones
// behind it fading.
class SpinnerGlyph {
public:
    SpinnerGlyph() = delete;

    static constexpr int kSpokes = 12;
    // One turn of the phase.
    static constexpr int kPeriodMs = 1000;

    // Draws the indicator in the largest square centred in box; phase runs
    // from 0 to 1 over one turn. Leaves the painter as it was.
    static void paint(QPainter& painter, const QRectF& box, const QColor& color, qreal phase);
};

}  // namespace kestro
