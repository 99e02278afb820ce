#pragma once

#include "ui/design/QuilloButtonLabel.h"
#include "ui/design/Spacing.h"

#include <QColor>
#include <QEasingCurve>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <optional>

class QPainter;

namespace kestro {

// The look of Kestro's buttons: the label in headlineFont, padded 20 at the
// sides and 14 above and below, on a rounded rectangle of radius 14 whose
// fill and outline depend on the kind; while pressed the whole button is
// drawn at opacity 0.92, and the change in and out of the pressed state
// eases out over 0.12 s. The style only paints; QuilloButton is the widget.
//
// Everything here takes a press amount: 0 released, 1 pressed, and the
// values in between while the change animates.
class QuilloButtonStyle {
public:
    enum class Kind { primary, secondary, ghost, success };

    static constexpr qreal kHorizontalPadding = Spacing::s20;
    static constexpr qreal kVerticalPadding = Spacing::s14;
    static constexpr qreal kCornerRadius = 14;
    static constexpr qreal kOutlineWidth = 1;
    static constexpr qreal kPressedOpacity = 0.92;
    static constexpr int kPressAnimationMs = 120;

    explicit QuilloButtonStyle(Kind kind) : kind_(kind) {}

    Kind kind() const { return kind_; }

    // The colour of the label's texts and line icons.
    QColor foreground() const;
    // The background fill; fully transparent where the kind has none.
    QColor fill(qreal pressAmount) const;
    // The outline drawn inside the edge, for the kinds that have one.
    std::optional<QColor> outline() const;
    // The opacity of the whole button.
    static qreal opacity(qreal pressAmount);
    // The ease-out curve of the pressed-state animation.
    static QEasingCurve pressCurve();

    // The button's natural size: the padded label (the outline never adds to it).
    QSizeF size(const QuilloButtonLabel& label, const QFont& font) const;

    // Paints the whole button into bounds: fill, outline and label with
    // font for texts that have none of their own, composited as one layer
    // at the style's opacity times the caller's extra opacity (a disabled
    // look, say). Leaves the painter as it was.
    void paint(QPainter& painter, const QRectF& bounds, const QuilloButtonLabel& label, const QFont& font,
               qreal pressAmount, qreal extraOpacity = 1.0) const;

    // The button alone on a transparent image of the given logical size.
    QImage render(const QSize& size, const QuilloButtonLabel& label, const QFont& font, qreal pressAmount,
                  qreal devicePixelRatio = 1.0) const;

    friend bool operator==(const QuilloButtonStyle&, const QuilloButtonStyle&) = default;

private:
    // Fill, outline and label at full opacity.
    void paintLayer(QPainter& painter, const QRectF& bounds, const QuilloButtonLabel& label,
                    const QFont& font, qreal pressAmount) const;

    Kind kind_;
};

}  // namespace kestro
