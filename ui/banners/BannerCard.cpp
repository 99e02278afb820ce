#include "ui/banners/BannerCard.h"

#include "ui/design/DropShadow.h"
#include "ui/design/Palette.h"

#include <QPainter>

namespace kestro {

const DropShadow& BannerCard::shadow() {
    static constexpr DropShadow kShadow =
        DropShadow::roundedRect(kCornerRadius, kShadowBlur, kShadowOffsetY, kShadowOpacity);
    return kShadow;
}

QMargins BannerCard::shadowMargins() {
    return shadow().margins();
}

void BannerCard::paint(QPainter& painter, const QRectF& card) {
    shadow().paint(painter, card);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(shadow().outline(card), Palette::surface());
    QPen border(Palette::hairline(), 1);
    painter.setPen(border);
    painter.setBrush(Qt::NoBrush);
    const QRectF inside = card.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(inside, kCornerRadius - 0.5, kCornerRadius - 0.5);
    painter.restore();
}

}  // namespace kestro
