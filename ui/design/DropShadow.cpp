#include "ui/design/DropShadow.h"

#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace kestro {

namespace {

// One pass of a Gaussian blur over a row-major buffer, along rows
// (step 1) or columns (step width).
void blurPass(std::vector<float>& values, int width, int height, const std::vector<float>& kernel,
              bool alongRows) {
    const int reach = static_cast<int>(kernel.size() / 2);
    std::vector<float> result(values.size(), 0.0F);
    const int lines = alongRows ? height : width;
    const int length = alongRows ? width : height;
    for (int line = 0; line < lines; ++line) {
        for (int at = 0; at < length; ++at) {
            float sum = 0;
            for (int k = -reach; k <= reach; ++k) {
                const int from = at + k;
                if (from < 0 || from >= length) {
                    continue;
                }
                const int index = alongRows ? line * width + from : from * width + line;
                const int tap = k + reach;
                sum += values[static_cast<size_t>(index)] * kernel[static_cast<size_t>(tap)];
            }
            const int index = alongRows ? line * width + at : at * width + line;
            result[static_cast<size_t>(index)] = sum;
        }
    }
    values.swap(result);
}

// The ratio of the pixels the painter finally lands in. A widget's painter
// names the widget as its device even when the widget is rendered into an
// image of another ratio; its paint engine knows the real surface.
qreal surfaceRatio(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    if (engine != nullptr && engine->paintDevice() != nullptr) {
        return engine->paintDevice()->devicePixelRatio();
    }
    return painter.device() != nullptr ? painter.device()->devicePixelRatio() : 1.0;
}

// The shadows of narrow shapes that paint() stretches, one per shadow,
// height and ratio.
struct NarrowKey {
    bool capsule;
    qreal cornerRadius;
    int blur;
    int offsetY;
    qreal opacity;
    qreal height;
    qreal ratio;

    bool operator==(const NarrowKey&) const = default;
};

size_t qHash(const NarrowKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.capsule, key.cornerRadius, key.blur, key.offsetY, key.opacity, key.height,
                      key.ratio);
}

}  // namespace

QPainterPath DropShadow::outline(const QRectF& bounds) const {
    QPainterPath shape;
    const qreal radius = cornerRadius(bounds.height());
    shape.addRoundedRect(bounds, radius, radius);
    return shape;
}

QMargins DropShadow::margins() const {
    return {blur_, std::max(0, blur_ - offsetY_), blur_, blur_ + offsetY_};
}

QImage DropShadow::render(const QSizeF& shape, qreal devicePixelRatio) const {
    const QMargins room = margins();
    const QSizeF logical(shape.width() + room.left() + room.right(),
                         shape.height() + room.top() + room.bottom());
    // The blur is worked out with room for three sigmas and then cut to the
    // two that the margins keep; what lies beyond is below one 8-bit step.
    const double sigma = blur_ / 2.0 * devicePixelRatio;
    const int pad = static_cast<int>(std::ceil(3 * sigma));
    const int keepLeft = static_cast<int>(std::lround(room.left() * devicePixelRatio));
    const int keepTop = static_cast<int>(std::lround(room.top() * devicePixelRatio));
    const int shapeWidth = static_cast<int>(std::lround(shape.width() * devicePixelRatio));
    const int shapeHeight = static_cast<int>(std::lround(shape.height() * devicePixelRatio));
    const int width = shapeWidth + 2 * pad;
    const int height = shapeHeight + 2 * pad;

    QImage mask(width, height, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.scale(devicePixelRatio, devicePixelRatio);
        const qreal at = pad / devicePixelRatio;
        painter.fillPath(outline(QRectF(at, at, shape.width(), shape.height())), Qt::black);
    }
    std::vector<float> values(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const uchar* line = mask.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            const int index = y * width + x;
            values[static_cast<size_t>(index)] = line[x] / 255.0F;
        }
    }
    const int taps = 2 * pad + 1;
    std::vector<float> kernel(static_cast<size_t>(taps));
    float total = 0;
    for (int k = -pad; k <= pad; ++k) {
        const float weight = static_cast<float>(std::exp(-(k * k) / (2 * sigma * sigma)));
        const int tap = k + pad;
        kernel[static_cast<size_t>(tap)] = weight;
        total += weight;
    }
    for (float& weight : kernel) {
        weight /= total;
    }
    blurPass(values, width, height, kernel, true);
    blurPass(values, width, height, kernel, false);

    // The image's shape lies room.top() from its top, the shadow's shape
    // that plus the offset.
    QImage shadow(static_cast<int>(std::lround(logical.width() * devicePixelRatio)),
                  static_cast<int>(std::lround(logical.height() * devicePixelRatio)),
                  QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    const int shiftX = pad - keepLeft;
    const int shiftY = pad - keepTop - static_cast<int>(std::lround(offsetY_ * devicePixelRatio));
    for (int y = 0; y < shadow.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        const int fromY = y + shiftY;
        if (fromY < 0 || fromY >= height) {
            continue;
        }
        for (int x = 0; x < shadow.width(); ++x) {
            const int fromX = x + shiftX;
            if (fromX < 0 || fromX >= width) {
                continue;
            }
            const int index = fromY * width + fromX;
            const float value = values[static_cast<size_t>(index)];
            line[x] = qRgba(0, 0, 0, static_cast<int>(std::lround(value * opacity_ * 255)));
        }
    }
    shadow.setDevicePixelRatio(devicePixelRatio);
    return shadow;
}

void DropShadow::paint(QPainter& painter, const QRectF& shape) const {
    // Along a straight edge the shadow only changes across it, so the shadow
    // of one narrow shape of the right height serves every width: its left
    // and right parts are drawn as they are and its middle column is
    // stretched between them.
    const qreal ratio = surfaceRatio(painter);
    const int narrowWidth = 2 * (static_cast<int>(std::ceil(cornerRadius(shape.height()))) + blur_) + 2;
    const QMargins room = margins();
    const QRectF area = shape.adjusted(-room.left(), -room.top(), room.right(), room.bottom());
    const qreal side = narrowWidth / 2.0 + room.left();

    painter.save();
    if (area.width() < 2 * side) {
        painter.drawImage(area.topLeft(), render(shape.size(), ratio));
        painter.restore();
        return;
    }
    static QHash<NarrowKey, QImage> narrowShadows;
    const NarrowKey key{capsule_, cornerRadius_, blur_, offsetY_, opacity_, shape.height(), ratio};
    auto found = narrowShadows.find(key);
    if (found == narrowShadows.end()) {
        if (narrowShadows.size() > 16) {
            narrowShadows.clear();
        }
        found = narrowShadows.insert(key, render(QSizeF(narrowWidth, shape.height()), ratio));
    }
    const QImage& narrow = found.value();
    const qreal sourceSide = side * ratio;
    const qreal sourceHeight = narrow.height();
    const qreal sourceWidth = narrow.width();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRectF(area.left(), area.top(), side, area.height()), narrow,
                      QRectF(0, 0, sourceSide, sourceHeight));
    painter.drawImage(QRectF(area.right() - side, area.top(), side, area.height()), narrow,
                      QRectF(sourceWidth - sourceSide, 0, sourceSide, sourceHeight));
    painter.drawImage(QRectF(area.left() + side, area.top(), area.width() - 2 * side, area.height()), narrow,
                      QRectF(sourceSide - ratio / 2, 0, ratio, sourceHeight));
    painter.restore();
}

}  // namespace kestro
