#include "ui/design/SpinnerGlyph.h"

#include <QLineF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestro {

void SpinnerGlyph::paint(QPainter& painter, const QRectF& box, const QColor& color, qreal phase) {
    const qreal radius = std::min(box.width(), box.height()) / 2;
    if (radius <= 0) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPointF centre = box.center();
    const qreal unit = phase - std::floor(phase);
    const int head = static_cast<int>(unit * kSpokes) % kSpokes;
    QPen pen(color, radius * 0.2, Qt::SolidLine, Qt::RoundCap);
    for (int spoke = 0; spoke < kSpokes; ++spoke) {
        // The head at full strength, each spoke behind it a little fainter.
        const int behind = (head - spoke + kSpokes) % kSpokes;
        QColor shade = color;
        shade.setAlphaF(static_cast<float>(color.alphaF() * (1.0 - 0.75 * behind / (kSpokes - 1))));
        pen.setColor(shade);
        painter.setPen(pen);
        const qreal angle = 2 * std::numbers::pi * spoke / kSpokes - std::numbers::pi / 2;
        const QPointF direction(std::cos(angle), std::sin(angle));
        painter.drawLine(QLineF(centre + direction * radius * 0.45, centre + direction * radius * 0.9));
    }
    painter.restore();
}

}  // namespace kestro
