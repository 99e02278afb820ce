#include "ui/design/TintedLabel.h"

#include "ui/design/Fonts.h"
#include "ui/design/TypeScale.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace kestro {

TintedLabel::TintedLabel(QString text, QColor tint, qreal tracking, const QMarginsF& padding, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), tint_(tint), tracking_(tracking), padding_(padding) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(displayText(text_));
}

void TintedLabel::setText(const QString& text) {
    if (text_ == text) {
        return;
    }
    text_ = text;
    setAccessibleName(displayText(text_));
    updateGeometry();
    update();
}

void TintedLabel::setTint(const QColor& tint) {
    if (tint_ == tint) {
        return;
    }
    tint_ = tint;
    update();
}

QString TintedLabel::displayText(const QString& text) {
    return text.toUpper();
}

QFont TintedLabel::fontWithTracking(qreal tracking) {
    return Fonts::tracked(Fonts::system(TypeScale::caption, QFont::DemiBold), tracking);
}

QSizeF TintedLabel::naturalSize(const QString& text, qreal tracking, const QMarginsF& padding) {
    const QFontMetricsF metrics(fontWithTracking(tracking));
    return {metrics.horizontalAdvance(displayText(text)) + padding.left() + padding.right(),
            metrics.height() + padding.top() + padding.bottom()};
}

void TintedLabel::paintText(QPainter& painter, const QRectF& bounds, const QString& text, const QColor& color,
                            qreal tracking, const QMarginsF& padding) {
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(fontWithTracking(tracking));
    painter.setPen(color);
    painter.drawText(bounds.marginsRemoved(padding), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     displayText(text));
    painter.restore();
}

QSize TintedLabel::sizeHint() const {
    const QSizeF natural = naturalSize(text_, tracking_, padding_);
    return {static_cast<int>(std::ceil(natural.width())), static_cast<int>(std::ceil(natural.height()))};
}

QSize TintedLabel::minimumSizeHint() const {
    return sizeHint();
}

}  // namespace kestro
