#include "ui/icons/IconPaths.h"
#include "ui/icons/LineIcon.h"

#include "tests/ui/PixelChecks.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPointF>
#include <cmath>
#include <functional>
#include <vector>

using namespace kestro;
using kestro::test::isEmpty;
using kestro::test::showsColor;

namespace {

const QColor kInk(16, 20, 28);

// At 240 × 240 a grid unit is 10 pixels and a 1.6 stroke 16 pixels wide, so
// a point on the path is solidly drawn and a point 1.1 units or more from
// every line is untouched.
constexpr int kLargeFrame = 240;
constexpr qreal kUnit = kLargeFrame / 24.0;

struct Expectation {
    const char* name;
    std::function<QPainterPath()> path;
    std::vector<QPointF> drawn;
    std::vector<QPointF> empty;
};

QPoint devicePixel(const QPointF& gridPoint) {
    return {static_cast<int>(std::floor(gridPoint.x() * kUnit)),
            static_cast<int>(std::floor(gridPoint.y() * kUnit))};
}

// Opacity summed down one pixel column: the drawn thickness of a
// horizontal line, in pixels.
qreal columnCoverage(const QImage& image, int x) {
    qreal coverage = 0;
    for (int y = 0; y < image.height(); ++y) {
        coverage += image.pixelColor(x, y).alphaF();
    }
    return coverage;
}

}  // namespace

TEST(LineIcon, StrokesRunWhereThePathsGo) {
    const Expectation icons[] = {
        {"arrowRight",
         IconPaths::arrowRight,
         {{4, 12}, {11, 12}, {19, 12}, {13, 6}, {16, 9}, {16, 15}, {13, 18}},
         // (13,9) and (13,15) lie on the segment that would close the chevron.
         {{13, 9}, {13, 15}, {8, 8}, {8, 16}, {21, 12}}},
        {"link",
         IconPaths::link,
         // Ends, and the midpoints of each curve and line.
         {{10, 14},
          {7, 13},
          {6, 10},
          {7, 9},
          {11.25, 7},
          {13, 8},
          {14, 10},
          {17, 11},
          {17, 15},
          {12.75, 17},
          {11, 16}},
         // The moves leave gaps: nothing joins (13,8) to (14,10), nor closes either half.
         {{13.5, 9}, {12, 12}, {8, 12}, {16, 12}, {3, 3}}},
        {"clipboard",
         IconPaths::clipboard,
         {{6, 13}, {18, 13}, {12, 5}, {12, 21}, {9, 4}, {15, 4}, {12, 3}, {12, 7}},
         {{12, 14}, {12, 1}, {4, 13}, {20, 13}, {12, 23}}},
        {"close",
         IconPaths::close,
         {{6, 6}, {12, 12}, {18, 18}, {18, 6}, {6, 18}},
         {{12, 6}, {6, 12}, {18, 12}, {12, 18}}},
        {"play",
         IconPaths::play,
         {{8, 5}, {19, 12}, {8, 19}, {8, 12}, {13.5, 8.5}, {13.5, 15.5}},
         {{11, 12}, {6, 12}}},
        {"tileGrid",
         IconPaths::tileGrid,
         {{4, 12}, {20, 12}, {12, 4}, {12, 20}, {12, 8}, {12, 16}, {9, 12}, {15, 12}},
         {{6.5, 6}, {12, 12}, {6.5, 18}, {17.5, 12}, {12, 22}}},
        {"retry",
         IconPaths::retry,
         // The arc from two o'clock round by six to twelve, and the chevron at its end.
         {{18.5, 8.25}, {19.5, 12}, {12, 19.5}, {4.5, 12}, {12, 4.5}, {8.75, 1.25}, {8.75, 7.75}},
         // The gap between twelve and two o'clock, the centre, outside the circle.
         {{15.75, 5.5}, {12, 12}, {2, 12}, {22, 12}, {12, 22}}},
    };
    for (const Expectation& icon : icons) {
        SCOPED_TRACE(icon.name);
        const QImage image = LineIcon(icon.path(), 1.6, false).render(QSize(kLargeFrame, kLargeFrame), kInk);
        for (const QPointF& point : icon.drawn) {
            const QPoint pixel = devicePixel(point);
            EXPECT_TRUE(showsColor(image, pixel.x(), pixel.y(), kInk)) << point.x() << ", " << point.y();
        }
        for (const QPointF& point : icon.empty) {
            const QPoint pixel = devicePixel(point);
            EXPECT_TRUE(showsColor(image, pixel.x(), pixel.y(), kInk, 0)) << point.x() << ", " << point.y();
        }
    }
}

