#include "ui/design/CapsuleButton.h"

#include "ui/design/FocusRing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace kestro {

namespace {

// A plain button dims its label while held down.
constexpr qreal kPressedOpacity = 0.75;

}  // namespace

CapsuleButton::CapsuleButton(const QString& text, const QFont& font, qreal horizontalPadding,
                             qreal verticalPadding, Look look, QWidget* parent)
    : QAbstractButton(parent),
      horizontalPadding_(horizontalPadding),
      verticalPadding_(verticalPadding),
      look_(look) {
    setText(text);
    setFont(font);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Tab reaches it; a click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::TabFocus);
    FocusRing::attach(*this, FocusRing::capsule());
}

void CapsuleButton::setLook(const Look& look) {
    if (look_ == look) {
        return;
    }
    look_ = look;
    update();
}

QSize CapsuleButton::sizeHint() const {
    const QFontMetricsF metrics(font());
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text()) + 2 * horizontalPadding_)),
            static_cast<int>(std::ceil(metrics.height() + 2 * verticalPadding_))};
}

QSize CapsuleButton::minimumSizeHint() const {
    return sizeHint();
}

void CapsuleButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (isDown()) {
        painter.setOpacity(kPressedOpacity);
    }
    const QRectF bounds(rect());
    const qreal radius = bounds.height() / 2;
    QPainterPath capsule;
    capsule.addRoundedRect(bounds, radius, radius);
    painter.fillPath(capsule, look_.fill);
    if (look_.outline) {
        painter.setPen(QPen(*look_.outline, 1));
        painter.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    }
    painter.setFont(font());
    painter.setPen(look_.text);
    painter.drawText(bounds, Qt::AlignCenter | Qt::TextSingleLine, text());
}

}  // namespace kestro
