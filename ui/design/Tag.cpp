#include "ui/design/Tag.h"

#include "ui/design/Spacing.h"

#include <QPainter>
#include <QPainterPath>

namespace kestro {

namespace {

constexpr QMarginsF kPadding(Spacing::s8, Spacing::s4, Spacing::s8, Spacing::s4);
constexpr qreal kCornerRadius = 6;
constexpr qreal kTracking = 0.4;
constexpr qreal kUnfilledOpacity = 0.08;

}  // namespace

Tag::Tag(QString text, QColor tint, bool filled, QWidget* parent)
    : TintedLabel(std::move(text), tint, kTracking, kPadding, parent), filled_(filled) {
}

void Tag::setFilled(bool filled) {
    if (filled_ == filled) {
        return;
    }
    filled_ = filled;
    update();
}

QFont Tag::textFont() {
    return fontWithTracking(kTracking);
}

QSizeF Tag::size(const QString& text) {
    return naturalSize(text, kTracking, kPadding);
}

void Tag::paint(QPainter& painter, const QRectF& bounds, const QString& text, const QColor& tint,
                bool filled) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QColor background = tint;
    if (!filled) {
        background.setAlphaF(static_cast<float>(tint.alphaF() * kUnfilledOpacity));
    }
    QPainterPath shape;
    shape.addRoundedRect(bounds, kCornerRadius, kCornerRadius);
    painter.fillPath(shape, background);
    painter.restore();
    paintText(painter, bounds, text, filled ? QColor(Qt::white) : tint, kTracking, kPadding);
}

void Tag::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, QRectF(rect()), text(), tint(), filled());
}

}  // namespace kestro
