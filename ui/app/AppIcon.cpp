#include "ui/app/AppIcon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <array>

namespace kestro {

namespace {

const QString& drawingPath() {
    static const QString path = QStringLiteral(":/kestro/kestro.svg");
    return path;
}

}  // namespace

QImage AppIcon::render(int size, qreal devicePixelRatio) {
    QSvgRenderer drawing(drawingPath());
    if (!drawing.isValid() || size <= 0) {
        return {};
    }
    const int pixels = qRound(size * devicePixelRatio);
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    drawing.render(&painter, QRectF(0, 0, size, size));
    return image;
}

QIcon AppIcon::icon() {
    QIcon icon;
    for (const int size : std::array{16, 22, 24, 32, 48, 64, 128, 256}) {
        const QImage image = render(size);
        if (!image.isNull()) {
            icon.addPixmap(QPixmap::fromImage(image));
        }
    }
    return icon;
}

}  // namespace kestro
