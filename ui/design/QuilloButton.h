#pragma once

#include "ui/design/QuilloButtonLabel.h"
#include "ui/design/QuilloButtonStyle.h"

#include <QAbstractButton>
#include <QVariantAnimation>

namespace kestro {

// A push button drawn by QuilloButtonStyle. Its texts default to
// headlineFont (setFont changes that); it hugs its padded label. Pressing
// and releasing fade the style's pressed look in and out. Enabled state,
// shortcut and action stay the caller's, as does any dimming: setOpacity
// multiplies the style's own opacity (the style draws a disabled button
// like any other). It takes focus by Tab only, and shows the focus ring then.
class QuilloButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)

public:
    using Kind = QuilloButtonStyle::Kind;

    QuilloButton(Kind kind, QuilloButtonLabel label, QWidget* parent = nullptr);
    QuilloButton(Kind kind, const QString& text, QWidget* parent = nullptr);

    Kind kind() const { return buttonStyle_.kind(); }
    // Takes effect at the next redraw, without an animation of its own.
    void setKind(Kind kind);

    const QuilloButtonLabel& label() const { return label_; }
    // Also sets the button's text (for accessibility) to the label's texts.
    void setLabel(QuilloButtonLabel label);

    qreal opacity() const { return opacity_; }
    void setOpacity(qreal opacity);

    // How far the pressed look has come in: 0 released, 1 pressed.
    qreal pressAmount() const { return pressAmount_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Animates the pressed look toward isDown().
    void followPressedState();

    QuilloButtonStyle buttonStyle_;
    QuilloButtonLabel label_;
    qreal opacity_ = 1.0;
    qreal pressAmount_ = 0.0;
    qreal pressTarget_ = 0.0;
    QVariantAnimation pressAnimation_;
};

}  // namespace kestro
