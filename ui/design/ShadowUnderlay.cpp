#include "ui/design/ShadowUnderlay.h"

#include "ui/design/CoveringRegion.h"

#include <QPainter>
#include <algorithm>

namespace kestro {

ShadowUnderlay::ShadowUnderlay(const DropShadow& shadow, QWidget* parent) : QWidget(parent), shadow_(shadow) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void ShadowUnderlay::setCards(std::vector<Card> cards) {
    if (cards_ == cards) {
        return;
    }
    cards_ = std::move(cards);
    update();
}

void ShadowUnderlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (const Card& card : cards_) {
        if (card.opacity <= 0 || card.shape.isEmpty()) {
            continue;
        }
        // Inside the card's input region the floating widget draws the
        // shadow itself, under its own fill.
        const QMargins room = shadow_.margins();
        const QRect reach = card.shape.toAlignedRect().marginsAdded(room + QMargins(1, 1, 1, 1));
        painter.save();
        painter.setClipRegion(QRegion(reach) - coveringRegion(shadow_.outline(card.shape)));
        painter.setOpacity(std::min<qreal>(card.opacity, 1));
        shadow_.paint(painter, card.shape);
        painter.restore();
    }
}

}  // namespace kestro
