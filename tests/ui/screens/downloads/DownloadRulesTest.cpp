#include "store/DownloadProgressState.h"
#include "ui/design/Palette.h"
#include "ui/design/StatusStyle.h"
#include "ui/screens/downloads/DownloadMetrics.h"
#include "ui/screens/downloads/DownloadProgressBar.h"
#include "ui/screens/downloads/DownloadRow.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"
#include "tests/ui/PixelChecks.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <limits>

using namespace kestro;

namespace {

using Action = DownloadRow::Action;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

std::optional<QString> text(const char16_t* value) {
    return QString::fromUtf16(value);
}

}  // namespace

TEST(DownloadRow, EachStateHasItsWordTintAndAction) {
    const struct {
        ItemState state;
        bool hasFile;
        QString label;
        QColor tint;
        Action action;
    } cases[] = {
        {ItemState::queued(), false, QStringLiteral("Queued"), Palette::neutral(), Action::cancel},
        {ItemState::running(), false, QStringLiteral("Downloading"), Palette::accent(), Action::cancel},
        {ItemState::postProcessing(QStringLiteral("Merger")), false, QStringLiteral("Processing"),
         Palette::warning(), Action::cancel},
        {ItemState::postProcessing(QStringLiteral("Transcoding for playback")), true,
         QStringLiteral("Processing"), Palette::warning(), Action::cancel},
        {ItemState::done(), true, QStringLiteral("Done"), Palette::success(), Action::play},
        {ItemState::done(), false, QStringLiteral("Done"), Palette::success(), Action::none},
        {ItemState::failed(QStringLiteral("Download failed: HTTP Error 404")), false,
         QStringLiteral("Failed"), Palette::danger(), Action::retry},
        {ItemState::cancelled(), false, QStringLiteral("Cancelled"), Palette::neutral(), Action::none},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.label.toStdString() + " " + expected.state.text().toStdString());
        EXPECT_EQ(statusStyle(expected.state), (StatusStyle{expected.label, expected.tint}));
        EXPECT_EQ(DownloadRow::actionFor(expected.state, expected.hasFile), expected.action);
    }
}

