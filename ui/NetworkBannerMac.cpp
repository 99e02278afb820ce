#include "ui/NetworkBannerMac.h"

#include "ui/Fonts.h"
#include "ui/LineIcon.h"
#include "ui/Palette.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace kestro {

namespace {

constexpr qreal kIconStroke = 1.8;

}  // namespace

NetworkBannerMac::NetworkBannerMac(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(text());
}

QString NetworkBannerMac::text() {
    return QStringLiteral("You're offline. Queued downloads will resume.");
}

QFont NetworkBannerMac::textFont() {
    return Fonts::system(13, QFont::DemiBold);
}

QPainterPath NetworkBannerMac::globeSlash() {
    QPainterPath path;
    path.addEllipse(QPointF(12, 12), 8, 8);
    path.addEllipse(QPointF(12, 12), 3.5, 8);
    path.moveTo(4, 12);
    path.lineTo(20, 12);
    path.moveTo(3.5, 3.5);
    path.lineTo(20.5, 20.5);
    return path;
}

int NetworkBannerMac::stripHeight() {
    const qreal content = qMax<qreal>(kIconFrame, QFontMetricsF(textFont()).height());
    return static_cast<int>(std::ceil(content)) + 2 * kVerticalPadding;
}

void NetworkBannerMac::paint(QPainter& painter, const QRectF& bounds) {
    painter.save();
    painter.fillRect(bounds, Palette::ink());
    const QRectF content =
        bounds.adjusted(kHorizontalPadding, kVerticalPadding, -kHorizontalPadding, -kVerticalPadding);
    const QRectF icon(content.left(), content.center().y() - kIconFrame / 2.0, kIconFrame, kIconFrame);
    LineIcon(globeSlash(), kIconStroke, false).paint(painter, icon, Qt::white);
    const QRectF line = content.adjusted(kIconFrame + kSpacing, 0, 0, 0);
    const QFont font = textFont();
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QString shown =
        QFontMetricsF(font).elidedText(text(), Qt::ElideRight, qMax<qreal>(0, line.width()));
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    painter.restore();
}

QSize NetworkBannerMac::sizeHint() const {
    const qreal textWidth = QFontMetricsF(textFont()).horizontalAdvance(text());
    return {static_cast<int>(std::ceil(2 * kHorizontalPadding + kIconFrame + kSpacing + textWidth)),
            stripHeight()};
}

QSize NetworkBannerMac::minimumSizeHint() const {
    return {2 * kHorizontalPadding + kIconFrame, stripHeight()};
}

void NetworkBannerMac::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, QRectF(rect()));
}

}  // namespace kestro
