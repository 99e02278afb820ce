#pragma once

#include <QAbstractButton>
#include <functional>

class QPainter;

namespace kestro {

// A button without chrome: it shows what its painter draws into its bounds
// and nothing else, dimmed while it is held down. Its size is the caller's.
// It takes focus by Tab only; its focus ring follows a capsule filling its
// bounds unless the caller gives another shape (FocusRing::attach).
class PlainButton : public QAbstractButton {
    Q_OBJECT

public:
    using Painter = std::function<void(QPainter& painter, const QRectF& bounds)>;

    // Opacity of the drawing while the button is down.
    static constexpr qreal kPressedOpacity = 0.7;

    PlainButton(const QSize& size, Painter paint, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Painter paint_;
    QSize size_;
};

}  // namespace kestro
