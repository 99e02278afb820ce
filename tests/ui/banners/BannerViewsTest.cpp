#include "ui/banners/BannerCard.h"
#include "ui/banners/BannerChoice.h"
#include "ui/banners/BannerLayer.h"
#include "ui/banners/BannerMotion.h"
#include "ui/banners/CompletedBanner.h"
#include "ui/banners/OfflineBanner.h"
#include "ui/design/Palette.h"

#include "tests/support/QtPrinters.h"
#include "tests/ui/PixelChecks.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>

using namespace kestro;
using kestro::test::showsColor;

namespace {

using Kind = BannerChoice::Kind;

QImage canvasImage(const QSize& size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

}  // namespace

TEST(BannerChoice, OfflineOutranksCompletionWhichOutranksStarted) {
    const CompletedBannerInfo info{QUuid::createUuid(), QStringLiteral("Clip"),
                                   QUrl::fromLocalFile(QStringLiteral("/tmp/clip.mp4"))};
    const QString started = QStringLiteral("720p • mp4");
    const struct {
        bool online;
        std::optional<QString> started;
        std::optional<CompletedBannerInfo> completed;
        BannerChoice expected;
    } rows[] = {
        {true, std::nullopt, std::nullopt, {}},
        {true, started, std::nullopt, {Kind::started, std::nullopt, started}},
        {true, QString(), std::nullopt, {Kind::started, std::nullopt, QString()}},
        {true, std::nullopt, info, {Kind::completed, info, QString()}},
        {true, started, info, {Kind::completed, info, QString()}},
        {false, started, info, {Kind::offline, std::nullopt, QString()}},
        {false, std::nullopt, std::nullopt, {Kind::offline, std::nullopt, QString()}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(BannerChoice::choose(row.online, row.started, row.completed), row.expected)
            << "online " << row.online << ", started " << row.started.has_value() << ", completed "
            << row.completed.has_value();
    }
}

TEST(BannerMotion, TheSpringSettlesWithoutOvershoot) {
    const QEasingCurve spring = BannerMotion::spring().curve;
    qreal previous = 0;
    for (int step = 0; step <= 100; ++step) {
        const qreal value = spring.valueForProgress(step / 100.0);
        EXPECT_GE(value, previous) << "at " << step << " %";
        EXPECT_LE(value, 1.0) << "at " << step << " %";
        previous = value;
    }
    EXPECT_EQ(spring.valueForProgress(1.0), 1.0);
}

TEST(BannerLayer, CardsKeepTheirMinimumWidthAndOtherwiseTakeTheWidthOffered) {
    const QMargins room = BannerCard::shadowMargins();
    const struct {
        Kind kind;
        int layerWidth;
        QRect card;
    } rows[] = {
        {Kind::started, 900, QRect(16, 12, 868, 50)},
        {Kind::completed, 392, QRect(16, 12, 360, 50)},
        // Narrower than the minimum: 360 wide all the same, centred.
        {Kind::completed, 300, QRect(-30, 12, 360, 50)},
        // The offline strip has no shadow and no minimum.
        {Kind::offline, 300, QRect(12, 6, 276, 50)},
    };
    for (const auto& row : rows) {
        const bool card = row.kind != Kind::offline;
        const int widgetHeight = card ? 50 + room.top() + room.bottom() : 50;
        QRect geometry = BannerLayer::restingGeometry(row.kind, row.layerWidth, widgetHeight);
        if (card) {
            geometry = geometry.marginsRemoved(room);
        }
        EXPECT_EQ(geometry, row.card) << "width " << row.layerWidth;
        // Off stage it sits wholly above the top edge.
        EXPECT_EQ(BannerLayer::offstageGeometry(row.kind, row.layerWidth, widgetHeight).bottom(), -1);
    }
}

TEST(BannerCard, SurfaceInsideAHairlineEdgeAndAShadowBelow) {
    const QMargins room = BannerCard::shadowMargins();
    const QRectF card(room.left(), room.top(), 200, 60);
    QImage image = canvasImage(QSize(200 + room.left() + room.right(), 60 + room.top() + room.bottom()));
    {
        QPainter painter(&image);
        BannerCard::paint(painter, card);
    }
    const int middle = static_cast<int>(card.center().x());
    EXPECT_TRUE(showsColor(image, middle, static_cast<int>(card.center().y()), Palette::surface()));
    EXPECT_TRUE(showsColor(image, middle, static_cast<int>(card.top()), Palette::hairline()));
    EXPECT_TRUE(showsColor(image, static_cast<int>(card.left()), static_cast<int>(card.center().y()),
                           Palette::hairline()));
    // Rounded corners: the shape's corner pixel shows only the faint shadow.
    EXPECT_LT(image.pixelColor(static_cast<int>(card.left()), static_cast<int>(card.top())).alpha(), 40);
    // The shadow: black, darker below the card than above it, at most 10 %.
    const QColor below = image.pixelColor(middle, static_cast<int>(card.bottom()) + 6);
    const QColor above = image.pixelColor(middle, static_cast<int>(card.top()) - 4);
    EXPECT_EQ(below.rgb() & 0xFFFFFF, 0u);
    EXPECT_GT(below.alpha(), above.alpha());
    EXPECT_LE(below.alpha(), 26);
    // It fades out within the room it is given.
    EXPECT_LE(image.pixelColor(middle, image.height() - 1).alpha(), 1);
}

TEST(CompletedBanner, ALongTitleStaysOnOneLineAndStopsShortOfTheButtons) {
    const QString longTitle = QStringLiteral("A very long title ").repeated(20);
    const QMargins room = BannerCard::shadowMargins();
    const QRectF card(room.left(), room.top(), BannerCard::kMinimumWidth, CompletedBanner::cardHeight());
    QImage image = canvasImage(QSize(static_cast<int>(card.right()) + room.right(),
                                     static_cast<int>(card.bottom()) + room.bottom()));
    {
        QPainter painter(&image);
        CompletedBanner::paint(painter, card, longTitle);
    }
    // Between the text column and the Open button lies only the card.
    const QRectF column = CompletedBanner::columnRect(card);
    const QRectF open = CompletedBanner::openFrame(card);
    for (int x = static_cast<int>(std::ceil(column.right())) + 1; x < static_cast<int>(open.left()); ++x) {
        for (int y = static_cast<int>(column.top()); y < static_cast<int>(column.bottom()); ++y) {
            ASSERT_TRUE(showsColor(image, x, y, Palette::surface(), 255, 0));
        }
    }
    // And the title's line is drawn: its ellipsis reaches into the column's right part.
    bool inked = false;
    for (int x = static_cast<int>(column.center().x()); x < static_cast<int>(column.right()) && !inked; ++x) {
        inked = image.pixelColor(x, static_cast<int>(column.bottom()) - 6) != Palette::surface();
    }
    EXPECT_TRUE(inked);
}

TEST(OfflineBanner, WhiteOnAPlainInkStrip) {
    const QSize size(500, OfflineBanner::stripHeight());
    QImage image = canvasImage(size);
    {
        QPainter painter(&image);
        OfflineBanner::paint(painter, QRectF(QPointF(0, 0), size));
    }
    // Square corners, ink to the edge.
    EXPECT_TRUE(showsColor(image, 0, 0, Palette::ink()));
    EXPECT_TRUE(showsColor(image, size.width() - 1, size.height() - 1, Palette::ink()));
    // The globe and the text in white.
    int white = 0;
    for (int x = 0; x < size.width(); ++x) {
        white += image.pixelColor(x, size.height() / 2) == QColor(Qt::white) ? 1 : 0;
    }
    EXPECT_GT(white, 2);
}
