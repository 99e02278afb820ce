#include "ui/design/Eyebrow.h"

#include <QPainter>

namespace kestro {

namespace {

constexpr qreal kTracking = 1.2;

}  // namespace

Eyebrow::Eyebrow(QString text, QColor tint, QWidget* parent)
    : TintedLabel(std::move(text), tint, kTracking, QMarginsF(), parent) {
}

QFont Eyebrow::textFont() {
    return fontWithTracking(kTracking);
}

QSizeF Eyebrow::size(const QString& text) {
    return naturalSize(text, kTracking, QMarginsF());
}

void Eyebrow::paint(QPainter& painter, const QRectF& bounds, const QString& text, const QColor& tint) {
    paintText(painter, bounds, text, tint, kTracking, QMarginsF());
}

void Eyebrow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, QRectF(rect()), text(), tint());
}

}  // namespace kestro
