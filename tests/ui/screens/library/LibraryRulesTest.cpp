#include "store/LibraryItem.h"
#include "ui/screens/library/LibraryGridLayout.h"
#include "ui/screens/library/LibraryGridNavigation.h"
#include "ui/screens/library/LibraryPaneContent.h"
#include "ui/screens/library/LibraryRules.h"
#include "ui/screens/library/LibrarySearch.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

#include <cmath>
#include <limits>
#include <memory>

using namespace kestro;

namespace {

std::unique_ptr<LibraryItem> makeItem(const QString& title, std::int64_t bytes = 0) {
    return std::make_unique<LibraryItem>(QUuid::createUuid(), QUrl(QStringLiteral("https://example.com/v")),
                                         title, QStringLiteral("720p • mp4"), bytes, QStringLiteral("done"),
                                         QDateTime::currentDateTimeUtc());
}

}  // namespace

TEST(LibraryRules, FormatDurationDropsTheFractionAndShowsHoursFromAnHourOn) {
    const struct {
        double seconds;
        std::optional<QString> text;
    } cases[] = {
        {0, QStringLiteral("0:00")},
        {0.9, QStringLiteral("0:00")},
        {59.99, QStringLiteral("0:59")},
        {61, QStringLiteral("1:01")},
        {600, QStringLiteral("10:00")},
        {3599.5, QStringLiteral("59:59")},
        {3600, QStringLiteral("1:00:00")},
        {10 * 3600 + 2 * 60 + 5, QStringLiteral("10:02:05")},
        {100 * 3600 + 0.5, QStringLiteral("100:00:00")},
        {std::nan(""), std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {-std::numeric_limits<double>::infinity(), std::nullopt},
        {1e19, std::nullopt},
        {9223372036854775808.0, std::nullopt},
        {9.2e18, QStringLiteral("2555555555555555:33:20")},
        {-1, std::nullopt},
        // Truncated towards zero, so a little under zero is still zero.
        {-0.5, QStringLiteral("0:00")},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.seconds);
        EXPECT_EQ(LibraryRules::formatDuration(expected.seconds), expected.text);
    }
}

TEST(LibraryRules, MatchesSearchIgnoresCaseButNotAccentsOrSpaces) {
    const std::optional<QString> none;
    const struct {
        const char* what;
        QString search;
        QString title;
        std::optional<QString> uploader;
        bool matches;
    } cases[] = {
        {"empty search", QString(), QStringLiteral("Anything"), none, true},
        {"capitals find lower case", QStringLiteral("NORTHERN"), QStringLiteral("northern lights"), none,
         true},
        {"lower case finds capitals", QStringLiteral("lights"), QStringLiteral("Northern LIGHTS"), none,
         true},
        {"accented capitals", QStringLiteral("ÉTÉ"), QStringLiteral("un été"), none, true},
        {"é does not find e", QStringLiteral("café"), QStringLiteral("Cafe racer"), none, false},
        {"e does not find é", QStringLiteral("cafe"), QStringLiteral("Café racer"), none, false},
        {"uploader", QStringLiteral("ada"), QStringLiteral("Talk"), QStringLiteral("Ada Lovelace"), true},
        {"neither", QStringLiteral("bob"), QStringLiteral("Talk"), QStringLiteral("Ada"), false},
        {"spaces only filter by spaces", QStringLiteral("  "), QStringLiteral("one  two"), none, true},
        {"spaces only miss single spaces", QStringLiteral("  "), QStringLiteral("one two"), none, false},
        {"not trimmed", QStringLiteral(" lights"), QStringLiteral("lights"), none, false},
        {"right-to-left text", QStringLiteral("שלום"), QStringLiteral("שלום עולם"), none, true},
        // Accents stored as a letter and a combining mark match the composed letter, and only it.
        {"composed finds decomposed", QStringLiteral("café"), QStringLiteral("Cafe\u0301 racer"), none, true},
        {"decomposed finds composed", QStringLiteral("cafe\u0301"), QStringLiteral("Café racer"), none, true},
        {"decomposed capitals", QStringLiteral("CAFE\u0301"), QStringLiteral("un cafe\u0301"), none, true},
        {"plain e misses decomposed", QStringLiteral("cafe"), QStringLiteral("Cafe\u0301 racer"), none,
         false},
        {"decomposed misses plain e", QStringLiteral("cafe\u0301"), QStringLiteral("Cafe racer"), none,
         false},
        {"mixed title", QStringLiteral("été"), QStringLiteral("un e\u0301té"), none, true},
        {"decomposed uploader", QStringLiteral("josé"), QStringLiteral("Talk"), QStringLiteral("Jose\u0301"),
         true},
        // Case folds one character for one.
        {"final sigma", QStringLiteral("ΣΊΣΥΦΟΣ"), QStringLiteral("ο σίσυφος"), none, true},
        {"sharp s is not ss", QStringLiteral("STRASSE"), QStringLiteral("Die Straße"), none, false},
        {"letters beyond the basic plane", QStringLiteral("\U00010400"),
         QStringLiteral("\U00010428\U0001042F"), none, true},
        {"other letters beyond the basic plane", QStringLiteral("\U00010401"), QStringLiteral("\U00010428"),
         none, false},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.what);
        EXPECT_EQ(LibraryRules::matchesSearch(expected.search, expected.title, expected.uploader),
                  expected.matches);
        // The screen's search over many items keeps the same ones.
        auto item = makeItem(expected.title);
        item->setUploader(expected.uploader);
        LibrarySearch search;
        search.setText(expected.search);
        EXPECT_EQ(search.filter({item.get()}).size(), expected.matches ? 1 : 0);
    }
}

