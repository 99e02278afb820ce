#pragma once

// Comparing rendered pixels with the colours they should have.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <cstdlib>

namespace kestro::test {

// Whether a pixel shows color at the given opacity (0 to 255). Compared as
// premultiplied 8-bit values, as the image stores them, each within
// tolerance (a faint pixel cannot hold its colour more exactly than that).
inline ::testing::AssertionResult showsColor(const QImage& image, int x, int y, const QColor& color,
                                             int alpha = 255, int tolerance = 3) {
    const QRgb actual = image.convertToFormat(QImage::Format_ARGB32_Premultiplied).pixel(x, y);
    const auto premultiplied = [alpha](int channel) {
        return (channel * alpha + 127) / 255;
    };
    const bool near = std::abs(qAlpha(actual) - alpha) <= tolerance &&
                      std::abs(qRed(actual) - premultiplied(color.red())) <= tolerance &&
                      std::abs(qGreen(actual) - premultiplied(color.green())) <= tolerance &&
                      std::abs(qBlue(actual) - premultiplied(color.blue())) <= tolerance;
    if (near) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is "
           << image.pixelColor(x, y).name(QColor::HexArgb).toStdString() << ", expected "
           << color.name().toStdString() << " at alpha " << alpha;
}

// The pixel with the highest opacity (the first one found in reading order).
inline QColor strongestPixel(const QImage& image) {
    QColor best(Qt::transparent);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor color = image.pixelColor(x, y);
            if (color.alpha() > best.alpha()) {
                best = color;
            }
        }
    }
    return best;
}

// Whether no pixel of the rectangle has any opacity.
inline ::testing::AssertionResult isEmpty(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y).alpha() != 0) {
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is drawn";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace kestro::test
