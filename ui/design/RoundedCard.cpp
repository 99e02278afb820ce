#include "ui/design/RoundedCard.h"

#include "ui/design/Palette.h"

#include <QPainter>
#include <QPainterPath>

namespace kestro {

RoundedCard::RoundedCard(qreal cornerRadius, QWidget* parent) : QWidget(parent), cornerRadius_(cornerRadius) {
}

void RoundedCard::paint(QPainter& painter, const QRectF& bounds, qreal cornerRadius) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath shape;
    shape.addRoundedRect(bounds, cornerRadius, cornerRadius);
    painter.fillPath(shape, Palette::surface());
    // The outline sits inside the edge: its centre line is inset by half its width.
    painter.setPen(QPen(Palette::hairline(), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius - 0.5, cornerRadius - 0.5);
    painter.restore();
}

void RoundedCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, QRectF(rect()), cornerRadius_);
}

}  // namespace kestro
