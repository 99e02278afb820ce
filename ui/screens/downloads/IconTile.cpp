#include "ui/screens/downloads/IconTile.h"

#include "ui/design/Palette.h"

#include <QPainter>
#include <QPainterPath>

namespace kestro {

IconTile::IconTile(int side, qreal cornerRadius, LineIcon icon, int iconSide, const QColor& iconColor,
                   QWidget* parent)
    : QWidget(parent),
      cornerRadius_(cornerRadius),
      icon_(std::move(icon)),
      iconSide_(iconSide),
      iconColor_(iconColor) {
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF bounds(rect());
    QPainterPath tile;
    tile.addRoundedRect(bounds, cornerRadius_, cornerRadius_);
    painter.fillPath(tile, Palette::surfaceSunken());
    QRectF frame(QPointF(0, 0), QSizeF(iconSide_, iconSide_));
    frame.moveCenter(bounds.center());
    icon_.paint(painter, frame, iconColor_);
}

}  // namespace kestro
