#pragma once

#include <QPainterPath>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace kestro {

// The keyboard focus ring: a 2-wide accent outline just outside a widget's
// shape, shown while the widget holds focus that came from Tab or Backtab
// pressed by the user. A click, or the focus moved on by a program or by a
// widget going away, shows none. The ring is a widget of
// its own, laid over the target's parent and transparent to the mouse, so it
// can draw outside the target's bounds.
//
// A focused button also takes Return and Enter as Space (click), ahead of any
// shortcut on those keys.
class FocusRing : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal kWidth = 2;

    // The target's shape in its own coordinates.
    using Shape = std::function<QPainterPath(const QWidget& target)>;

    // A rounded rectangle filling the target, of the given corner radius.
    static Shape roundedRect(qreal radius);
    // A capsule filling the target: corners of half its height.
    static Shape capsule();

    // Gives target a ring; the ring lives as long as the target does.
    static FocusRing* attach(QWidget& target, Shape shape);
    // The ring attached to target, if any.
    static FocusRing* of(const QWidget& target);

    // Whether focus given for this reason shows the ring (when the user is
    // moving with Tab).
    static bool showsFor(Qt::FocusReason reason);
    // The band kWidth wide that surrounds shape on the outside.
    static QPainterPath band(const QPainterPath& shape);

    QWidget* target() const { return target_; }
    // True while the ring shows around its target.
    bool isShowing() const { return showing_; }
    void setShape(Shape shape);
    // Draws the ring again: call when the shape changed without the target
    // moving or changing its size.
    void refresh();
    // Shows the ring now if the target holds the focus, however it came,
    // until the focus leaves: for a widget whose keys move what its ring
    // marks, on the first such key.
    void showWhileFocused();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    FocusRing(QWidget& target, Shape shape);

    void showRing();
    void hideRing();
    void place();

    QPointer<QWidget> target_;
    Shape shape_;
    bool showing_ = false;
};

}  // namespace kestro
