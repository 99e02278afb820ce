#include "ui/window/SidebarRow.h"

#include "ui/design/Fonts.h"
#include "ui/design/Palette.h"
#include "ui/design/Spacing.h"
#include "ui/design/TypeScale.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace kestro {

namespace {

constexpr qreal kPadding = Spacing::s8;
constexpr qreal kIconSize = 18;
constexpr qreal kIconSpacing = Spacing::s8;
constexpr qreal kBadgeHorizontalPadding = Spacing::s6;
constexpr qreal kBadgeVerticalPadding = Spacing::s2;

const QFont& titleFont() {
    static const QFont font = Fonts::system(TypeScale::body);
    return font;
}

const QFont& badgeFont() {
    static const QFont font = Fonts::system(TypeScale::caption, QFont::Bold);
    return font;
}

QColor withAlpha(QColor color, qreal alpha) {
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

}  // namespace

SidebarRow::SidebarRow(LineIcon icon, const QString& title, QWidget* parent)
    : QAbstractButton(parent), icon_(std::move(icon)) {
    setText(title);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SidebarRow::setSelected(bool selected) {
    if (selected_ == selected) {
        return;
    }
    selected_ = selected;
    update();
}

void SidebarRow::setBadge(std::optional<int> count) {
    if (badge_ == count) {
        return;
    }
    badge_ = count;
    update();
}

QString SidebarRow::badgeText() const {
    return badge_ ? QString::number(*badge_) : QString();
}

QRectF SidebarRow::badgeRect() const {
    if (!badge_) {
        return {};
    }
    const QFontMetricsF metrics(badgeFont());
    const qreal badgeHeight = metrics.height() + 2 * kBadgeVerticalPadding;
    const qreal badgeWidth = metrics.horizontalAdvance(badgeText()) + 2 * kBadgeHorizontalPadding;
    return {width() - kPadding - badgeWidth, (height() - badgeHeight) / 2, badgeWidth, badgeHeight};
}

QSize SidebarRow::sizeHint() const {
    const QFontMetricsF metrics(titleFont());
    const qreal badgeWidth = badge_ ? badgeRect().width() + kIconSpacing : 0;
    return {qCeil(2 * kPadding + kIconSize + kIconSpacing + metrics.horizontalAdvance(text()) + badgeWidth),
            kHeight};
}

QSize SidebarRow::minimumSizeHint() const {
    return {qCeil(2 * kPadding + kIconSize), kHeight};
}

void SidebarRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF bounds(rect());

    if (selected_ || underMouse()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(selected_ ? withAlpha(Palette::accent(), 0.14) : withAlpha(Palette::ink(), 0.05));
        painter.drawRoundedRect(bounds, SidebarRow::kHighlightRadius, SidebarRow::kHighlightRadius);
    }

    const QRectF iconFrame(kPadding, (bounds.height() - kIconSize) / 2, kIconSize, kIconSize);
    icon_.paint(painter, iconFrame, Palette::accent());

    const QRectF badge = badgeRect();
    const qreal titleLeft = iconFrame.right() + kIconSpacing;
    const qreal titleRight = badge.isEmpty() ? bounds.width() - kPadding : badge.left() - kIconSpacing;
    painter.setFont(titleFont());
    painter.setPen(Palette::ink());
    const QFontMetricsF metrics(titleFont());
    const QRectF titleFrame(titleLeft, 0, qMax<qreal>(0, titleRight - titleLeft), bounds.height());
    painter.drawText(titleFrame, Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(text(), Qt::ElideRight, titleFrame.width()));

    if (!badge.isEmpty()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::accent());
        painter.drawRoundedRect(badge, badge.height() / 2, badge.height() / 2);
        painter.setFont(badgeFont());
        painter.setPen(Palette::onAccent());
        painter.drawText(badge, Qt::AlignCenter, badgeText());
    }
}

}  // namespace kestro
