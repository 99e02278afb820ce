#include "ui/banners/StartedBanner.h"

#include "ui/banners/BannerCard.h"
#include "ui/design/DropShadow.h"
#include "ui/design/FocusRing.h"
#include "ui/design/Fonts.h"
#include "ui/design/Palette.h"
#include "ui/design/SpinnerGlyph.h"
#include "ui/design/TypeScale.h"
#include "ui/icons/IconPaths.h"
#include "ui/icons/LineIcon.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kestro {

namespace {

constexpr qreal kArrowStroke = 2.2;

qreal columnHeight() {
    return QFontMetricsF(StartedBanner::headingFont()).height() + StartedBanner::kColumnSpacing +
           QFontMetricsF(StartedBanner::labelFont()).height();
}

qreal trailingWidth() {
    return QFontMetricsF(StartedBanner::actionFont()).horizontalAdvance(StartedBanner::actionText()) +
           StartedBanner::kTrailingSpacing + StartedBanner::kArrowFrame;
}

}  // namespace

StartedBanner::StartedBanner(QString label, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), label_(std::move(label)), onTap_(std::move(onTap)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A click must not take the keyboard focus from the screen below.
    setFocusPolicy(Qt::TabFocus);
    FocusRing::attach(*this, [](const QWidget& target) {
        return BannerCard::shadow().outline(static_cast<const StartedBanner&>(target).cardRect());
    });
    setText(heading() + QStringLiteral(": ") + label_);
    spin_.setStartValue(0.0);
    spin_.setEndValue(1.0);
    spin_.setDuration(SpinnerGlyph::kPeriodMs);
    spin_.setLoopCount(-1);
    connect(&spin_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        // The spokes step round: redraw only when the brightest one moves on.
        const qreal stepped = std::floor(value.toReal() * SpinnerGlyph::kSpokes) / SpinnerGlyph::kSpokes;
        if (stepped != spinnerPhase_) {
            spinnerPhase_ = stepped;
            update();
        }
    });
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (onTap_) {
            onTap_();
        }
    });
}

void StartedBanner::setLabel(const QString& label) {
    if (label_ == label) {
        return;
    }
    label_ = label;
    setText(heading() + QStringLiteral(": ") + label_);
    update();
}

QString StartedBanner::heading() {
    return QStringLiteral("Download started");
}

QString StartedBanner::actionText() {
    return QStringLiteral("View queue");
}

QFont StartedBanner::headingFont() {
    return Fonts::system(TypeScale::body, QFont::DemiBold);
}

QFont StartedBanner::labelFont() {
    return Fonts::system(TypeScale::footnote);
}

QFont StartedBanner::actionFont() {
    return Fonts::system(TypeScale::footnote, QFont::DemiBold);
}

int StartedBanner::cardHeight() {
    const qreal tallest = std::max(
        {columnHeight(), qreal(kSpinnerSize), QFontMetricsF(actionFont()).height(), qreal(kArrowFrame)});
    return static_cast<int>(std::ceil(tallest)) + 2 * kVerticalPadding;
}

QRectF StartedBanner::cardRect() const {
    return QRectF(rect()).marginsRemoved(BannerCard::shadowMargins().toMarginsF());
}

QRectF StartedBanner::spinnerFrame(const QRectF& card) {
    const qreal side = kSpinnerSize;
    return {card.left() + kHorizontalPadding, card.center().y() - side / 2, side, side};
}

QRectF StartedBanner::columnRect(const QRectF& card) {
    const qreal left = spinnerFrame(card).right() + kSpacing;
    const qreal right = card.right() - kHorizontalPadding - trailingWidth() - kSpacing;
    const qreal height = columnHeight();
    return {left, card.center().y() - height / 2, qMax<qreal>(0, right - left), height};
}

void StartedBanner::paint(QPainter& painter, const QRectF& card, const QString& label, qreal spinnerPhase) {
    BannerCard::paint(painter, card);
    SpinnerGlyph::paint(painter, spinnerFrame(card), Palette::accent(), spinnerPhase);
    painter.save();
    const QRectF column = columnRect(card);
    const QFontMetricsF headingMetrics(headingFont());
    const QFontMetricsF labelMetrics(labelFont());
    const auto line = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    painter.setFont(headingFont());
    painter.setPen(Palette::ink());
    painter.drawText(QRectF(column.left(), column.top(), column.width(), headingMetrics.height()), line,
                     headingMetrics.elidedText(heading(), Qt::ElideRight, column.width()));
    painter.setFont(labelFont());
    painter.setPen(Palette::inkSecondary());
    const qreal labelTop = column.top() + headingMetrics.height() + kColumnSpacing;
    painter.drawText(QRectF(column.left(), labelTop, column.width(), labelMetrics.height()), line,
                     labelMetrics.elidedText(label, Qt::ElideRight, column.width()));

    // "View queue" and the arrow, against the card's trailing padding.
    const qreal right = card.right() - kHorizontalPadding;
    const QRectF arrow(right - kArrowFrame, card.center().y() - kArrowFrame / 2.0, kArrowFrame, kArrowFrame);
    LineIcon(IconPaths::arrowRight(), kArrowStroke, false).paint(painter, arrow, Palette::accent());
    const QFontMetricsF actionMetrics(actionFont());
    const qreal actionWidth = actionMetrics.horizontalAdvance(actionText());
    painter.setFont(actionFont());
    painter.setPen(Palette::accent());
    painter.drawText(
        QRectF(arrow.left() - kTrailingSpacing - actionWidth, card.top(), actionWidth, card.height()),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, actionText());
    painter.restore();
}

QSize StartedBanner::sizeHint() const {
    const QMargins room = BannerCard::shadowMargins();
    return {BannerCard::kMinimumWidth + room.left() + room.right(),
            cardHeight() + room.top() + room.bottom()};
}

QSize StartedBanner::minimumSizeHint() const {
    return sizeHint();
}

void StartedBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, cardRect(), label_, spinnerPhase_);
}

void StartedBanner::showEvent(QShowEvent* event) {
    QAbstractButton::showEvent(event);
    spin_.start();
}

void StartedBanner::hideEvent(QHideEvent* event) {
    spin_.stop();
    QAbstractButton::hideEvent(event);
}

bool StartedBanner::hitButton(const QPoint& position) const {
    return cardRect().contains(position);
}

}  // namespace kestro
