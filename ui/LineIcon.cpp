#include "ui/LineIcon.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace kestro {

namespace {

constexpr qreal kGrid = 24.0;
constexpr qreal kMiterLimit = 10.0;

}  // namespace

LineIcon::LineIcon(QPainterPath path, qreal stroke, bool fill)
    : path_(std::move(path)), stroke_(stroke), fill_(fill) {
}

QPainterPath LineIcon::arrowRight() {
    QPainterPath path;
    path.moveTo(4, 12);
    path.lineTo(19, 12);
    path.moveTo(13, 6);
    path.lineTo(19, 12);
    path.lineTo(13, 18);
    return path;
}

QPainterPath LineIcon::link() {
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

QPainterPath LineIcon::clipboard() {
    QPainterPath path;
    path.addRoundedRect(QRectF(6, 5, 12, 16), 2, 2);
    path.addRoundedRect(QRectF(9, 3, 6, 4), 1, 1);
    return path;
}

QPainterPath LineIcon::close() {
    QPainterPath path;
    path.moveTo(6, 6);
    path.lineTo(18, 18);
    path.moveTo(18, 6);
    path.lineTo(6, 18);
    return path;
}

QPainterPath LineIcon::play() {
    QPainterPath path;
    path.moveTo(8, 5);
    path.lineTo(19, 12);
    path.lineTo(8, 19);
    path.closeSubpath();
    return path;
}

QPainterPath LineIcon::tileGrid() {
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

void LineIcon::paint(QPainter& painter, const QRectF& frame, const QColor& color) const {
    const qreal scale = std::min(frame.width(), frame.height()) / kGrid;
    if (!(scale > 0)) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Stroke in grid units, then scale the result: a non-cosmetic pen under
    // the painter's transform widens with the drawing.
    painter.translate(frame.topLeft());
    painter.scale(scale, scale);
    if (fill_) {
        QPainterPath filled = path_;
        filled.setFillRule(Qt::WindingFill);
        painter.fillPath(filled, color);
    } else {
        QPen pen(color, stroke_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        pen.setMiterLimit(kMiterLimit);
        pen.setCosmetic(false);
        painter.strokePath(path_, pen);
    }
    painter.restore();
}

QImage LineIcon::render(const QSize& size, const QColor& color, qreal devicePixelRatio) const {
    if (size.isEmpty()) {
        return {};
    }
    const QSize pixels(static_cast<int>(std::ceil(size.width() * devicePixelRatio)),
                       static_cast<int>(std::ceil(size.height() * devicePixelRatio)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, QRectF(QPointF(0, 0), QSizeF(size)), color);
    return image;
}

}  // namespace kestro
