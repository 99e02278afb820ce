#include "ui/banners/BannerCard.h"

#include "ui/design/Palette.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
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
                sum += values[static_cast<size_t>(index)] * kernel[static_cast<size_t>(k + reach)];
            }
            const int index = alongRows ? line * width + at : at * width + line;
            result[static_cast<size_t>(index)] = sum;
        }
    }
    values.swap(result);
}

QPainterPath cardShape(const QRectF& card) {
    QPainterPath shape;
    shape.addRoundedRect(card, BannerCard::kCornerRadius, BannerCard::kCornerRadius);
    return shape;
}

// Along a straight edge the shadow only changes across it, so one shadow of
// a narrow card of the right height serves every width: its left and right
// parts are drawn as they are and its middle column is stretched between.
constexpr int kNarrowWidth = 2 * (static_cast<int>(BannerCard::kCornerRadius) + BannerCard::kShadowBlur) + 2;

const QImage& narrowShadow(qreal height, qreal devicePixelRatio) {
    static QHash<QPair<qint64, qint64>, QImage> cache;
    const QPair<qint64, qint64> key(qRound64(height * 64), qRound64(devicePixelRatio * 64));
    auto found = cache.find(key);
    if (found == cache.end()) {
        if (cache.size() > 16) {
            cache.clear();
        }
        found = cache.insert(key, BannerCard::renderShadow(QSizeF(kNarrowWidth, height), devicePixelRatio));
    }
    return found.value();
}

}  // namespace

QMargins BannerCard::shadowMargins() {
    return {kShadowBlur, kShadowBlur - kShadowOffsetY, kShadowBlur, kShadowBlur + kShadowOffsetY};
}

QImage BannerCard::renderShadow(const QSizeF& card, qreal devicePixelRatio) {
    const QMargins margins = shadowMargins();
    const QSizeF logical(card.width() + margins.left() + margins.right(),
                         card.height() + margins.top() + margins.bottom());
    // The blur is worked out with room for three sigmas and then cut to the
    // two that the margins keep; what lies beyond is below one 8-bit step.
    const double sigma = kShadowBlur / 2.0 * devicePixelRatio;
    const int pad = static_cast<int>(std::ceil(3 * sigma));
    const int keepLeft = static_cast<int>(std::lround(margins.left() * devicePixelRatio));
    const int keepTop = static_cast<int>(std::lround(margins.top() * devicePixelRatio));
    const int shapeWidth = static_cast<int>(std::lround(card.width() * devicePixelRatio));
    const int shapeHeight = static_cast<int>(std::lround(card.height() * devicePixelRatio));
    const int width = shapeWidth + 2 * pad;
    const int height = shapeHeight + 2 * pad;

    QImage mask(width, height, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.scale(devicePixelRatio, devicePixelRatio);
        const qreal at = pad / devicePixelRatio;
        painter.fillPath(cardShape(QRectF(at, at, card.width(), card.height())), Qt::black);
    }
    std::vector<float> values(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const uchar* line = mask.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            values[static_cast<size_t>(y * width + x)] = line[x] / 255.0F;
        }
    }
    std::vector<float> kernel(static_cast<size_t>(2 * pad + 1));
    float total = 0;
    for (int k = -pad; k <= pad; ++k) {
        const float weight = static_cast<float>(std::exp(-(k * k) / (2 * sigma * sigma)));
        kernel[static_cast<size_t>(k + pad)] = weight;
        total += weight;
    }
    for (float& weight : kernel) {
        weight /= total;
    }
    blurPass(values, width, height, kernel, true);
    blurPass(values, width, height, kernel, false);

    // The shadow sits kShadowOffsetY below the card: the image's card lies
    // margins.top() from its top, the shadow's shape that plus the offset.
    QImage shadow(static_cast<int>(std::lround(logical.width() * devicePixelRatio)),
                  static_cast<int>(std::lround(logical.height() * devicePixelRatio)),
                  QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    const int shiftX = pad - keepLeft;
    const int shiftY = pad - keepTop - static_cast<int>(std::lround(kShadowOffsetY * devicePixelRatio));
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
            const float value = values[static_cast<size_t>(fromY * width + fromX)];
            line[x] = qRgba(0, 0, 0, static_cast<int>(std::lround(value * kShadowOpacity * 255)));
        }
    }
    shadow.setDevicePixelRatio(devicePixelRatio);
    return shadow;
}

void BannerCard::paint(QPainter& painter, const QRectF& card) {
    painter.save();
    const QMargins margins = shadowMargins();
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatio() : 1.0;
    const QImage& shadow = narrowShadow(card.height(), ratio);
    const QRectF area = card.adjusted(-margins.left(), -margins.top(), margins.right(), margins.bottom());
    // Left and right: the narrow shadow's halves; middle: its middle column.
    const qreal side = kNarrowWidth / 2.0 + margins.left();
    const qreal sourceSide = side * ratio;
    const qreal sourceHeight = shadow.height();
    const qreal sourceWidth = shadow.width();
    if (area.width() >= 2 * side) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QRectF(area.left(), area.top(), side, area.height()), shadow,
                          QRectF(0, 0, sourceSide, sourceHeight));
        painter.drawImage(QRectF(area.right() - side, area.top(), side, area.height()), shadow,
                          QRectF(sourceWidth - sourceSide, 0, sourceSide, sourceHeight));
        painter.drawImage(QRectF(area.left() + side, area.top(), area.width() - 2 * side, area.height()),
                          shadow, QRectF(sourceSide - ratio / 2, 0, ratio, sourceHeight));
    } else {
        painter.drawImage(area.topLeft(), renderShadow(card.size(), ratio));
    }

    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(cardShape(card), Palette::surface());
    QPen border(Palette::hairline(), 1);
    painter.setPen(border);
    painter.setBrush(Qt::NoBrush);
    const QRectF inside = card.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(inside, kCornerRadius - 0.5, kCornerRadius - 0.5);
    painter.restore();
}

}  // namespace kestro
