#pragma once

#include "ui/design/DropShadow.h"

#include <QRectF>
#include <QWidget>
#include <vector>

namespace kestro {

// The shadows of floating cards, drawn from beneath them. A floating widget
// whose mask is its card's own shape (coveringRegion) takes the mouse over
// the card alone, but the mask clips its drawing too, so its shadow would be
// cut off at the card's edge. This widget lies under it, takes no mouse
// events, and draws each card's shadow outside that shape: what the shadow
// falls on keeps its clicks.
//
// The owner places the underlay (its geometry and stacking) and tells it
// where the cards are, in the underlay's coordinates, and how opaque each is.
class ShadowUnderlay : public QWidget {
    Q_OBJECT

public:
    struct Card {
        QRectF shape;
        qreal opacity = 1;
        friend bool operator==(const Card&, const Card&) = default;
    };

    ShadowUnderlay(const DropShadow& shadow, QWidget* parent);

    const std::vector<Card>& cards() const { return cards_; }
    void setCards(std::vector<Card> cards);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DropShadow shadow_;
    std::vector<Card> cards_;
};

}  // namespace kestro
