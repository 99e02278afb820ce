#include "ui/icons/IconBadge.h"

#include <QPainter>

namespace kestro {

IconBadge::IconBadge(int diameter, const QColor& fill, LineIcon icon, const QSize& iconFrame,
                     const QColor& iconColor, QWidget* parent)
    : QWidget(parent), fill_(fill), icon_(std::move(icon)), iconFrame_(iconFrame), iconColor_(iconColor) {
    setFixedSize(diameter, diameter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill_);
    painter.drawEllipse(QRectF(rect()));
    QRectF frame(QPointF(0, 0), QSizeF(iconFrame_));
    frame.moveCenter(QRectF(rect()).center());
    icon_.paint(painter, frame, iconColor_);
}

}  // namespace kestro
