#include "ui/design/Eyebrow.h"

#include "ui/design/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace kestro {

namespace {

constexpr qreal kTracking = 1.2;

}  // namespace

Eyebrow::Eyebrow(QString text, QColor tint, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), tint_(std::move(tint)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(displayText(text_));
}

void Eyebrow::setText(const QString& text) {
    if (text_ == text) {
        return;
    }
    text_ = text;
    setAccessibleName(displayText(text_));
    updateGeometry();
    update();
}

void Eyebrow::setTint(const QColor& tint) {
    if (tint_ == tint) {
        return;
    }
    tint_ = tint;
    update();
}

QString Eyebrow::displayText(const QString& text) {
    return text.toUpper();
}

QFont Eyebrow::textFont() {
    return Fonts::tracked(Fonts::system(11, QFont::DemiBold), kTracking);
}

QSizeF Eyebrow::size(const QString& text) {
    const QFontMetricsF metrics(textFont());
    return {metrics.horizontalAdvance(displayText(text)), metrics.height()};
}

void Eyebrow::paint(QPainter& painter, const QRectF& bounds, const QString& text, const QColor& tint) {
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(textFont());
    painter.setPen(tint);
    painter.drawText(bounds, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, displayText(text));
    painter.restore();
}

QSize Eyebrow::sizeHint() const {
    const QSizeF natural = size(text_);
    return {static_cast<int>(std::ceil(natural.width())), static_cast<int>(std::ceil(natural.height()))};
}

QSize Eyebrow::minimumSizeHint() const {
    return sizeHint();
}

void Eyebrow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, QRectF(rect()), text_, tint_);
}

}  // namespace kestro
