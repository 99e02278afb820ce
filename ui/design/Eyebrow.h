#pragma once

#include "ui/design/TintedLabel.h"

namespace kestro {

// A small overline: the text upper-cased in the system font at 11 semibold,
// tracked 1.2, in its tint; no padding, no background.
class Eyebrow : public TintedLabel {
    Q_OBJECT

public:
    Eyebrow(QString text, QColor tint, QWidget* parent = nullptr);

    static QFont textFont();
    static QSizeF size(const QString& text);
    // Draws the text at the left of bounds, centred vertically.
    static void paint(QPainter& painter, const QRectF& bounds, const QString& text, const QColor& tint);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kestro