// The search makes an item's keys once; after forgetItems it reads the
// items' texts again.
TEST(LibrarySearch, KeepsTheMatchingItemsInOrderAndReadsChangedTitlesAfterForgetting) {
    auto first = makeItem(QStringLiteral("Northern lights"));
    auto second = makeItem(QStringLiteral("River walk"));
    auto third = makeItem(QStringLiteral("Lights out"));
    const QList<LibraryItem*> items{first.get(), second.get(), third.get()};
    LibrarySearch search;
    EXPECT_EQ(search.filter(items), items);
    search.setText(QStringLiteral("LIGHTS"));
    EXPECT_EQ(search.filter(items), (QList<LibraryItem*>{first.get(), third.get()}));

    second->setTitle(QStringLiteral("River lights"));
    search.forgetItems();
    EXPECT_EQ(search.filter(items), items);
    search.setText(QString());
    EXPECT_EQ(search.filter(items), items);
}

TEST(LibraryRules, TheSubtitleIsTheUploaderElseTheHost) {
    EXPECT_EQ(LibraryRules::subtitle(QStringLiteral("Ada"), QUrl(QStringLiteral("https://example.com/v"))),
              QStringLiteral("Ada"));
    EXPECT_EQ(LibraryRules::subtitle(std::nullopt, QUrl(QStringLiteral("https://videos.example.org/v"))),
              QStringLiteral("videos.example.org"));
    EXPECT_EQ(LibraryRules::subtitle(std::nullopt, QUrl(QStringLiteral("file:relative"))), QString());
}

