#include "ui/banners/BannerCard.h"
#include "ui/design/DropShadow.h"
#include "ui/design/ShadowUnderlay.h"
#include "ui/screens/home/CopiedLinkPill.h"

#include "tests/ui/PixelChecks.h"

#include <gtest/gtest.h>

#include <QLayout>
#include <QPainter>
#include <cstdlib>

using namespace kestro;
using kestro::test::strongestPixel;

namespace {

QImage canvas(const QSize& logical, qreal ratio) {
    QImage image(logical * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

// The shadow as the widgets draw it, around a shape at (margins().left(),
// margins().top()) of an image just large enough to hold it.
QImage paintedShadow(const DropShadow& shadow, const QSize& shape, qreal ratio) {
    const QMargins room = shadow.margins();
    QImage image = canvas(shape.grownBy(room), ratio);
    QPainter painter(&image);
    shadow.paint(painter, QRectF(QPointF(room.left(), room.top()), QSizeF(shape)));
    return image;
}

int alphaAt(const QImage& image, int x, int y) {
    return qAlpha(image.pixel(x, y));
}

// A 2x image's opacity at 1x: each pixel the mean of the four that cover the
// same logical point.
QImage halved(const QImage& twice) {
    QImage once(twice.size() / 2, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < once.height(); ++y) {
        for (int x = 0; x < once.width(); ++x) {
            const int sum = alphaAt(twice, 2 * x, 2 * y) + alphaAt(twice, 2 * x + 1, 2 * y) +
                            alphaAt(twice, 2 * x, 2 * y + 1) + alphaAt(twice, 2 * x + 1, 2 * y + 1);
            once.setPixel(x, y, qRgba(0, 0, 0, (sum + 2) / 4));
        }
    }
    return once;
}

// Where two images of one size differ most in opacity, and by how much.
struct Difference {
    int largest = 0;
    QPoint at;
};

Difference largestDifference(const QImage& first, const QImage& second) {
    Difference difference;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const int here = std::abs(alphaAt(first, x, y) - alphaAt(second, x, y));
            if (here > difference.largest) {
                difference = {here, QPoint(x, y)};
            }
        }
    }
    return difference;
}

const struct ShadowRow {
    const char* name;
    const DropShadow& shadow;
    QSize shape;
    qreal cornerRadius;
    QMargins margins;
    int peak;
} kShadows[] = {
    {"banner card", BannerCard::shadow(), QSize(300, 50), 14, QMargins(16, 8, 16, 24), 25},
    {"copied-link pill", CopiedLinkPill::shadow(), QSize(300, 52), 26, QMargins(16, 10, 16, 22), 15},
};

}  // namespace

TEST(DropShadow, FallsBelowTheShapeAtItsOpacityAndFadesWithinItsMargins) {
    for (const ShadowRow& row : kShadows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.shadow.cornerRadius(row.shape.height()), row.cornerRadius);
        EXPECT_EQ(row.shadow.margins(), row.margins);
        const QImage image = paintedShadow(row.shadow, row.shape, 1);
        const QColor strongest = strongestPixel(image);
        EXPECT_EQ(strongest.rgb() & 0xFFFFFF, 0u);
        EXPECT_NEAR(strongest.alpha(), row.peak, 1);
        // The shadow's own shape lies offsetY below the shape, so a row at
        // some distance above it matches the row as far below it.
        const int middle = image.width() / 2;
        const int top = row.margins.top() + row.shadow.offsetY();
        const int bottom = top + row.shape.height() - 1;
        for (int distance = 1; distance <= top; ++distance) {
            EXPECT_NEAR(alphaAt(image, middle, top - distance), alphaAt(image, middle, bottom + distance), 1)
                << "at " << distance << " from the edge";
        }
        const int centre = bottom - row.shape.height() / 2;
        EXPECT_LE(alphaAt(image, middle, 0), 1);
        EXPECT_LE(alphaAt(image, middle, image.height() - 1), 1);
        EXPECT_LE(alphaAt(image, 0, centre), 1);
        EXPECT_LE(alphaAt(image, image.width() - 1, centre), 1);
    }
}

TEST(DropShadow, AtPixelRatioTwoHasTwiceThePixelsAndTheSameProfile) {
    for (const ShadowRow& row : kShadows) {
        SCOPED_TRACE(row.name);
        const QImage rendered = row.shadow.render(QSizeF(row.shape), 2);
        EXPECT_EQ(rendered.size(), row.shape.grownBy(row.margins) * 2);
        EXPECT_EQ(rendered.devicePixelRatio(), 2.0);

        const QImage once = paintedShadow(row.shadow, row.shape, 1);
        const QImage twice = paintedShadow(row.shadow, row.shape, 2);
        ASSERT_EQ(twice.size(), once.size() * 2);
        const Difference difference = largestDifference(halved(twice), once);
        EXPECT_LE(difference.largest, 1) << "at (" << difference.at.x() << ", " << difference.at.y() << ")";
    }
    // What paint() draws at 2x is that 2x rendering, not a 1x one scaled up:
    // on a sharp, dark shadow the two would differ by many steps.
    const DropShadow sharp = DropShadow::roundedRect(4, 2, 1, 1.0);
    const QSize shape(120, 30);
    const Difference difference =
        largestDifference(paintedShadow(sharp, shape, 2), sharp.render(QSizeF(shape), 2));
    EXPECT_LE(difference.largest, 1) << "at (" << difference.at.x() << ", " << difference.at.y() << ")";
}

TEST(CopiedLinkPill, ItsShadowIsDrawnFromBeneathInThePixelsOfTheSurface) {
    CopiedLinkPill pill(QUrl(QStringLiteral("https://example.com/watch")), {}, {});
    pill.resize(pill.sizeForCapsuleWidth(400));
    pill.show();
    pill.layout()->activate();
    // The pill takes the mouse over its capsule alone; the underlay beneath
    // it draws the shadow around the capsule.
    EXPECT_FALSE(
        pill.mask().contains(QPoint(pill.capsuleRect().center().x(), pill.capsuleRect().bottom() + 4)));
    EXPECT_TRUE(pill.mask().contains(pill.capsuleRect().center()));
    ShadowUnderlay underlay(CopiedLinkPill::shadow(), nullptr);
    underlay.resize(pill.size());
    underlay.setCards({{QRectF(pill.capsuleRect()), 1.0}});
    QImage image = canvas(pill.size(), 2);
    underlay.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // On a screen the mask clips the pill's drawing; render() leaves that
    // out, so the pill's picture is laid on through its mask here.
    QImage drawnPill = canvas(pill.size(), 2);
    pill.render(&drawnPill, QPoint(), QRegion(), QWidget::DrawChildren);
    {
        QPainter painter(&image);
        painter.setClipRegion(pill.mask());
        painter.drawImage(QPoint(0, 0), drawnPill);
    }

    // Outside the capsule the pill shows nothing but the shadow, as the
    // painter draws it on an image of the same ratio.
    QImage expected = canvas(pill.size(), 2);
    {
        QPainter painter(&expected);
        CopiedLinkPill::shadow().paint(painter, QRectF(pill.capsuleRect()));
    }
    const QRect capsule = pill.capsuleRect().adjusted(-1, -1, 1, 1);
    int shadowPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (capsule.contains(x / 2, y / 2)) {
                continue;
            }
            ASSERT_EQ(image.pixel(x, y), expected.pixel(x, y))
                << "at device pixel (" << x << ", " << y << ")";
            shadowPixels += alphaAt(expected, x, y) > 0 ? 1 : 0;
        }
    }
    EXPECT_GT(shadowPixels, 1000);
}
