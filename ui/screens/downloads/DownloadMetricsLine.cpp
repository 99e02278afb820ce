#include "ui/screens/downloads/DownloadMetricsLine.h"

#include "ui/design/Fonts.h"
#include "ui/design/Palette.h"
#include "ui/design/TypeScale.h"

#include <QFontMetricsF>
#include <QList>
#include <QPainter>
#include <cmath>

namespace kestro {

namespace {

struct Piece {
    QString text;
    QColor color;
};

// Draws pieces side by side, kSpacing apart: from the left edge rightward,
// or from the right edge leftward.
void paintRun(QPainter& painter, const QRectF& bounds, const QList<Piece>& pieces, bool fromLeft) {
    const QFontMetricsF metrics(painter.font());
    qreal x = fromLeft ? bounds.left() : bounds.right();
    for (const Piece& piece : pieces) {
        const qreal width = metrics.horizontalAdvance(piece.text);
        const qreal left = fromLeft ? x : x - width;
        painter.setPen(piece.color);
        painter.drawText(QRectF(left, bounds.top(), width, bounds.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, piece.text);
        x = fromLeft ? x + width + DownloadMetricsLine::kSpacing : x - width - DownloadMetricsLine::kSpacing;
    }
}

}  // namespace

DownloadMetricsLine::DownloadMetricsLine(DownloadMetrics metrics, QWidget* parent)
    : QWidget(parent), metrics_(std::move(metrics)) {
    setFont(textFont());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(static_cast<int>(std::ceil(QFontMetricsF(font()).height())));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DownloadMetricsLine::setMetrics(const DownloadMetrics& metrics) {
    if (metrics_ == metrics) {
        return;
    }
    metrics_ = metrics;
    update();
}

QFont DownloadMetricsLine::textFont() {
    return Fonts::monospaced(TypeScale::footnote);
}

void DownloadMetricsLine::paint(QPainter& painter, const QRectF& bounds, const DownloadMetrics& metrics,
                                Qt::LayoutDirection direction) {
    QList<Piece> leading{{metrics.position, Palette::inkSecondary()}};
    if (metrics.total) {
        leading.append({*metrics.total, Palette::inkMuted()});
    }
    QList<Piece> trailing;
    if (metrics.speed) {
        trailing.append({*metrics.speed, Palette::inkSecondary()});
    }
    if (metrics.timeLeft) {
        trailing.append({*metrics.timeLeft, Palette::inkMuted()});
    }
    const bool leftToRight = direction != Qt::RightToLeft;
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(textFont());
    paintRun(painter, bounds, leading, leftToRight);
    // The trailing run is laid out from the trailing edge inward, last piece first.
    QList<Piece> inward(trailing.rbegin(), trailing.rend());
    paintRun(painter, bounds, inward, !leftToRight);
    painter.restore();
}

QSize DownloadMetricsLine::sizeHint() const {
    return {0, height()};
}

QSize DownloadMetricsLine::minimumSizeHint() const {
    return {0, height()};
}

void DownloadMetricsLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Palette::surface());
    paint(painter, QRectF(rect()), metrics_, layoutDirection());
}

}  // namespace kestro
