#include "ui/design/LineIconButton.h"

#include "ui/design/FocusRing.h"

#include <QPainter>

namespace kestro {

namespace {

constexpr qreal kPressedOpacity = 0.75;

}  // namespace

LineIconButton::LineIconButton(LineIcon icon, const QSize& iconFrame, const QColor& color, const QSize& box,
                               QWidget* parent)
    : QAbstractButton(parent), icon_(std::move(icon)), iconFrame_(iconFrame), color_(color), box_(box) {
    setFixedSize(box_);
    setFocusPolicy(Qt::TabFocus);
    FocusRing::attach(*this, FocusRing::capsule());
}

QSize LineIconButton::sizeHint() const {
    return box_;
}

void LineIconButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (isDown()) {
        painter.setOpacity(kPressedOpacity);
    }
    QRectF frame(QPointF(0, 0), QSizeF(iconFrame_));
    frame.moveCenter(QRectF(rect()).center());
    icon_.paint(painter, frame, color_);
}

}  // namespace kestro
