#include "ui/design/StatusDot.h"

#include <QPainter>

namespace kestro {

StatusDot::StatusDot(QColor color, QWidget* parent) : QWidget(parent), color_(color) {
    setFixedSize(kDiameter, kDiameter);
}

void StatusDot::setColor(const QColor& color) {
    if (color_ == color) {
        return;
    }
    color_ = color;
    update();
}

void StatusDot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color_);
    painter.drawEllipse(QRectF(0, 0, kDiameter, kDiameter));
}

}  // namespace kestro
