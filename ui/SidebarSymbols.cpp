#include "ui/SidebarSymbols.h"

#include <array>
#include <utility>

namespace kestro {

QPainterPath SidebarSymbols::house() {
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

QPainterPath SidebarSymbols::arrowDownCircle() {
    QPainterPath path;
    path.addEllipse(QPointF(12, 12), 9, 9);
    path.moveTo(12, 7.5);
    path.lineTo(12, 16);
    path.moveTo(8.5, 12.5);
    path.lineTo(12, 16);
    path.lineTo(15.5, 12.5);
    return path;
}

QPainterPath SidebarSymbols::squareStack() {
    QPainterPath path;
    path.addRoundedRect(QRectF(4, 9, 16, 12), 2.5, 2.5);
    path.moveTo(6, 6);
    path.lineTo(18, 6);
    path.moveTo(8.5, 3);
    path.lineTo(15.5, 3);
    return path;
}

QPainterPath SidebarSymbols::sliderHorizontal3() {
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

}  // namespace kestro
