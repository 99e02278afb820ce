#pragma once

#include <QProxyStyle>

namespace kestro {

// Scroll bars in Kestro's own look, over whatever style the window has: a
// slim rounded thumb in muted ink and no arrow buttons; the trough shows only
// while the pointer is over the bar. Dragging the thumb, clicking the trough
// and the wheel work as in every scroll bar.
class SlimScrollBarStyle : public QProxyStyle {
    Q_OBJECT

public:
    // The bar's thickness and the thumb's inset from its edges.
    static constexpr int kExtent = 10;
    static constexpr int kThumbInset = 2;
    static constexpr int kMinimumThumbLength = 32;

    // Takes ownership of `base` (the application's style when null).
    explicit SlimScrollBarStyle(QStyle* base = nullptr);

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returned = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};

}  // namespace kestro
