#include "ui/icons/LineIcon.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace kestro {

namespace {

constexpr qreal kGrid = 24.0;
constexpr qreal kMiterLimit = 10.0;

}  // namespace

LineIcon::LineIcon(const QPainterPath& path, qreal stroke, bool fill)
    : path_(path), stroke_(stroke), fill_(fill) {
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