TEST(LineIcon, CloseInATwelvePointFrameIsAThinCrossWithRoundEnds) {
    // Ten device pixels a point: the cross runs from (3,3) to (9,9) and from
    // (9,3) to (3,9), 0.8 points (8 pixels) wide.
    const QImage image = LineIcon(IconPaths::close(), 1.6, false).render(QSize(12, 12), kInk, 10);
    ASSERT_EQ(image.size(), QSize(120, 120));
    for (const QPoint& drawn :
         {QPoint(30, 30), QPoint(60, 60), QPoint(90, 90), QPoint(90, 30), QPoint(30, 90)}) {
        EXPECT_TRUE(showsColor(image, drawn.x(), drawn.y(), kInk)) << drawn.x() << ", " << drawn.y();
    }
    // The round cap reaches 0.4 beyond each end along the line; (2.5, 2.5)
    // is 0.7 out, (2.8, 2.8) inside the cap.
    EXPECT_TRUE(showsColor(image, 28, 28, kInk));
    EXPECT_TRUE(showsColor(image, 25, 25, kInk, 0));
    // 0.8 wide: 0.28 off the line's middle is drawn, 0.57 off is blank.
    EXPECT_TRUE(showsColor(image, 47, 43, kInk));
    EXPECT_TRUE(showsColor(image, 49, 41, kInk, 0));
    EXPECT_TRUE(isEmpty(image, QRect(0, 0, 120, 20)));
}

TEST(LineIcon, LineWidthScalesWithTheDrawing) {
    // The arrow's shaft is a horizontal line at y 12; grid column 8 meets nothing else.
    for (const int side : {12, 24, 48, 96}) {
        SCOPED_TRACE(side);
        const QImage image = LineIcon(IconPaths::arrowRight(), 1.6, false).render(QSize(side, side), kInk);
        const int column = side * 8 / 24;
        EXPECT_NEAR(columnCoverage(image, column), 1.6 * side / 24, 0.1);
    }
}

TEST(LineIcon, AFrameThatIsNotSquareUsesItsTopLeftSquare) {
    for (const auto& path : {IconPaths::tileGrid, IconPaths::link}) {
        const LineIcon icon(path(), 1.6, false);
        const QImage square = icon.render(QSize(100, 100), kInk);

        const QImage wide = icon.render(QSize(200, 100), kInk);
        EXPECT_EQ(wide.copy(0, 0, 100, 100), square);
        EXPECT_TRUE(isEmpty(wide, QRect(100, 0, 100, 100)));

        const QImage tall = icon.render(QSize(100, 200), kInk);
        EXPECT_EQ(tall.copy(0, 0, 100, 100), square);
        EXPECT_TRUE(isEmpty(tall, QRect(0, 100, 100, 100)));
    }
}

TEST(LineIcon, DrawsFromTheFramesTopLeftCorner) {
    const LineIcon icon(IconPaths::clipboard(), 1.6, false);
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        icon.paint(painter, QRectF(30, 20, 48, 48), kInk);
    }
    EXPECT_EQ(image.copy(30, 20, 48, 48), icon.render(QSize(48, 48), kInk));
    EXPECT_TRUE(isEmpty(image, QRect(0, 0, 100, 20)));
    EXPECT_TRUE(isEmpty(image, QRect(0, 0, 30, 100)));
    EXPECT_TRUE(isEmpty(image, QRect(0, 68, 100, 32)));
    EXPECT_TRUE(isEmpty(image, QRect(78, 0, 22, 100)));
}

