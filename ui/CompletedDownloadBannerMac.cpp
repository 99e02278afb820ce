#include "ui/CompletedDownloadBannerMac.h"

#include "ui/BannerCard.h"
#include "ui/Fonts.h"
#include "ui/LineIcon.h"
#include "ui/Palette.h"
#include "ui/PlainButton.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kestro {

namespace {

constexpr qreal kCheckStroke = 2.6;
constexpr qreal kDismissStroke = 1.8;

qreal columnHeight() {
    return QFontMetricsF(CompletedDownloadBannerMac::headingFont()).height() +
           CompletedDownloadBannerMac::kColumnSpacing +
           QFontMetricsF(CompletedDownloadBannerMac::titleFont()).height();
}

}  // namespace

CompletedDownloadBannerMac::CompletedDownloadBannerMac(CompletedToast toast, std::function<void()> onOpen,
                                                       std::function<void()> onDismiss, QWidget* parent)
    : QWidget(parent),
      toast_(std::move(toast)),
      openButton_(new PlainButton(openButtonSize(), &CompletedDownloadBannerMac::paintOpen, this)),
      dismissButton_(new PlainButton(QSize(kDismissSize, kDismissSize),
                                     &CompletedDownloadBannerMac::paintDismiss, this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(heading());
    setAccessibleDescription(toast_.title);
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

void CompletedDownloadBannerMac::setToast(const CompletedToast& toast) {
    if (toast_ == toast) {
        return;
    }
    toast_ = toast;
    setAccessibleDescription(toast_.title);
    update();
}

QString CompletedDownloadBannerMac::heading() {
    return QStringLiteral("Saved to your library");
}

QString CompletedDownloadBannerMac::openText() {
    return QStringLiteral("Open");
}

QFont CompletedDownloadBannerMac::headingFont() {
    return Fonts::system(13, QFont::DemiBold);
}

QFont CompletedDownloadBannerMac::titleFont() {
    return Fonts::system(12);
}

QFont CompletedDownloadBannerMac::openFont() {
    return Fonts::system(12, QFont::DemiBold);
}

QPainterPath CompletedDownloadBannerMac::checkmark() {
    QPainterPath path;
    path.moveTo(6, 12.5);
    path.lineTo(10.5, 17);
    path.lineTo(18.5, 7.5);
    return path;
}

QSize CompletedDownloadBannerMac::openButtonSize() {
    const QFontMetricsF metrics(openFont());
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(openText()))) + 2 * kOpenHorizontalPadding,
            static_cast<int>(std::ceil(metrics.height())) + 2 * kOpenVerticalPadding};
}

int CompletedDownloadBannerMac::cardHeight() {
    const qreal tallest =
        std::max({qreal(kMarkSize), columnHeight(), qreal(openButtonSize().height()), qreal(kDismissSize)});
    return static_cast<int>(std::ceil(tallest)) + 2 * kVerticalPadding;
}

QRectF CompletedDownloadBannerMac::cardRect() const {
    return QRectF(rect()).marginsRemoved(BannerCard::shadowMargins().toMarginsF());
}

QRectF CompletedDownloadBannerMac::markFrame(const QRectF& card) {
    return {card.left() + kHorizontalPadding, card.center().y() - kMarkSize / 2.0, qreal(kMarkSize),
            qreal(kMarkSize)};
}

QRectF CompletedDownloadBannerMac::dismissFrame(const QRectF& card) {
    // Whole points, so the buttons sit on the pixel grid.
    return {std::round(card.right() - kHorizontalPadding - kDismissSize),
            std::round(card.center().y() - kDismissSize / 2.0), qreal(kDismissSize), qreal(kDismissSize)};
}

QRectF CompletedDownloadBannerMac::openFrame(const QRectF& card) {
    const QSizeF size = openButtonSize();
    return {dismissFrame(card).left() - kSpacing - size.width(),
            std::round(card.center().y() - size.height() / 2), size.width(), size.height()};
}

QRectF CompletedDownloadBannerMac::columnRect(const QRectF& card) {
    const qreal left = markFrame(card).right() + kSpacing;
    const qreal right = openFrame(card).left() - kSpacing;
    const qreal height = columnHeight();
    return {left, card.center().y() - height / 2, qMax<qreal>(0, right - left), height};
}

void CompletedDownloadBannerMac::paint(QPainter& painter, const QRectF& card, const QString& title) {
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
    LineIcon(checkmark(), kCheckStroke, false).paint(painter, check, Palette::success());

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

void CompletedDownloadBannerMac::paintOpen(QPainter& painter, const QRectF& bounds) {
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

void CompletedDownloadBannerMac::paintDismiss(QPainter& painter, const QRectF& bounds) {
    const QRectF glyph(bounds.center().x() - kDismissGlyphFrame / 2.0,
                       bounds.center().y() - kDismissGlyphFrame / 2.0, kDismissGlyphFrame,
                       kDismissGlyphFrame);
    LineIcon(LineIcon::close(), kDismissStroke, false).paint(painter, glyph, Palette::inkMuted());
}

QSize CompletedDownloadBannerMac::sizeHint() const {
    const QMargins room = BannerCard::shadowMargins();
    return {BannerCard::kMinimumWidth + room.left() + room.right(),
            cardHeight() + room.top() + room.bottom()};
}

QSize CompletedDownloadBannerMac::minimumSizeHint() const {
    return sizeHint();
}

void CompletedDownloadBannerMac::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, cardRect(), toast_.title);
}

void CompletedDownloadBannerMac::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QRectF card = cardRect();
    openButton_->move(openFrame(card).topLeft().toPoint());
    dismissButton_->move(dismissFrame(card).topLeft().toPoint());
}

}  // namespace kestro
