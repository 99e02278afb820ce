#include "ui/StartedDownloadBannerMac.h"

#include "ui/BannerCard.h"
#include "ui/Fonts.h"
#include "ui/LineIcon.h"
#include "ui/Palette.h"
#include "ui/SpinnerGlyph.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kestro {

namespace {

constexpr qreal kArrowStroke = 2.2;

qreal columnHeight() {
    return QFontMetricsF(StartedDownloadBannerMac::headingFont()).height() +
           StartedDownloadBannerMac::kColumnSpacing +
           QFontMetricsF(StartedDownloadBannerMac::labelFont()).height();
}

qreal trailingWidth() {
    return QFontMetricsF(StartedDownloadBannerMac::actionFont())
               .horizontalAdvance(StartedDownloadBannerMac::actionText()) +
           StartedDownloadBannerMac::kTrailingSpacing + StartedDownloadBannerMac::kArrowFrame;
}

}  // namespace

StartedDownloadBannerMac::StartedDownloadBannerMac(QString label, std::function<void()> onTap,
                                                   QWidget* parent)
    : QAbstractButton(parent), label_(std::move(label)), onTap_(std::move(onTap)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A click must not take the keyboard focus from the screen below.
    setFocusPolicy(Qt::TabFocus);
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

void StartedDownloadBannerMac::setLabel(const QString& label) {
    if (label_ == label) {
        return;
    }
    label_ = label;
    setText(heading() + QStringLiteral(": ") + label_);
    update();
}

QString StartedDownloadBannerMac::heading() {
    return QStringLiteral("Download started");
}

QString StartedDownloadBannerMac::actionText() {
    return QStringLiteral("View queue");
}

QFont StartedDownloadBannerMac::headingFont() {
    return Fonts::system(13, QFont::DemiBold);
}

QFont StartedDownloadBannerMac::labelFont() {
    return Fonts::system(12);
}

QFont StartedDownloadBannerMac::actionFont() {
    return Fonts::system(12, QFont::DemiBold);
}

int StartedDownloadBannerMac::cardHeight() {
    const qreal tallest = std::max(
        {columnHeight(), qreal(kSpinnerSize), QFontMetricsF(actionFont()).height(), qreal(kArrowFrame)});
    return static_cast<int>(std::ceil(tallest)) + 2 * kVerticalPadding;
}

QRectF StartedDownloadBannerMac::cardRect() const {
    return QRectF(rect()).marginsRemoved(BannerCard::shadowMargins().toMarginsF());
}

QRectF StartedDownloadBannerMac::spinnerFrame(const QRectF& card) {
    const qreal side = kSpinnerSize;
    return {card.left() + kHorizontalPadding, card.center().y() - side / 2, side, side};
}

QRectF StartedDownloadBannerMac::columnRect(const QRectF& card) {
    const qreal left = spinnerFrame(card).right() + kSpacing;
    const qreal right = card.right() - kHorizontalPadding - trailingWidth() - kSpacing;
    const qreal height = columnHeight();
    return {left, card.center().y() - height / 2, qMax<qreal>(0, right - left), height};
}

void StartedDownloadBannerMac::paint(QPainter& painter, const QRectF& card, const QString& label,
                                     qreal spinnerPhase) {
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
    LineIcon(LineIcon::arrowRight(), kArrowStroke, false).paint(painter, arrow, Palette::accent());
    const QFontMetricsF actionMetrics(actionFont());
    const qreal actionWidth = actionMetrics.horizontalAdvance(actionText());
    painter.setFont(actionFont());
    painter.setPen(Palette::accent());
    painter.drawText(
        QRectF(arrow.left() - kTrailingSpacing - actionWidth, card.top(), actionWidth, card.height()),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, actionText());
    painter.restore();
}

QSize StartedDownloadBannerMac::sizeHint() const {
    const QMargins room = BannerCard::shadowMargins();
    return {BannerCard::kMinimumWidth + room.left() + room.right(),
            cardHeight() + room.top() + room.bottom()};
}

QSize StartedDownloadBannerMac::minimumSizeHint() const {
    return sizeHint();
}

void StartedDownloadBannerMac::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, cardRect(), label_, spinnerPhase_);
}

void StartedDownloadBannerMac::showEvent(QShowEvent* event) {
    QAbstractButton::showEvent(event);
    spin_.start();
}

void StartedDownloadBannerMac::hideEvent(QHideEvent* event) {
    spin_.stop();
    QAbstractButton::hideEvent(event);
}

bool StartedDownloadBannerMac::hitButton(const QPoint& position) const {
    return cardRect().contains(position);
}

}  // namespace kestro
