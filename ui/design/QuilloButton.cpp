#include "ui/design/QuilloButton.h"

#include "ui/design/FocusRing.h"
#include "ui/design/Fonts.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

namespace kestro {

QuilloButton::QuilloButton(Kind kind, QuilloButtonLabel label, QWidget* parent)
    : QAbstractButton(parent), buttonStyle_(kind) {
    setFont(Fonts::headlineFont());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Tab reaches it; a click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::TabFocus);
    FocusRing::attach(*this, FocusRing::roundedRect(QuilloButtonStyle::kCornerRadius));
    pressAnimation_.setDuration(QuilloButtonStyle::kPressAnimationMs);
    pressAnimation_.setEasingCurve(QuilloButtonStyle::pressCurve());
    connect(&pressAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        pressAmount_ = value.toReal();
        update();
    });
    connect(this, &QAbstractButton::pressed, this, &QuilloButton::followPressedState);
    connect(this, &QAbstractButton::released, this, &QuilloButton::followPressedState);
    setLabel(std::move(label));
}

QuilloButton::QuilloButton(Kind kind, const QString& text, QWidget* parent)
    : QuilloButton(kind, QuilloButtonLabel(text), parent) {
}

void QuilloButton::setKind(Kind kind) {
    if (buttonStyle_.kind() == kind) {
        return;
    }
    buttonStyle_ = QuilloButtonStyle(kind);
    update();
}

void QuilloButton::setLabel(QuilloButtonLabel label) {
    label_ = std::move(label);
    setText(label_.plainText());
    updateGeometry();
    update();
}

void QuilloButton::setOpacity(qreal opacity) {
    if (opacity_ == opacity) {
        return;
    }
    opacity_ = opacity;
    update();
}

QSize QuilloButton::sizeHint() const {
    const QSizeF size = buttonStyle_.size(label_, font());
    return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

QSize QuilloButton::minimumSizeHint() const {
    return sizeHint();
}

void QuilloButton::followPressedState() {
    const qreal target = isDown() ? 1.0 : 0.0;
    if (target == pressTarget_) {
        return;
    }
    pressTarget_ = target;
    pressAnimation_.stop();
    pressAnimation_.setStartValue(pressAmount_);
    pressAnimation_.setEndValue(target);
    pressAnimation_.start();
}

void QuilloButton::paintEvent(QPaintEvent*) {
    // setDown() has no signal of its own; catch the presses that bypass
    // pressed() and released() here.
    followPressedState();
    QPainter painter(this);
    buttonStyle_.paint(painter, QRectF(rect()), label_, font(), pressAmount_, opacity_);
}

void QuilloButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
    }
    QAbstractButton::changeEvent(event);
}

}  // namespace kestro
