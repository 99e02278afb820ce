#include "ui/design/QuilloButtonLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <algorithm>

namespace kestro {

QuilloButtonLabel::QuilloButtonLabel(const QString& text) {
    addText(text);
}

QuilloButtonLabel& QuilloButtonLabel::addText(const QString& text) {
    Item item;
    item.text = text;
    items_.append(std::move(item));
    return *this;
}

QuilloButtonLabel& QuilloButtonLabel::addText(const QString& text, const QFont& font) {
    Item item;
    item.text = text;
    item.font = font;
    items_.append(std::move(item));
    return *this;
}

QuilloButtonLabel& QuilloButtonLabel::addIcon(const LineIcon& icon, const QSizeF& frame) {
    Item item;
    item.type = Item::Type::icon;
    item.icon = icon;
    item.size = frame;
    items_.append(std::move(item));
    return *this;
}

QuilloButtonLabel& QuilloButtonLabel::addCustom(const QSizeF& size, Painter paint) {
    Item item;
    item.type = Item::Type::custom;
    item.paint = std::move(paint);
    item.size = size;
    items_.append(std::move(item));
    return *this;
}

QuilloButtonLabel& QuilloButtonLabel::setSpacing(qreal spacing) {
    spacing_ = spacing;
    return *this;
}

QuilloButtonLabel& QuilloButtonLabel::setHorizontalPadding(qreal padding) {
    horizontalPadding_ = padding;
    return *this;
}

QString QuilloButtonLabel::plainText() const {
    QStringList texts;
    for (const Item& item : items_) {
        if (item.type == Item::Type::text && !item.text.isEmpty()) {
            texts.append(item.text);
        }
    }
    return texts.join(QLatin1Char(' '));
}

QSizeF QuilloButtonLabel::itemSize(const Item& item, const QFont& defaultFont) const {
    if (item.type != Item::Type::text) {
        return item.size;
    }
    const QFontMetricsF metrics(item.font.value_or(defaultFont));
    return {metrics.horizontalAdvance(item.text), metrics.height()};
}

QSizeF QuilloButtonLabel::size(const QFont& defaultFont) const {
    qreal width = 2 * horizontalPadding_;
    qreal height = 0;
    for (const Item& item : items_) {
        const QSizeF size = itemSize(item, defaultFont);
        width += size.width();
        height = std::max(height, size.height());
    }
    if (items_.size() > 1) {
        width += spacing_ * static_cast<qreal>(items_.size() - 1);
    }
    return {width, height};
}

void QuilloButtonLabel::paint(QPainter& painter, const QRectF& rect, const QFont& defaultFont,
                              const QColor& foreground) const {
    const QSizeF natural = size(defaultFont);
    qreal x = rect.left() + (rect.width() - natural.width()) / 2 + horizontalPadding_;
    const qreal centerY = rect.center().y();
    painter.save();
    painter.setPen(foreground);
    for (const Item& item : items_) {
        const QSizeF size = itemSize(item, defaultFont);
        const QRectF box(QPointF(x, centerY - size.height() / 2), size);
        switch (item.type) {
            case Item::Type::text:
                painter.setFont(item.font.value_or(defaultFont));
                painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item.text);
                break;
            case Item::Type::icon:
                item.icon->paint(painter, box, foreground);
                break;
            case Item::Type::custom:
                painter.save();
                item.paint(painter, box, foreground);
                painter.restore();
                break;
        }
        x += size.width() + spacing_;
    }
    painter.restore();
}

}  // namespace kestro
