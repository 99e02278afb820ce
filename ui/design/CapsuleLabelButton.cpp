#include "ui/design/CapsuleLabelButton.h"

#include "ui/design/FocusRing.h"
#include "ui/design/PlainButton.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace kestro {

CapsuleLabelButton::CapsuleLabelButton(QuilloButtonLabel label, const QFont& font, qreal horizontalPadding,
                                       qreal verticalPadding, Look look, QWidget* parent)
    : QAbstractButton(parent),
      label_(std::move(label)),
      horizontalPadding_(horizontalPadding),
      verticalPadding_(verticalPadding),
      look_(look) {
    setFont(font);
    setText(label_.plainText());
    setFocusPolicy(Qt::TabFocus);
    FocusRing::attach(*this, FocusRing::capsule());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CapsuleLabelButton::paint(QPainter& painter, const QRectF& bounds, const QuilloButtonLabel& label,
                               const QFont& font, const Look& look) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const qreal radius = bounds.height() / 2;
    QPainterPath capsule;
    capsule.addRoundedRect(bounds, radius, radius);
    painter.fillPath(capsule, look.fill);
    if (look.outline) {
        // Inside the edge: the line's centre is inset by half its width.
        painter.setPen(QPen(*look.outline, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    }
    label.paint(painter, bounds, font, look.foreground);
    painter.restore();
}

QSize CapsuleLabelButton::sizeHint() const {
    const QSizeF natural = label_.size(font());
    return {static_cast<int>(std::ceil(natural.width() + 2 * horizontalPadding_)),
            static_cast<int>(std::ceil(natural.height() + 2 * verticalPadding_))};
}

QSize CapsuleLabelButton::minimumSizeHint() const {
    return sizeHint();
}

void CapsuleLabelButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (isDown()) {
        painter.setOpacity(PlainButton::kPressedOpacity);
    }
    paint(painter, QRectF(rect()), label_, font(), look_);
}

}  // namespace kestro
