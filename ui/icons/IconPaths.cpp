#include "ui/icons/IconPaths.h"

#include <QPainterPathStroker>
#include <algorithm>
#include <array>
#include <cmath>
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

QPainterPath IconPaths::squareGrid() {
    QPainterPath path;
    for (const qreal y : {3.5, 13.5}) {
        for (const qreal x : {3.5, 13.5}) {
            path.addRoundedRect(QRectF(x, y, 7, 7), 1.5, 1.5);
        }
    }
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

QPainterPath IconPaths::globe() {
    QPainterPath path;
    path.addEllipse(QPointF(12, 12), 8, 8);
    path.addEllipse(QPointF(12, 12), 3.5, 8);
    path.moveTo(4, 12);
    path.lineTo(20, 12);
    return path;
}

namespace {

// Twice the signed area of a closed polygon: positive one way round,
// negative the other.
qreal windingArea(const QPolygonF& polygon) {
    qreal area = 0;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF& from = polygon[i];
        const QPointF& to = polygon[(i + 1) % polygon.size()];
        area += from.x() * to.y() - to.x() * from.y();
    }
    return area;
}

// A disc of radius 10 at the grid's centre with the lines of `cut`, drawn
// `width` wide with round ends, taken out of it. LineIcon fills by the
// non-zero rule, so the outline goes one way round and every hole the
// other.
QPainterPath discWithCut(const QPainterPath& cut, qreal width) {
    QPainterPath disc;
    disc.addEllipse(QPointF(12, 12), 10, 10);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    const QPainterPath shape = disc.subtracted(stroker.createStroke(cut).simplified());
    // Flattened finely enough for the largest frames the screens use.
    constexpr qreal kFineness = 8;
    const QList<QPolygonF> contours = shape.toSubpathPolygons(QTransform::fromScale(kFineness, kFineness));
    qsizetype outline = 0;
    for (qsizetype i = 1; i < contours.size(); ++i) {
        if (std::abs(windingArea(contours[i])) > std::abs(windingArea(contours[outline]))) {
            outline = i;
        }
    }
    QPainterPath wound;
    wound.setFillRule(Qt::WindingFill);
    for (qsizetype i = 0; i < contours.size(); ++i) {
        QPolygonF contour = QTransform::fromScale(1 / kFineness, 1 / kFineness).map(contours[i]);
        const bool sameWay = (windingArea(contour) > 0) == (windingArea(contours[outline]) > 0);
        if ((i == outline) != sameWay) {
            std::reverse(contour.begin(), contour.end());
        }
        wound.addPolygon(contour);
        wound.closeSubpath();
    }
    return wound;
}

}  // namespace

QPainterPath IconPaths::downloadCircle() {
    QPainterPath arrow;
    arrow.moveTo(12, 6.5);
    arrow.lineTo(12, 16.5);
    arrow.moveTo(8, 12.5);
    arrow.lineTo(12, 16.5);
    arrow.lineTo(16, 12.5);
    return discWithCut(arrow, 2.2);
}

QPainterPath IconPaths::cancelCircle() {
    QPainterPath cross;
    cross.moveTo(8, 8);
    cross.lineTo(16, 16);
    cross.moveTo(16, 8);
    cross.lineTo(8, 16);
    return discWithCut(cross, 2.2);
}

QPainterPath IconPaths::retry() {
    // Three quarters and more of a circle, from two o'clock clockwise round
    // to twelve, where a chevron points on in the direction of travel.
    const QRectF circle(4.5, 4.5, 15, 15);
    QPainterPath path;
    path.arcMoveTo(circle, 30);
    path.arcTo(circle, 30, -300);
    path.moveTo(8.75, 1.25);
    path.lineTo(12, 4.5);
    path.lineTo(8.75, 7.75);
    return path;
}

QPainterPath IconPaths::magnifyingGlass() {
    QPainterPath path;
    path.addEllipse(QPointF(10.5, 10.5), 6, 6);
    path.moveTo(15, 15);
    path.lineTo(20, 20);
    return path;
}

QPainterPath IconPaths::trash() {
    QPainterPath path;
    path.moveTo(4, 7);
    path.lineTo(20, 7);
    path.moveTo(9.5, 7);
    path.lineTo(9.5, 4.5);
    path.lineTo(14.5, 4.5);
    path.lineTo(14.5, 7);
    path.moveTo(6.5, 7);
    path.lineTo(7.5, 20);
    path.lineTo(16.5, 20);
    path.lineTo(17.5, 7);
    path.moveTo(10, 11);
    path.lineTo(10, 16.5);
    path.moveTo(14, 11);
    path.lineTo(14, 16.5);
    return path;
}

QPainterPath IconPaths::folder() {
    QPainterPath path;
    path.moveTo(3.5, 18.5);
    path.lineTo(3.5, 6);
    path.lineTo(9, 6);
    path.lineTo(11, 8.5);
    path.lineTo(20.5, 8.5);
    path.lineTo(20.5, 18.5);
    path.closeSubpath();
    return path;
}

QPainterPath IconPaths::pause() {
    QPainterPath path;
    path.addRoundedRect(QRectF(6.5, 5, 3.5, 14), 1, 1);
    path.addRoundedRect(QRectF(14, 5, 3.5, 14), 1, 1);
    return path;
}

namespace {

// The loudspeaker that the volume glyphs share.
QPainterPath loudspeaker() {
    QPainterPath path;
    path.moveTo(4, 9.5);
    path.lineTo(7.5, 9.5);
    path.lineTo(12, 5.5);
    path.lineTo(12, 18.5);
    path.lineTo(7.5, 14.5);
    path.lineTo(4, 14.5);
    path.closeSubpath();
    return path;
}

// Four corner marks of a square from 4 to 20; `outwards` points them away
// from the centre, else towards it.
QPainterPath corners(bool outwards) {
    constexpr qreal kNear = 4;
    constexpr qreal kFar = 20;
    constexpr qreal kArm = 5;
    QPainterPath path;
    for (const qreal x : {kNear, kFar}) {
        for (const qreal y : {kNear, kFar}) {
            const qreal dx = x == kNear ? kArm : -kArm;
            const qreal dy = y == kNear ? kArm : -kArm;
            if (outwards) {
                path.moveTo(x + dx, y);
                path.lineTo(x, y);
                path.lineTo(x, y + dy);
            } else {
                path.moveTo(x, y + dy);
                path.lineTo(x + dx, y + dy);
                path.lineTo(x + dx, y);
            }
        }
    }
    return path;
}

}  // namespace

QPainterPath IconPaths::speaker() {
    QPainterPath path = loudspeaker();
    path.moveTo(15, 9.5);
    path.quadTo(16.5, 12, 15, 14.5);
    path.moveTo(17.5, 7);
    path.quadTo(20.5, 12, 17.5, 17);
    return path;
}

QPainterPath IconPaths::speakerMuted() {
    QPainterPath path = loudspeaker();
    path.moveTo(15.5, 9.5);
    path.lineTo(20.5, 14.5);
    path.moveTo(20.5, 9.5);
    path.lineTo(15.5, 14.5);
    return path;
}

QPainterPath IconPaths::enterFullScreen() {
    return corners(true);
}

QPainterPath IconPaths::exitFullScreen() {
    return corners(false);
}

}  // namespace kestro
