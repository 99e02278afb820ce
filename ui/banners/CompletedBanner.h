#pragma once

#include "store/CompletedBannerInfo.h"
#include "ui/design/Spacing.h"

#include <QFont>

#include <QRectF>
#include <QWidget>
#include <functional>

class QPainter;

namespace kestro {

class PlainButton;

// The banner that announces a finished download: a card with a check mark,
// "Saved to your library" over the download's title (one line, cut off when
// too long), an "Open" button that calls onOpen and a dismiss button that
// calls onDismiss. The card itself takes no clicks. The widget's bounds
// hold the card and, around it, the room its shadow draws into.
class CompletedBanner : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHorizontalPadding = Spacing::s14;
    static constexpr int kVerticalPadding = Spacing::s12;
    static constexpr int kSpacing = Spacing::s12;
    // Off the spacing scale: the two lines of text read as one.
    static constexpr int kColumnSpacing = 1;
    // The room the window leaves at either side of the card.
    static constexpr int kOuterSide = Spacing::s16;
    static constexpr int kMarkSize = 28;
    static constexpr qreal kMarkOpacity = 0.18;
    static constexpr int kCheckFrame = 18;
    static constexpr int kOpenHorizontalPadding = Spacing::s14;
    static constexpr int kOpenVerticalPadding = Spacing::capsuleVertical;
    static constexpr int kDismissSize = 26;
    static constexpr int kDismissGlyphFrame = 17;

    CompletedBanner(CompletedBannerInfo info, std::function<void()> onOpen, std::function<void()> onDismiss,
                    QWidget* parent = nullptr);

    const CompletedBannerInfo& info() const { return info_; }
    void setInfo(const CompletedBannerInfo& info);

    PlainButton* openButton() const { return openButton_; }
    PlainButton* dismissButton() const { return dismissButton_; }

    static QString heading();
    static QString openText();
    // 13 semibold, 12 regular, 12 semibold.
    static QFont headingFont();
    static QFont titleFont();
    static QFont openFont();

    static QSize openButtonSize();
    static int cardHeight();
    // Where the card lies in the widget.
    QRectF cardRect() const;
    // The pieces of a card's row, from the leading edge.
    static QRectF markFrame(const QRectF& card);
    static QRectF columnRect(const QRectF& card);
    static QRectF openFrame(const QRectF& card);
    static QRectF dismissFrame(const QRectF& card);

    // Draws the card with its mark and texts (the buttons draw themselves).
    static void paint(QPainter& painter, const QRectF& card, const QString& title);
    // The two buttons' drawings.
    static void paintOpen(QPainter& painter, const QRectF& bounds);
    static void paintDismiss(QPainter& painter, const QRectF& bounds);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CompletedBannerInfo info_;
    PlainButton* openButton_;
    PlainButton* dismissButton_;
};

}  // namespace kestro
