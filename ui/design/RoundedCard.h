#pragma once

#include <QRectF>
#include <QWidget>

class QPainter;

namespace kestro {

// A card: a rounded rectangle filled with the surface colour and outlined by
// a 1-wide hairline drawn inside its edge. Its children are laid out on it
// by whatever layout the caller sets.
class RoundedCard : public QWidget {
    Q_OBJECT

public:
    explicit RoundedCard(qreal cornerRadius, QWidget* parent = nullptr);

    // Draws a card into bounds. Leaves the painter as it was.
    static void paint(QPainter& painter, const QRectF& bounds, qreal cornerRadius);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal cornerRadius_;
};

}  // namespace kestro
