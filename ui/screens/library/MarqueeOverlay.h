#pragma once

#include <QRectF>
#include <QWidget>
#include <optional>

namespace kestro {

// The selection rectangle of a marquee drag, drawn over the library's
// scrolling content: accent at 14 % opacity with a 1-wide accent border at
// 75 % inside its edge. It covers its parent while a marquee shows and lets
// every mouse event through to what lies below.
class MarqueeOverlay : public QWidget {
    Q_OBJECT

public:
    explicit MarqueeOverlay(QWidget* parent);

    // In the parent's coordinates; none hides the rectangle.
    void setMarquee(const std::optional<QRectF>& rect);
    const std::optional<QRectF>& marquee() const { return marquee_; }

    // Draws a marquee rectangle. Leaves the painter as it was.
    static void paint(QPainter& painter, const QRectF& rect);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<QRectF> marquee_;
};

}  // namespace kestro
