#include "ui/design/ShrinkingLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace kestro {

namespace {

QFont scaled(QFont font, qreal scale) {
    if (font.pixelSize() > 0) {
        font.setPixelSize(std::max(1, static_cast<int>(std::floor(font.pixelSize() * scale))));
    } else {
        font.setPointSizeF(font.pointSizeF() * scale);
    }
    return font;
}

}  // namespace

ShrinkingLabel::ShrinkingLabel(const QString& text, const QFont& font, const QColor& color,
                               qreal minimumScale, QWidget* parent)
    : QWidget(parent), text_(text), font_(font), color_(color), minimumScale_(minimumScale) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(text_);
}

void ShrinkingLabel::setText(const QString& text) {
    if (text_ == text) {
        return;
    }
    text_ = text;
    setAccessibleName(text_);
    updateGeometry();
    update();
}

ShrinkingLabel::Fit ShrinkingLabel::fit(const QString& text, const QFont& font, qreal width,
                                        qreal minimumScale) {
    const qreal natural = QFontMetricsF(font).horizontalAdvance(text);
    if (natural <= width) {
        return {font, text};
    }
    // Text widths grow about in proportion to the size, so the first guess
    // is close; smaller steps follow where hinting rounds the other way.
    qreal scale = std::max(minimumScale, width / natural);
    while (true) {
        const QFont candidate = scaled(font, scale);
        if (QFontMetricsF(candidate).horizontalAdvance(text) <= width) {
            return {candidate, text};
        }
        if (scale <= minimumScale) {
            return {candidate, QFontMetricsF(candidate).elidedText(text, Qt::ElideRight, width)};
        }
        scale = std::max(minimumScale, scale - 0.02);
    }
}

ShrinkingLabel::Fit ShrinkingLabel::shown() const {
    return fit(text_, font_, width(), minimumScale_);
}

QSize ShrinkingLabel::sizeHint() const {
    const QFontMetricsF metrics(font_);
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text_))),
            static_cast<int>(std::ceil(metrics.height()))};
}

QSize ShrinkingLabel::minimumSizeHint() const {
    return {0, sizeHint().height()};
}

void ShrinkingLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const Fit line = shown();
    painter.setFont(line.font);
    painter.setPen(color_);
    painter.drawText(QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line.text);
}

}  // namespace kestro
