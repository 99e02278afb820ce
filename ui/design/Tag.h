#pragma once

#include "ui/design/TintedLabel.h"

namespace kestro {

// A compact chip: its text upper-cased in the system font at 11 semibold,
// tracked 0.4, padded 8 at the sides and 4 above and below, on a rounded
// rectangle of radius 6. Filled: white text on solid tint; otherwise tint
// text on tint at 8 % opacity. No outline; the chip hugs its text.
class Tag : public TintedLabel {
    Q_OBJECT

public:
    Tag(QString text, QColor tint, bool filled, QWidget* parent = nullptr);

    bool filled() const { return filled_; }
    void setFilled(bool filled);

    static QFont textFont();
    // The chip's natural size for a text.
    static QSizeF size(const QString& text);
    // Draws the chip into bounds.
    static void paint(QPainter& painter, const QRectF& bounds, const QString& text, const QColor& tint,
                      bool filled);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool filled_;
};

}  // namespace kestro
