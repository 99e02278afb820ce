#pragma once

#include <QVariantAnimation>
#include <QWidget>
#include <optional>

class QPainter;

namespace kestro {

// A download's progress: a band 4 high across the width it is given, clipped
// to a capsule, with the sunken track and over it, from the leading edge,
// the fill in ink. The fill is never narrower than 2, also when nothing is
// known; a fraction above 1 fills the whole band. A new fraction moves the
// fill there with an ease-out over 0.3 s. It stands on a card and paints
// the card's surface colour around the capsule itself, so a moving fill
// repaints the bar alone.
class DownloadProgressBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 4;
    static constexpr qreal kMinimumFill = 2;
    static constexpr int kMotionMs = 300;

    explicit DownloadProgressBar(std::optional<double> fraction, QWidget* parent = nullptr);

    // The fraction the fill shows or is moving to.
    std::optional<double> fraction() const { return fraction_; }
    void setFraction(std::optional<double> fraction);

    // The fraction of the band the fill covers now, from 0 to 1.
    qreal shownAmount() const { return shown_; }

    // How much of the band a fraction covers: the fraction kept between 0
    // and 1, nothing for an absent one.
    static qreal amount(std::optional<double> fraction);
    // The fill's width in a band of the given width: the amount's share of
    // it, never narrower than kMinimumFill.
    static qreal fillWidth(qreal amount, qreal width);

    // Draws the band into bounds with the fill at the amount, from the left
    // or, right to left, from the right. Leaves the painter as it was.
    static void paint(QPainter& painter, const QRectF& bounds, qreal amount,
                      Qt::LayoutDirection direction = Qt::LeftToRight);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<double> fraction_;
    qreal shown_;
    QVariantAnimation motion_;
};

}  // namespace kestro