TEST(LibraryGridLayout, FitsColumnsOfAtLeast140AndFindsRowsAndTiles) {
    const struct {
        qreal width;
        int columns;
        qreal tileWidth;
    } widths[] = {
        {100, 1, 100}, {140, 1, 140}, {291, 1, 291},       {292, 2, 140},
        {296, 2, 142}, {600, 4, 141}, {1000, 6, 156.6666},
    };
    for (const auto& expected : widths) {
        SCOPED_TRACE(expected.width);
        const LibraryGridLayout layout(expected.width, 10, 50);
        EXPECT_EQ(layout.columns(), expected.columns);
        EXPECT_NEAR(layout.tileWidth(), expected.tileWidth, 0.001);
    }

    // Three columns of 152; tiles 95 + 10 + 50 = 155 tall, rows 167 apart.
    const LibraryGridLayout layout(480, 10, 50);
    EXPECT_EQ(layout.columns(), 3);
    EXPECT_EQ(layout.rows(), 4);
    EXPECT_DOUBLE_EQ(layout.tileHeight(), 155);
    EXPECT_DOUBLE_EQ(layout.height(), 4 * 155 + 3 * 12);
    EXPECT_EQ(layout.frame(4), QRectF(164, 167, 152, 155));
    EXPECT_EQ(layout.tilesBetween(0, 1), std::make_pair(0, 3));
    // The gap under the first row reaches no tile; the next row's first pixel does.
    const auto reachesNone = [](std::pair<int, int> range) {
        return range.first == range.second;
    };
    EXPECT_TRUE(reachesNone(layout.tilesBetween(156, 166)));
    EXPECT_TRUE(reachesNone(layout.tilesBetween(155, 167)));
    EXPECT_TRUE(reachesNone(layout.tilesBetween(700, 900)));
    EXPECT_EQ(layout.tilesBetween(155, 168), std::make_pair(3, 6));
    EXPECT_EQ(layout.tilesBetween(-500, 10000), std::make_pair(0, 10));
    EXPECT_EQ(layout.tilesBetween(600, 700), std::make_pair(9, 10));
    EXPECT_EQ(layout.tileAt(QPointF(170, 170)), 4);
    EXPECT_EQ(layout.tileAt(QPointF(158, 170)), std::nullopt);
    EXPECT_EQ(layout.tileAt(QPointF(10, 160)), std::nullopt);
    EXPECT_EQ(layout.tileAt(QPointF(200, 600)), std::nullopt);
    EXPECT_EQ(LibraryGridLayout(600, 0, 50).height(), 0);
}

TEST(LibraryGridNavigation, TheArrowsStayInsideTheGrid) {
    using Move = LibraryGridNavigation::Move;
    // Three columns, ten tiles: rows 0-2, 3-5, 6-8 and 9 alone.
    const LibraryGridLayout layout(480, 10, 50);
    const struct {
        int from;
        Move move;
        int to;
    } moves[] = {
        {-1, Move::down, 0}, {-1, Move::left, 0}, {0, Move::left, 0},   {2, Move::right, 3},
        {9, Move::right, 9}, {1, Move::up, 1},    {4, Move::up, 1},     {4, Move::down, 7},
        {6, Move::down, 9},  {7, Move::down, 9},  {8, Move::down, 9},   {9, Move::down, 9},
        {9, Move::up, 6},    {5, Move::left, 4},  {12, Move::right, 0},
    };
    for (const auto& expected : moves) {
        SCOPED_TRACE(expected.from);
        EXPECT_EQ(LibraryGridNavigation::moved(layout, expected.from, expected.move), expected.to);
    }
    EXPECT_EQ(LibraryGridNavigation::moved(LibraryGridLayout(480, 0, 50), -1, Move::down), -1);
    // One column: up and down step by one.
    const LibraryGridLayout column(100, 3, 50);
    EXPECT_EQ(LibraryGridNavigation::moved(column, 1, Move::down), 2);
    EXPECT_EQ(LibraryGridNavigation::moved(column, 2, Move::down), 2);
    EXPECT_EQ(LibraryGridNavigation::moved(column, 1, Move::up), 0);
}

TEST(LibraryPaneContent, FollowsTheNumberOfSelectedIds) {
    auto a = makeItem(QStringLiteral("A"), 1000);
    auto b = makeItem(QStringLiteral("B"), 250);
    const QList<LibraryItem*> items{a.get(), b.get()};
    const QUuid stale = QUuid::createUuid();
    using Kind = LibraryPaneContent::Kind;
    const struct {
        const char* what;
        QSet<QUuid> selected;
        LibraryPaneContent content;
    } cases[] = {
        {"nothing", {}, {Kind::placeholder, nullptr, 0, 0}},
        {"one", {b->id()}, {Kind::single, b.get(), 1, 250}},
        {"one whose record is gone", {stale}, {Kind::placeholder, nullptr, 1, 0}},
        {"two", {a->id(), b->id()}, {Kind::summary, nullptr, 2, 1250}},
        {"one live and one gone", {a->id(), stale}, {Kind::summary, nullptr, 2, 1000}},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.what);
        EXPECT_EQ(LibraryPaneContent::of(items, expected.selected), expected.content);
    }
}
