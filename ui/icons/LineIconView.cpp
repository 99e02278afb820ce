#include "ui/icons/LineIconView.h"

#include <QPainter>

namespace kestro {

LineIconView::LineIconView(LineIcon icon, QWidget* parent) : QWidget(parent), icon_(std::move(icon)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

LineIconView::LineIconView(LineIcon icon, const QSize& frame, const QColor& color, QWidget* parent)
    : LineIconView(std::move(icon), parent) {
    setFixedSize(frame);
    setColor(color);
}

void LineIconView::setIcon(LineIcon icon) {
    icon_ = std::move(icon);
    update();
}

QColor LineIconView::color() const {
    return palette().color(foregroundRole());
}

void LineIconView::setColor(const QColor& color) {
    QPalette colors = palette();
    colors.setColor(foregroundRole(), color);
    setPalette(colors);
    update();
}

QSize LineIconView::sizeHint() const {
    return {24, 24};
}

void LineIconView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    icon_.paint(painter, QRectF(rect()), color());
}

}  // namespace kestro
