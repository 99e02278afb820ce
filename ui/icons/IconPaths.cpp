#include "ui/icons/IconPaths.h"

#include <array>
#include <utility>

namespace kestro {

QPainterPath IconPaths::arrowRight() {
    QPainterPath path;
    path.moveTo(4, 12);
    path.lineTo(19, 12);
    path.moveTo(13, 6);
    path.lineTo(19, 12);
    path.lineTo(13, 18);
    return path;
}

QPainterPath IconPaths::link() {
    // quadTo takes the control point first, then the end point.
    QPainterPath path;
    path.moveTo(10, 14);
    path.quadTo(6, 14, 6, 10);
    path.lineTo(8, 8);
    path.quadTo(12, 6, 13, 8);
    path.moveTo(14, 10);
    path.quadTo(18, 10, 18, 14);
    path.lineTo(16, 16);
    path.quadTo(12, 18, 11, 16);
    return path;
}

QPainterPath IconPaths::clipboard() {
    QPainterPath path;
    path.addRoundedRect(QRectF(6, 5, 12, 16), 2, 2);
    path.addRoundedRect(QRectF(9, 3, 6, 4), 1, 1);
    return path;
}

QPainterPath IconPaths::close() {
    QPainterPath path;
    path.moveTo(6, 6);
    path.lineTo(18, 18);
    path.moveTo(18, 6);
    path.lineTo(6, 18);
    return path;
}

QPainterPath IconPaths::play() {
    QPainterPath path;
    path.moveTo(8, 5);
    path.lineTo(19, 12);
    path.lineTo(8, 19);
    path.closeSubpath();
    return path;
}

QPainterPath IconPaths::tileGrid() {
    QPainterPath path;
    path.addRoundedRect(QRectF(4, 4, 16, 16), 2, 2);
    path.moveTo(4, 8);
    path.lineTo(20, 8);
    path.moveTo(4, 16);
    path.lineTo(20, 16);
    path.moveTo(9, 4);
    path.lineTo(9, 20);
    path.moveTo(15, 4);
    path.lineTo(15, 20);
    return path;
}

QPainterPath IconPaths::home() {
    QPainterPath path;
    path.moveTo(3.5, 11);
    path.lineTo(12, 4);
    path.lineTo(20.5, 11);
    path.moveTo(6, 9);
    path.lineTo(6, 20);
    path.lineTo(18, 20);
    path.lineTo(18, 9);
    path.moveTo(10, 20);
    path.lineTo(10, 14.5);
    path.lineTo(14, 14.5);
    path.lineTo(14, 20);
    return path;
}

QPainterPath IconPaths::downloads() {
    QPainterPath path;
    path.addEllipse(QPointF(12, 12), 9, 9);
    path.moveTo(12, 7.5);
    path.lineTo(12, 16);
    path.moveTo(8.5, 12.5);
    path.lineTo(12, 16);
    path.lineTo(15.5, 12.5);
    return path;
}

QPainterPath IconPaths::library() {
    QPainterPath path;
    path.addRoundedRect(QRectF(4, 9, 16, 12), 2.5, 2.5);
    path.moveTo(6, 6);
    path.lineTo(18, 6);
    path.moveTo(8.5, 3);
    path.lineTo(15.5, 3);
    return path;
}

QPainterPath IconPaths::settings() {
    constexpr qreal knobRadius = 2.2;
    // Each slider's height and where its knob sits.
    constexpr std::array<std::pair<qreal, qreal>, 3> sliders{{{6, 15}, {12, 8}, {18, 17}}};
    QPainterPath path;
    for (const auto& [y, knob] : sliders) {
        path.moveTo(3, y);
        path.lineTo(knob - knobRadius, y);
        path.addEllipse(QPointF(knob, y), knobRadius, knobRadius);
        path.moveTo(knob + knobRadius, y);
        path.lineTo(21, y);
    }
    return path;
}

QPainterPath IconPaths::checkmark() {
    QPainterPath path;
    path.moveTo(6, 12.5);
    path.lineTo(10.5, 17);
    path.lineTo(18.5, 7.5);
    return path;
}

QPainterPath IconPaths::offline() {
    QPainterPath path;
    path.addEllipse(QPointF(12, 12), 8, 8);
    path.addEllipse(QPointF(12, 12), 3.5, 8);
    path.moveTo(4, 12);
    path.lineTo(20, 12);
    path.moveTo(3.5, 3.5);
    path.lineTo(20.5, 20.5);
    return path;
}

}  // namespace kestro
