#include "ui/screens/library/MarqueeOverlay.h"

#include "ui/design/Palette.h"

#include <QEvent>
#include <QPainter>

namespace kestro {

MarqueeOverlay::MarqueeOverlay(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(parent->rect());
    parent->installEventFilter(this);
    hide();
}

void MarqueeOverlay::setMarquee(const std::optional<QRectF>& rect) {
    if (rect == marquee_) {
        return;
    }
    const QRect before = marquee_ ? marquee_->toAlignedRect().adjusted(-1, -1, 1, 1) : QRect();
    marquee_ = rect;
    const QRect after = marquee_ ? marquee_->toAlignedRect().adjusted(-1, -1, 1, 1) : QRect();
    // Hidden between drags, so that it costs the grid's repaints nothing.
    if (marquee_ && isHidden()) {
        raise();
        show();
    } else if (!marquee_) {
        hide();
    }
    update(before.united(after));
}

void MarqueeOverlay::paint(QPainter& painter, const QRectF& rect) {
    painter.save();
    QColor fill = Palette::accent();
    fill.setAlphaF(0.14F);
    QColor border = Palette::accent();
    border.setAlphaF(0.75F);
    painter.fillRect(rect, fill);
    if (rect.width() >= 1 && rect.height() >= 1) {
        QPen pen(border, 1);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    painter.restore();
}

void MarqueeOverlay::paintEvent(QPaintEvent*) {
    if (marquee_) {
        QPainter painter(this);
        paint(painter, *marquee_);
    }
}

bool MarqueeOverlay::eventFilter(QObject* watched, QEvent* event) {
    // Keeps covering the content as it grows and shrinks.
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kestro
