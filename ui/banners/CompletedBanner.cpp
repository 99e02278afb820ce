#include "ui/banners/CompletedBanner.h"

#include "store/ShownText.h"
#include "ui/banners/BannerCard.h"
#include "ui/design/Fonts.h"
#include "ui/design/Palette.h"
#include "ui/design/PlainButton.h"
#include "ui/design/TypeScale.h"
#include "ui/icons/IconPaths.h"
#include "ui/icons/LineIcon.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kestro {

namespace {

constexpr qreal kCheckStroke = 2.6;
constexpr qreal kDismissStroke = 1.8;

qreal columnHeight() {
    return QFontMetricsF(CompletedBanner::headingFont()).height() + CompletedBanner::kColumnSpacing +
           QFontMetricsF(CompletedBanner::titleFont()).height();
}

}  // namespace

CompletedBanner::CompletedBanner(CompletedBannerInfo info, std::function<void()> onOpen,
                                 std::function<void()> onDismiss, QWidget* parent)
    : QWidget(parent),
      info_(std::move(info)),
      openButton_(new PlainButton(openButtonSize(), &CompletedBanner::paintOpen, this)),
      dismissButton_(
          new PlainButton(QSize(kDismissSize, kDismissSize), &CompletedBanner::paintDismiss, this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(heading());
    setAccessibleDescription(shownText(info_.title));
    openButton_->setObjectName(QStringLiteral("open"));
    openButton_->setText(openText());
    dismissButton_->setObjectName(QStringLiteral("dismiss"));
    dismissButton_->setAccessibleName(QStringLiteral("Dismiss"));
    connect(openButton_, &QAbstractButton::clicked, this, [onOpen = std::move(onOpen)] {
        if (onOpen) {
            onOpen();
        }
    });
    connect(dismissButton_, &QAbstractButton::clicked, this, [onDismiss = std::move(onDismiss)] {
        if (onDismiss) {
            onDismiss();
        }
    });
}

void CompletedBanner::setInfo(const CompletedBannerInfo& info) {
    if (info_ == info) {
        return;
    }
    info_ = info;
    setAccessibleDescription(shownText(info_.title));
    update();
}

QString CompletedBanner::heading() {
    return QStringLiteral("Saved to your library");
}

QString CompletedBanner::openText() {
    return QStringLiteral("Open");
}

QFont CompletedBanner::headingFont() {
    return Fonts::system(TypeScale::body, QFont::DemiBold);
}

QFont CompletedBanner::titleFont() {
    return Fonts::system(TypeScale::footnote);
}

QFont CompletedBanner::openFont() {
    return Fonts::system(TypeScale::footnote, QFont::DemiBold);
}

QSize CompletedBanner::openButtonSize() {
    const QFontMetricsF metrics(openFont());
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(openText()))) + 2 * kOpenHorizontalPadding,
            static_cast<int>(std::ceil(metrics.height())) + 2 * kOpenVerticalPadding};
}

int CompletedBanner::cardHeight() {
    const qreal tallest =
        std::max({qreal(kMarkSize), columnHeight(), qreal(openButtonSize().height()), qreal(kDismissSize)});
    return static_cast<int>(std::ceil(tallest)) + 2 * kVerticalPadding;
}

QRectF CompletedBanner::cardRect() const {
    return QRectF(rect()).marginsRemoved(BannerCard::shadowMargins().toMarginsF());
}

QRectF CompletedBanner::markFrame(const QRectF& card) {
    return {card.left() + kHorizontalPadding, card.center().y() - kMarkSize / 2.0, qreal(kMarkSize),
            qreal(kMarkSize)};
}

QRectF CompletedBanner::dismissFrame(const QRectF& card) {
    // Whole points, so the buttons sit on the pixel grid.
    return {std::round(card.right() - kHorizontalPadding - kDismissSize),
            std::round(card.center().y() - kDismissSize / 2.0), qreal(kDismissSize), qreal(kDismissSize)};
}

QRectF CompletedBanner::openFrame(const QRectF& card) {
    const QSizeF size = openButtonSize();
    return {dismissFrame(card).left() - kSpacing - size.width(),
            std::round(card.center().y() - size.height() / 2), size.width(), size.height()};
}

QRectF CompletedBanner::columnRect(const QRectF& card) {
    const qreal left = markFrame(card).right() + kSpacing;
    const qreal right = openFrame(card).left() - kSpacing;
    const qreal height = columnHeight();
    return {left, card.center().y() - height / 2, qMax<qreal>(0, right - left), height};
}

void CompletedBanner::paint(QPainter& painter, const QRectF& card, const QString& title) {
    BannerCard::paint(painter, card);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF mark = markFrame(card);
    QColor wash = Palette::success();
    wash.setAlphaF(static_cast<float>(kMarkOpacity));
    painter.setPen(Qt::NoPen);
    painter.setBrush(wash);
    painter.drawEllipse(mark);
    const QRectF check(mark.center().x() - kCheckFrame / 2.0, mark.center().y() - kCheckFrame / 2.0,
                       kCheckFrame, kCheckFrame);
    LineIcon(IconPaths::checkmark(), kCheckStroke, false).paint(painter, check, Palette::success());

    const QRectF column = columnRect(card);
    const QFontMetricsF headingMetrics(headingFont());
    const QFontMetricsF titleMetrics(titleFont());
    const auto line = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    painter.setFont(headingFont());
    painter.setPen(Palette::ink());
    painter.drawText(QRectF(column.left(), column.top(), column.width(), headingMetrics.height()), line,
                     headingMetrics.elidedText(heading(), Qt::ElideRight, column.width()));
    painter.setFont(titleFont());
    painter.setPen(Palette::inkSecondary());
    const qreal titleTop = column.top() + headingMetrics.height() + kColumnSpacing;
    painter.drawText(QRectF(column.left(), titleTop, column.width(), titleMetrics.height()), line,
                     titleMetrics.elidedText(title, Qt::ElideRight, column.width()));
    painter.restore();
}

void CompletedBanner::paintOpen(QPainter& painter, const QRectF& bounds) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::accent());
    const qreal radius = bounds.height() / 2;
    painter.drawRoundedRect(bounds, radius, radius);
    painter.setFont(openFont());
    painter.setPen(Qt::white);
    painter.drawText(bounds, Qt::AlignCenter | Qt::TextSingleLine, openText());
    painter.restore();
}

void CompletedBanner::paintDismiss(QPainter& painter, const QRectF& bounds) {
    const QRectF glyph(bounds.center().x() - kDismissGlyphFrame / 2.0,
                       bounds.center().y() - kDismissGlyphFrame / 2.0, kDismissGlyphFrame,
                       kDismissGlyphFrame);
    LineIcon(IconPaths::close(), kDismissStroke, false).paint(painter, glyph, Palette::inkMuted());
}

QSize CompletedBanner::sizeHint() const {
    const QMargins room = BannerCard::shadowMargins();
    return {BannerCard::kMinimumWidth + room.left() + room.right(),
            cardHeight() + room.top() + room.bottom()};
}

QSize CompletedBanner::minimumSizeHint() const {
    return sizeHint();
}

void CompletedBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, cardRect(), shownText(info_.title));
}

void CompletedBanner::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QRectF card = cardRect();
    openButton_->move(openFrame(card).topLeft().toPoint());
    dismissButton_->move(dismissFrame(card).topLeft().toPoint());
}

}  // namespace kestro
