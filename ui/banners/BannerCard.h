#pragma once

#include <QMargins>
#include <QRectF>

class QPainter;

namespace kestro {

class DropShadow;

// The card the download banners sit on: surface on a rounded rectangle of
// radius 14, a 1-point hairline border inside the same shape, and a shadow
// of black at 10 % opacity, blurred 16 and offset 8 down.
class BannerCard {
public:
    BannerCard() = delete;

    static constexpr qreal kCornerRadius = 14;
    static constexpr int kMinimumWidth = 360;
    // How far the blur reaches beyond the shape (twice the Gaussian's sigma).
    static constexpr int kShadowBlur = 16;
    static constexpr int kShadowOffsetY = 8;
    static constexpr qreal kShadowOpacity = 0.10;

    // That shadow, for a card's shape.
    static const DropShadow& shadow();

    // The room the shadow draws into around a card: 16 at the sides, 8 above
    // and 24 below.
    static QMargins shadowMargins();

    // Draws the shadow, the fill and the border of a card whose shape is card
    // (the shadow falls outside it, within shadowMargins). Leaves the painter
    // as it was.
    static void paint(QPainter& painter, const QRectF& card);
};

}  // namespace kestro