TEST(DownloadMetrics, ShowPositionSpeedAndTimeLeftAsKnown) {
    using Setup = std::function<void(DownloadProgressState&)>;
    const auto progress = [](std::int64_t done, std::optional<std::int64_t> total,
                             std::optional<double> speed, std::optional<double> eta,
                             std::optional<std::int64_t> index = std::nullopt,
                             std::optional<std::int64_t> count = std::nullopt) {
        return Setup([=](DownloadProgressState& item) {
            item.setState(ItemState::running());
            item.apply(DownloadProgress{done, total, speed, eta, index, count});
        });
    };
    const auto then = [](const Setup& first, const ItemState& state) {
        return Setup([=](DownloadProgressState& item) {
            first(item);
            item.setState(state);
        });
    };
    const struct {
        const char* name;
        Setup setup;
        DownloadMetrics metrics;
    } cases[] = {
        {"freshly queued", [](DownloadProgressState&) {}, {QStringLiteral("Zero KB"), {}, {}, {}}},
        {"fragments beat known bytes",
         progress(1'500'000, 3'000'000, 2'000'000, 4, 3, 120),
         {QStringLiteral("Segment 3/120"), {}, text(u"2 MB/s"), text(u"~4s")}},
        {"no fragments counted: bytes",
         progress(1'500, 3'000'000, std::nullopt, std::nullopt, 0, 0),
         {QStringLiteral("2 KB"), text(u"of 3 MB"), {}, {}}},
        {"a fragment index alone: bytes",
         progress(999, 1'000, std::nullopt, std::nullopt, 7, std::nullopt),
         {QStringLiteral("999 bytes"), text(u"of 1 KB"), {}, {}}},
        {"total unknown",
         progress(2'500'000, std::nullopt, std::nullopt, std::nullopt),
         {QStringLiteral("2.5 MB"), {}, {}, {}}},
        {"speed truncated to whole bytes",
         progress(0, std::nullopt, 250.9, std::nullopt),
         {QStringLiteral("Zero KB"), {}, text(u"250 bytes/s"), {}}},
        {"time left truncated while running",
         progress(0, std::nullopt, std::nullopt, 12.9),
         {QStringLiteral("Zero KB"), {}, {}, text(u"~12s")}},
        {"time left while processing",
         then(progress(0, std::nullopt, std::nullopt, 12.9),
              ItemState::postProcessing(QStringLiteral("Merger"))),
         {QStringLiteral("Zero KB"), {}, {}, text(u"~12s")}},
        {"no time left once done, the speed stays",
         then(progress(5'000, 5'000, 1'000, 12.9), ItemState::done()),
         {QStringLiteral("5 KB"), text(u"of 5 KB"), text(u"1 KB/s"), {}}},
        {"no time left once failed",
         then(progress(0, std::nullopt, std::nullopt, 3), ItemState::failed({})),
         {QStringLiteral("Zero KB"), {}, {}, {}}},
        {"infinite figures hidden",
         progress(0, std::nullopt, kInfinity, -kInfinity),
         {QStringLiteral("Zero KB"), {}, {}, {}}},
        {"NaN hidden",
         progress(0, std::nullopt, kNotANumber, kNotANumber),
         {QStringLiteral("Zero KB"), {}, {}, {}}},
        {"beyond 64 bits hidden",
         progress(0, std::nullopt, 1e19, -1e19),
         {QStringLiteral("Zero KB"), {}, {}, {}}},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        DownloadProgressState item(QUrl(QStringLiteral("https://example.com/v")), QStringLiteral("best"),
                                   QStringLiteral("mp4"));
        expected.setup(item);
        const DownloadMetrics metrics = DownloadMetrics::of(item);
        EXPECT_EQ(metrics.position, expected.metrics.position);
        EXPECT_EQ(metrics.total, expected.metrics.total);
        EXPECT_EQ(metrics.speed, expected.metrics.speed);
        EXPECT_EQ(metrics.timeLeft, expected.metrics.timeLeft);
    }
    // The edges of the 64-bit range.
    EXPECT_EQ(DownloadMetrics::wholeNumber(-9223372036854775808.0), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(DownloadMetrics::wholeNumber(9223372036854775808.0), std::nullopt);
    EXPECT_EQ(DownloadMetrics::wholeNumber(-0.9), 0);
}

TEST(DownloadProgressBar, TheFillCoversItsShareAndNeverLessThanTwo) {
    const struct {
        std::optional<double> fraction;
        qreal fill;
    } cases[] = {
        {0.5, 300}, {1.5, 600}, {1.0, 600}, {std::nullopt, 2}, {0.0, 2}, {0.001, 2}, {kNotANumber, 2},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.fraction.value_or(-1));
        const qreal amount = DownloadProgressBar::amount(expected.fraction);
        EXPECT_DOUBLE_EQ(DownloadProgressBar::fillWidth(amount, 600), expected.fill);

        // Drawn: ink from the leading edge as far as the fill goes, the
        // sunken track after it; right to left the same from the right.
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            QImage image(600, DownloadProgressBar::kHeight, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            {
                QPainter painter(&image);
                DownloadProgressBar::paint(painter, QRectF(image.rect()), amount, direction);
            }
            // Pixels away from the capsule's rounded ends, counted from the leading edge.
            const int fill = static_cast<int>(expected.fill);
            const auto shows = [&](int fromLeading, const QColor& color) {
                const int x = direction == Qt::LeftToRight ? fromLeading : image.width() - 1 - fromLeading;
                return test::showsColor(image, x, DownloadProgressBar::kHeight / 2, color);
            };
            SCOPED_TRACE(direction == Qt::LeftToRight ? "left to right" : "right to left");
            EXPECT_TRUE(shows(1, Palette::ink()));
            EXPECT_TRUE(shows(std::min(fill - 1, 597), Palette::ink()));
            if (fill + 1 <= 597) {
                EXPECT_TRUE(shows(fill + 1, Palette::surfaceSunken()));
                EXPECT_TRUE(shows(597, Palette::surfaceSunken()));
            }
        }
    }
}
