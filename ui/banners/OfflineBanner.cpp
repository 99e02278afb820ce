#include "ui/banners/OfflineBanner.h"

#include "ui/design/Fonts.h"
#include "ui/design/Palette.h"
#include "ui/design/TypeScale.h"
#include "ui/icons/IconPaths.h"
#include "ui/icons/LineIcon.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace kestro {

namespace {

constexpr qreal kIconStroke = 1.8;

}  // namespace

OfflineBanner::OfflineBanner(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(text());
}

QString OfflineBanner::text() {
    return QStringLiteral("You're offline. Queued downloads will resume.");
}

QFont OfflineBanner::textFont() {
    return Fonts::system(TypeScale::body, QFont::DemiBold);
}

int OfflineBanner::stripHeight() {
    const qreal content = qMax<qreal>(kIconFrame, QFontMetricsF(textFont()).height());
    return static_cast<int>(std::ceil(content)) + 2 * kVerticalPadding;
}

void OfflineBanner::paint(QPainter& painter, const QRectF& bounds) {
    painter.save();
    painter.fillRect(bounds, Palette::ink());
    const QRectF content =
        bounds.adjusted(kHorizontalPadding, kVerticalPadding, -kHorizontalPadding, -kVerticalPadding);
    const QRectF icon(content.left(), content.center().y() - kIconFrame / 2.0, kIconFrame, kIconFrame);
    LineIcon(IconPaths::offline(), kIconStroke, false).paint(painter, icon, Qt::white);
    const QRectF line = content.adjusted(kIconFrame + kSpacing, 0, 0, 0);
    const QFont font = textFont();
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QString shown =
        QFontMetricsF(font).elidedText(text(), Qt::ElideRight, qMax<qreal>(0, line.width()));
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    painter.restore();
}

QSize OfflineBanner::sizeHint() const {
    const qreal textWidth = QFontMetricsF(textFont()).horizontalAdvance(text());
    return {static_cast<int>(std::ceil(2 * kHorizontalPadding + kIconFrame + kSpacing + textWidth)),
            stripHeight()};
}

QSize OfflineBanner::minimumSizeHint() const {
    return {2 * kHorizontalPadding + kIconFrame, stripHeight()};
}

void OfflineBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, QRectF(rect()));
}

}  // namespace kestro