TEST(LineIcon, PlayFilledIsASolidTriangleAndStrokedAnOutline) {
    const QImage filled =
        LineIcon(IconPaths::play(), 1.6, true).render(QSize(kLargeFrame, kLargeFrame), kInk);
    const QImage outline =
        LineIcon(IconPaths::play(), 1.6, false).render(QSize(kLargeFrame, kLargeFrame), kInk);
    const QPoint inside = devicePixel({11, 12});
    const QPoint onEdge = devicePixel({8.2, 12});
    const QPoint justOutside = devicePixel({7.5, 12});
    EXPECT_TRUE(showsColor(filled, inside.x(), inside.y(), kInk));
    EXPECT_TRUE(showsColor(filled, onEdge.x(), onEdge.y(), kInk));
    EXPECT_TRUE(showsColor(filled, justOutside.x(), justOutside.y(), kInk, 0));
    EXPECT_TRUE(showsColor(outline, inside.x(), inside.y(), kInk, 0));
    EXPECT_TRUE(showsColor(outline, onEdge.x(), onEdge.y(), kInk));
    EXPECT_TRUE(showsColor(outline, justOutside.x(), justOutside.y(), kInk));
    // Round joins: the outline's corner at (19,12) reaches 0.8 beyond the
    // tip, a miter would reach much further.
    EXPECT_TRUE(showsColor(outline, devicePixel({19.6, 12}).x(), devicePixel({19.6, 12}).y(), kInk));
    EXPECT_TRUE(showsColor(outline, devicePixel({20.2, 12}).x(), devicePixel({20.2, 12}).y(), kInk, 0));
}

TEST(LineIcon, CancelCircleIsADiscWithItsCrossCutOut) {
    const QImage image =
        LineIcon(IconPaths::cancelCircle(), 1.6, true).render(QSize(kLargeFrame, kLargeFrame), kInk);
    // The disc between the cross's arms and near its edge.
    for (const QPointF& point : {QPointF(12, 8), QPointF(8, 12), QPointF(16, 12), QPointF(12, 16),
                                 QPointF(12, 2.5), QPointF(3, 12)}) {
        const QPoint pixel = devicePixel(point);
        EXPECT_TRUE(showsColor(image, pixel.x(), pixel.y(), kInk)) << point.x() << ", " << point.y();
    }
    // The cross, cut out, and beyond the disc.
    for (const QPointF& point : {QPointF(12, 12), QPointF(9, 9), QPointF(15, 9), QPointF(9, 15),
                                 QPointF(15.5, 15.5), QPointF(12, 23), QPointF(2, 2)}) {
        const QPoint pixel = devicePixel(point);
        EXPECT_TRUE(showsColor(image, pixel.x(), pixel.y(), kInk, 0)) << point.x() << ", " << point.y();
    }
}

TEST(LineIcon, SquareGridIsFourSolidSquaresInTwoRows) {
    const QImage image =
        LineIcon(IconPaths::squareGrid(), 1.6, true).render(QSize(kLargeFrame, kLargeFrame), kInk);
    // The middle of each square, solid.
    for (const QPointF& point : {QPointF(7, 7), QPointF(17, 7), QPointF(7, 17), QPointF(17, 17)}) {
        const QPoint pixel = devicePixel(point);
        EXPECT_TRUE(showsColor(image, pixel.x(), pixel.y(), kInk)) << point.x() << ", " << point.y();
    }
    // The gaps between them and the margin around them.
    for (const QPointF& point :
         {QPointF(12, 12), QPointF(12, 7), QPointF(7, 12), QPointF(1.5, 7), QPointF(17, 22.5)}) {
        const QPoint pixel = devicePixel(point);
        EXPECT_TRUE(showsColor(image, pixel.x(), pixel.y(), kInk, 0)) << point.x() << ", " << point.y();
    }
}

TEST(LineIcon, AnEmptyFrameDrawsNothing) {
    const LineIcon icon(IconPaths::play(), 1.6, true);
    EXPECT_TRUE(icon.render(QSize(0, 0), kInk).isNull());
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        icon.paint(painter, QRectF(10, 10, 0, 0), kInk);
        icon.paint(painter, QRectF(10, 10, 0, 24), kInk);
    }
    EXPECT_TRUE(isEmpty(image, image.rect()));
}

TEST(LineIcon, DrawsInTheColourItIsGiven) {
    const QColor danger(207, 57, 56);
    const QImage image = LineIcon(IconPaths::tileGrid(), 1.6, false).render(QSize(48, 48), danger);
    EXPECT_EQ(test::strongestPixel(image).rgb(), danger.rgb());
}
