#pragma once

#include "ui/design/QuilloButtonLabel.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <optional>

namespace kestro {

// A button without decoration whose label, a row of line icons and texts,
// sits on a capsule: padded by the given amounts, filled, and optionally
// outlined by a 1-wide line drawn inside its edge. The label is drawn in one
// colour; the whole button is dimmed while held down. It hugs its label.
class CapsuleLabelButton : public QAbstractButton {
    Q_OBJECT

public:
    struct Look {
        QColor fill;
        QColor foreground;
        std::optional<QColor> outline;
    };

    // Texts of the label without a font of their own are drawn in `font`.
    // The button's text (for accessibility) is the label's texts.
    CapsuleLabelButton(QuilloButtonLabel label, const QFont& font, qreal horizontalPadding,
                       qreal verticalPadding, Look look, QWidget* parent = nullptr);

    const QuilloButtonLabel& label() const { return label_; }
    const Look& look() const { return look_; }

    // Draws the button into bounds. Leaves the painter as it was.
    static void paint(QPainter& painter, const QRectF& bounds, const QuilloButtonLabel& label,
                      const QFont& font, const Look& look);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QuilloButtonLabel label_;
    qreal horizontalPadding_;
    qreal verticalPadding_;
    Look look_;
};

}  // namespace kestro
