#include "ui/design/QuilloButtonStyle.h"

#include "ui/design/Palette.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace kestro {

namespace {

QColor withAlpha(QColor color, qreal alpha) {
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

// Component-wise, so a fill that fades in from nothing keeps its hue.
QColor mix(const QColor& from, const QColor& to, qreal amount) {
    const auto lerp = [amount](float a, float b) {
        return static_cast<float>(a + (b - a) * amount);
    };
    return QColor::fromRgbF(lerp(from.redF(), to.redF()), lerp(from.greenF(), to.greenF()),
                            lerp(from.blueF(), to.blueF()), lerp(from.alphaF(), to.alphaF()));
}

qreal clampedAmount(qreal pressAmount) {
    return std::clamp(pressAmount, 0.0, 1.0);
}

}  // namespace

QColor QuilloButtonStyle::foreground() const {
    switch (kind_) {
        case Kind::primary:
            return Palette::onAccent();
        case Kind::secondary:
        case Kind::ghost:
            return Palette::ink();
        case Kind::success:
            return QColor(Qt::white);
    }
    return Palette::ink();
}

QColor QuilloButtonStyle::fill(qreal pressAmount) const {
    const qreal amount = clampedAmount(pressAmount);
    switch (kind_) {
        case Kind::primary:
            return mix(Palette::accent(), withAlpha(Palette::accent(), 0.9), amount);
        case Kind::secondary:
            return Palette::surface();
        case Kind::ghost:
            return mix(withAlpha(Palette::surfaceSunken(), 0), Palette::surfaceSunken(), amount);
        case Kind::success:
            return Palette::success();
    }
    return QColor(Qt::transparent);
}

std::optional<QColor> QuilloButtonStyle::outline() const {
    if (kind_ == Kind::secondary) {
        return Palette::hairline();
    }
    return std::nullopt;
}

qreal QuilloButtonStyle::opacity(qreal pressAmount) {
    return 1.0 + (kPressedOpacity - 1.0) * clampedAmount(pressAmount);
}

QEasingCurve QuilloButtonStyle::pressCurve() {
    // The standard CSS/Core Animation ease-out: cubic Bézier (0, 0, 0.58, 1).
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

QSizeF QuilloButtonStyle::size(const QuilloButtonLabel& label, const QFont& font) const {
    const QSizeF content = label.size(font);
    return {content.width() + 2 * kHorizontalPadding, content.height() + 2 * kVerticalPadding};
}

void QuilloButtonStyle::paintLayer(QPainter& painter, const QRectF& bounds, const QuilloButtonLabel& label,
                                   const QFont& font, qreal pressAmount) const {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    const QColor background = fill(pressAmount);
    if (background.alpha() > 0) {
        QPainterPath shape;
        shape.addRoundedRect(bounds, kCornerRadius, kCornerRadius);
        painter.fillPath(shape, background);
    }
    if (const std::optional<QColor> line = outline()) {
        // Inset by half the line so the outline stays inside the edge.
        const qreal inset = kOutlineWidth / 2;
        QPainterPath edge;
        edge.addRoundedRect(bounds.adjusted(inset, inset, -inset, -inset), kCornerRadius - inset,
                            kCornerRadius - inset);
        painter.strokePath(edge, QPen(*line, kOutlineWidth));
    }
    const QRectF content =
        bounds.adjusted(kHorizontalPadding, kVerticalPadding, -kHorizontalPadding, -kVerticalPadding);
    label.paint(painter, content, font, foreground());
}

void QuilloButtonStyle::paint(QPainter& painter, const QRectF& bounds, const QuilloButtonLabel& label,
                              const QFont& font, qreal pressAmount, qreal extraOpacity) const {
    if (bounds.isEmpty()) {
        return;
    }
    const qreal groupOpacity = opacity(pressAmount) * std::clamp(extraOpacity, 0.0, 1.0);
    painter.save();
    if (groupOpacity >= 1.0) {
        paintLayer(painter, bounds, label, font, pressAmount);
    } else if (groupOpacity > 0.0) {
        // Opacity applies to the button as a whole: the label must not show
        // the fill through itself, so draw it in a layer first.
        const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
        QImage layer(static_cast<int>(std::ceil(bounds.width() * ratio)),
                     static_cast<int>(std::ceil(bounds.height() * ratio)),
                     QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(ratio);
        layer.fill(Qt::transparent);
        {
            QPainter layerPainter(&layer);
            paintLayer(layerPainter, QRectF(QPointF(0, 0), bounds.size()), label, font, pressAmount);
        }
        painter.setOpacity(painter.opacity() * groupOpacity);
        painter.drawImage(bounds.topLeft(), layer);
    }
    painter.restore();
}

QImage QuilloButtonStyle::render(const QSize& size, const QuilloButtonLabel& label, const QFont& font,
                                 qreal pressAmount, qreal devicePixelRatio) const {
    if (size.isEmpty()) {
        return {};
    }
    QImage image(static_cast<int>(std::ceil(size.width() * devicePixelRatio)),
                 static_cast<int>(std::ceil(size.height() * devicePixelRatio)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, QRectF(QPointF(0, 0), QSizeF(size)), label, font, pressAmount);
    return image;
}

}  // namespace kestro
