#include "ui/design/SlimScrollBarStyle.h"

#include "ui/design/Palette.h"

#include <QPainter>
#include <QStyleOptionSlider>
#include <algorithm>

namespace kestro {

namespace {

// The thumb's span along the bar, `length` long, for the slider's range,
// page step and value. The whole bar is its groove: there are no arrows.
QRect thumbRect(const QStyleOptionSlider& bar) {
    const QRect groove = bar.rect;
    const bool horizontal = bar.orientation == Qt::Horizontal;
    const int length = horizontal ? groove.width() : groove.height();
    const qint64 range = qint64(bar.maximum) - bar.minimum;
    int thumb = length;
    if (range > 0) {
        const qint64 page = std::max(bar.pageStep, 1);
        thumb = static_cast<int>(qint64(length) * page / (range + page));
        thumb = std::clamp(thumb, std::min(SlimScrollBarStyle::kMinimumThumbLength, length), length);
    }
    const int start = QStyle::sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition,
                                                      length - thumb, bar.upsideDown);
    return horizontal ? QRect(groove.left() + start, groove.top(), thumb, groove.height())
                      : QRect(groove.left(), groove.top() + start, groove.width(), thumb);
}

}  // namespace

SlimScrollBarStyle::SlimScrollBarStyle(QStyle* base) : QProxyStyle(base) {
}

int SlimScrollBarStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                    const QWidget* widget) const {
    switch (metric) {
        case PM_ScrollBarExtent:
            return kExtent;
        case PM_ScrollBarSliderMin:
            return kMinimumThumbLength;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int SlimScrollBarStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                  QStyleHintReturn* returned) const {
    if (hint == SH_ScrollBar_Transient) {
        return 0;
    }
    return QProxyStyle::styleHint(hint, option, widget, returned);
}

QRect SlimScrollBarStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                         SubControl part, const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || bar == nullptr) {
        return QProxyStyle::subControlRect(control, option, part, widget);
    }
    const QRect thumb = thumbRect(*bar);
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const QRect& whole = bar->rect;
    switch (part) {
        case SC_ScrollBarGroove:
            return whole;
        case SC_ScrollBarSlider:
            return thumb;
        case SC_ScrollBarSubPage:
            return horizontal ? QRect(whole.topLeft(), QPoint(thumb.left() - 1, whole.bottom()))
                              : QRect(whole.topLeft(), QPoint(whole.right(), thumb.top() - 1));
        case SC_ScrollBarAddPage:
            return horizontal ? QRect(QPoint(thumb.right() + 1, whole.top()), whole.bottomRight())
                              : QRect(QPoint(whole.left(), thumb.bottom() + 1), whole.bottomRight());
        default:
            // No arrow buttons, and nothing at the ends.
            return {};
    }
}

void SlimScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                            QPainter* painter, const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || bar == nullptr) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    const qreal radius = (kExtent - 2 * kThumbInset) / 2.0;
    const QRectF inset = QRectF(bar->rect).adjusted(kThumbInset, kThumbInset, -kThumbInset, -kThumbInset);
    if (bar->state & State_MouseOver) {
        painter->setBrush(Palette::hairline());
        painter->drawRoundedRect(QRectF(bar->rect), kExtent / 2.0, kExtent / 2.0);
    }
    if (bar->maximum > bar->minimum) {
        const QRectF thumb = QRectF(subControlRect(control, option, SC_ScrollBarSlider, widget)) & inset;
        const bool dragged = (bar->activeSubControls & SC_ScrollBarSlider) && (bar->state & State_Sunken);
        painter->setBrush(dragged ? Palette::inkSecondary() : Palette::inkMuted());
        painter->drawRoundedRect(thumb, radius, radius);
    }
    painter->restore();
}

}  // namespace kestro
