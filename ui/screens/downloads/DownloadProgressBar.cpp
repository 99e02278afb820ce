#include "ui/screens/downloads/DownloadProgressBar.h"

#include "ui/design/Easing.h"
#include "ui/design/Palette.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace kestro {

DownloadProgressBar::DownloadProgressBar(std::optional<double> fraction, QWidget* parent)
    : QWidget(parent), fraction_(fraction), shown_(amount(fraction)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kHeight);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    motion_.setDuration(kMotionMs);
    motion_.setEasingCurve(Easing::easeOut());
    connect(&motion_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        shown_ = value.toReal();
        update();
    });
}

void DownloadProgressBar::setFraction(std::optional<double> fraction) {
    if (fraction_ == fraction) {
        return;
    }
    fraction_ = fraction;
    const qreal target = amount(fraction);
    if (motion_.state() == QAbstractAnimation::Running && motion_.endValue().toReal() == target) {
        return;
    }
    motion_.stop();
    if (target == shown_) {
        return;
    }
    motion_.setStartValue(shown_);
    motion_.setEndValue(target);
    motion_.start();
}

qreal DownloadProgressBar::amount(std::optional<double> fraction) {
    if (!fraction || !std::isfinite(*fraction)) {
        return 0;
    }
    return std::clamp(*fraction, 0.0, 1.0);
}

qreal DownloadProgressBar::fillWidth(qreal amount, qreal width) {
    return std::max(width * amount, kMinimumFill);
}

void DownloadProgressBar::paint(QPainter& painter, const QRectF& bounds, qreal amount,
                                Qt::LayoutDirection direction) {
    if (bounds.isEmpty()) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const qreal radius = bounds.height() / 2;
    QPainterPath band;
    band.addRoundedRect(bounds, radius, radius);
    painter.setClipPath(band, Qt::IntersectClip);
    painter.fillRect(bounds, Palette::surfaceSunken());
    const qreal fill = fillWidth(amount, bounds.width());
    const qreal left = direction == Qt::RightToLeft ? bounds.right() - fill : bounds.left();
    painter.fillRect(QRectF(left, bounds.top(), fill, bounds.height()), Palette::ink());
    painter.restore();
}

QSize DownloadProgressBar::sizeHint() const {
    return {0, kHeight};
}

QSize DownloadProgressBar::minimumSizeHint() const {
    return {0, kHeight};
}

void DownloadProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Palette::surface());
    paint(painter, QRectF(rect()), shown_, layoutDirection());
}

}  // namespace kestro
