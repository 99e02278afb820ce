#include "ui/design/Tag.h"

#include "ui/design/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace kestro {

namespace {

constexpr qreal kHorizontalPadding = 8;
constexpr qreal kVerticalPadding = 4;
constexpr qreal kCornerRadius = 6;
constexpr qreal kTracking = 0.4;
constexpr qreal kUnfilledOpacity = 0.08;

}  // namespace

Tag::Tag(QString text, QColor tint, bool filled, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), tint_(std::move(tint)), filled_(filled) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(displayText(text_));
}

void Tag::setText(const QString& text) {
    if (text_ == text) {
        return;
    }
    text_ = text;
    setAccessibleName(displayText(text_));
    updateGeometry();
    update();
}

void Tag::setTint(const QColor& tint) {
    if (tint_ == tint) {
        return;
    }
    tint_ = tint;
    update();
}

void Tag::setFilled(bool filled) {
    if (filled_ == filled) {
        return;
    }
    filled_ = filled;
    update();
}

QString Tag::displayText(const QString& text) {
    return text.toUpper();
}

QFont Tag::textFont() {
    return Fonts::tracked(Fonts::system(11, QFont::DemiBold), kTracking);
}

QSizeF Tag::size(const QString& text) {
    const QFontMetricsF metrics(textFont());
    return {metrics.horizontalAdvance(displayText(text)) + 2 * kHorizontalPadding,
            metrics.height() + 2 * kVerticalPadding};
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
    painter.setFont(textFont());
    painter.setPen(filled ? QColor(Qt::white) : tint);
    painter.drawText(
        bounds.adjusted(kHorizontalPadding, kVerticalPadding, -kHorizontalPadding, -kVerticalPadding),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, displayText(text));
    painter.restore();
}

QSize Tag::sizeHint() const {
    const QSizeF natural = size(text_);
    return {static_cast<int>(std::ceil(natural.width())), static_cast<int>(std::ceil(natural.height()))};
}

QSize Tag::minimumSizeHint() const {
    return sizeHint();
}

void Tag::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, QRectF(rect()), text_, tint_, filled_);
}

}  // namespace kestro
