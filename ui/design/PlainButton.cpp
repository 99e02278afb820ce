#include "ui/design/PlainButton.h"

#include "ui/design/FocusRing.h"

#include <QPainter>

namespace kestro {

PlainButton::PlainButton(const QSize& size, Painter paint, QWidget* parent)
    : QAbstractButton(parent), paint_(std::move(paint)), size_(size) {
    setFixedSize(size);
    setFocusPolicy(Qt::TabFocus);
    FocusRing::attach(*this, FocusRing::capsule());
}

QSize PlainButton::sizeHint() const {
    return size_;
}

void PlainButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (isDown()) {
        painter.setOpacity(kPressedOpacity);
    }
    paint_(painter, QRectF(rect()));
}

}  // namespace kestro
