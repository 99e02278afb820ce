#pragma once

#include "ui/design/Spacing.h"
#include "ui/screens/downloads/DownloadMetrics.h"

#include <QWidget>

class QPainter;

namespace kestro {

// A download row's line of metrics, in the monospaced font at 12: the
// position in inkSecondary and 16 after it the total in inkMuted at the
// leading edge; the speed in inkSecondary and 16 after it the time left in
// inkMuted at the trailing edge. One line high across the width it is
// given, on the card's surface colour, which it paints itself: new metrics
// repaint the line alone, without changing its size, so a download's
// progress never lays out the list again.
class DownloadMetricsLine : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal kSpacing = Spacing::s16;

    explicit DownloadMetricsLine(DownloadMetrics metrics, QWidget* parent = nullptr);

    const DownloadMetrics& metrics() const { return metrics_; }
    void setMetrics(const DownloadMetrics& metrics);

    static QFont textFont();

    // Draws the line into bounds, mirrored right to left. Leaves the
    // painter as it was.
    static void paint(QPainter& painter, const QRectF& bounds, const DownloadMetrics& metrics,
                      Qt::LayoutDirection direction = Qt::LeftToRight);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DownloadMetrics metrics_;
};

}  // namespace kestro
