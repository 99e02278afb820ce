#pragma once

#include "ui/design/Spacing.h"

#include <QAbstractButton>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QVariantAnimation>
#include <functional>

class QPainter;

namespace kestro {

// The banner that announces a started download: a card that is one button
// as a whole. It shows a spinner, "Download started" over the download's
// title (label, one line, cut off when too long) and "View queue →";
// pressing anywhere on the card calls onTap. The widget's bounds hold the
// card and, around it, the room its shadow draws into.
class StartedBanner : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int kHorizontalPadding = Spacing::s16;
    static constexpr int kVerticalPadding = Spacing::s12;
    static constexpr int kSpacing = Spacing::s12;
    // Off the spacing scale: the two lines of text read as one.
    static constexpr int kColumnSpacing = 1;
    static constexpr int kTrailingSpacing = Spacing::s4;
    // The room the window leaves at either side of the card.
    static constexpr int kOuterSide = Spacing::s16;
    static constexpr int kArrowFrame = 14;
    // The small spinner's frame.
    static constexpr int kSpinnerSize = 16;

    StartedBanner(QString label, std::function<void()> onTap, QWidget* parent = nullptr);

    const QString& label() const { return label_; }
    void setLabel(const QString& label);

    static QString heading();
    static QString actionText();
    // 13 semibold, 12 regular, 12 semibold.
    static QFont headingFont();
    static QFont labelFont();
    static QFont actionFont();

    // The card's height: its padding around the tallest piece of its row.
    static int cardHeight();
    // Where the card lies in the widget.
    QRectF cardRect() const;
    // Where the spinner sits in a card.
    static QRectF spinnerFrame(const QRectF& card);
    // The text column (heading over label) in a card; the label is cut to its width.
    static QRectF columnRect(const QRectF& card);

    // Draws the card with everything on it; spinnerPhase (0 to 1) is how far
    // the spinner has turned.
    static void paint(QPainter& painter, const QRectF& card, const QString& label, qreal spinnerPhase);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    QString label_;
    std::function<void()> onTap_;
    qreal spinnerPhase_ = 0;
    // Turns the spinner while the banner is shown.
    QVariantAnimation spin_;
};

}  // namespace kestro
