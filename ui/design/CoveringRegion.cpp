#include "ui/design/CoveringRegion.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace kestro {

QRegion coveringRegion(const QPainterPath& shape) {
    const QRect bounds = shape.boundingRect().toAlignedRect();
    if (bounds.isEmpty()) {
        return {};
    }
    QImage coverage(bounds.size(), QImage::Format_Alpha8);
    coverage.fill(0);
    {
        QPainter painter(&coverage);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.translate(-bounds.topLeft());
        painter.fillPath(shape, Qt::black);
    }
    // Any coverage at all counts; Qt::color1 marks the pixels in the region.
    QImage marks(bounds.size(), QImage::Format_Mono);
    marks.setColor(0, QColor(Qt::color0).rgb());
    marks.setColor(1, QColor(Qt::color1).rgb());
    for (int y = 0; y < coverage.height(); ++y) {
        const uchar* line = coverage.constScanLine(y);
        for (int x = 0; x < coverage.width(); ++x) {
            marks.setPixel(x, y, line[x] > 0 ? 1U : 0U);
        }
    }
    QRegion region(QBitmap::fromImage(marks));
    region.translate(bounds.topLeft());
    return region;
}

}  // namespace kestro
