#include "ui/screens/home/WorkingVerbLabel.h"

#include "ui/design/Easing.h"
#include "ui/design/Fonts.h"
#include "ui/design/Palette.h"
#include "ui/design/Spacing.h"
#include "ui/design/TypeScale.h"
#include "ui/screens/home/WorkingVerbs.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kestro {

namespace {

constexpr qreal kTrailingPadding = Spacing::s4;

}  // namespace

WorkingVerbLabel::WorkingVerbLabel(QWidget* parent) : QWidget(parent) {
    setFont(Fonts::system(TypeScale::body, QFont::DemiBold));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    fade_.setStartValue(0.0);
    fade_.setEndValue(1.0);
    fade_.setDuration(WorkingVerbs::kCrossFadeMs);
    fade_.setEasingCurve(Easing::easeInOut());
    connect(&fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        progress_ = value.toReal();
        update();
    });
    connect(&fade_, &QVariantAnimation::finished, this, [this] {
        progress_ = 1;
        updateGeometry();
        update();
    });
    setAccessibleName(text());
}

QString WorkingVerbLabel::text() const {
    return WorkingVerbs::text(index_);
}

void WorkingVerbLabel::setIndex(int index, bool animated) {
    if (index == index_) {
        return;
    }
    previousIndex_ = index_;
    index_ = index;
    fade_.stop();
    progress_ = animated ? 0 : 1;
    if (animated) {
        fade_.start();
    }
    setAccessibleName(text());
    updateGeometry();
    update();
}

QSize WorkingVerbLabel::sizeHint() const {
    const QFontMetricsF metrics(font());
    qreal width = metrics.horizontalAdvance(WorkingVerbs::text(index_));
    if (progress_ < 1) {
        width = std::max(width, metrics.horizontalAdvance(WorkingVerbs::text(previousIndex_)));
    }
    return {static_cast<int>(std::ceil(width + kTrailingPadding)),
            static_cast<int>(std::ceil(metrics.height()))};
}

QSize WorkingVerbLabel::minimumSizeHint() const {
    return sizeHint();
}

void WorkingVerbLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font());
    painter.setPen(Palette::inkMuted());
    const QRectF box = QRectF(rect()).adjusted(0, 0, -kTrailingPadding, 0);
    // Trailing-aligned, next to the Save button, like the text it replaces.
    const int alignment = Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine;
    if (progress_ < 1) {
        painter.setOpacity(1 - progress_);
        painter.drawText(box, alignment, WorkingVerbs::text(previousIndex_));
    }
    painter.setOpacity(progress_);
    painter.drawText(box, alignment, WorkingVerbs::text(index_));
}

}  // namespace kestro
