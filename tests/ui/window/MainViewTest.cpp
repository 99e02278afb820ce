#include "tests/ui/ApplicationFixture.h"

#include "engine/Format.h"
#include "tests/support/QtPrinters.h"
#include "tests/ui/PixelChecks.h"
#include "ui/banners/BannerLayer.h"
#include "ui/design/Palette.h"
#include "ui/window/Sidebar.h"
#include "ui/window/SidebarRow.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QSignalSpy>
#include <QSplitter>

using namespace kestro;
using kestro::test::ApplicationFixture;
using kestro::test::showsColor;

namespace {

class MainViewTest : public ApplicationFixture {
protected:
    // Queues a download as a picked format would.
    void queue(const QString& link) {
        Format format;
        format.id = QStringLiteral("18");
        format.ext = QStringLiteral("mp4");
        store().startDownload(QUrl(link), format);
    }

    FormatPickRequest pick(const QString& link) {
        return FormatPickRequest{QUuid::createUuid(), QUrl(link), MediaInfo{}};
    }

    SidebarRow& queueRow() { return view().sidebar().row(Tab::downloads); }
};

}  // namespace

TEST_F(MainViewTest, SidebarAndDetailSitSideBySide) {
    showWindow();
    QSplitter& split = view().splitView();
    ASSERT_EQ(split.count(), 2);
    EXPECT_EQ(split.widget(0), &view().sidebar());
    EXPECT_EQ(split.sizes()[0], Sidebar::kIdealWidth);
    // Widening the window widens the detail column, not the sidebar.
    window().resize(1400, 800);
    QTest::qWait(0);
    EXPECT_EQ(split.sizes()[0], Sidebar::kIdealWidth);
    EXPECT_GT(split.sizes()[1], 1400 - Sidebar::kMaximumWidth);
}

TEST_F(MainViewTest, TheQueueBadgeCountsTheDownloadsInFlight) {
    showWindow();
    EXPECT_FALSE(queueRow().badge().has_value());

    queue(QStringLiteral("https://a.example/one"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.runs.size() == 1; }));
    EXPECT_EQ(queueRow().badgeText(), QStringLiteral("1"));
    queue(QStringLiteral("https://a.example/two"));
    EXPECT_EQ(queueRow().badgeText(), QStringLiteral("2"));

    // Drawn as an accent capsule at the row's trailing edge.
    const QImage row = queueRow().grab().toImage();
    const QRectF badge = queueRow().badgeRect();
    EXPECT_TRUE(showsColor(row, qRound(badge.left() + 3), qRound(badge.center().y()), Palette::accent()));

    // A failed download no longer counts, nor a cancelled one.
    engine.runs[0].finish(std::make_exception_ptr(EngineError::downloadFailed(QStringLiteral("gone"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return queueRow().badgeText() == QStringLiteral("1"); }));
    store().cancelDownload(store().activeDownloads().last()->id());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !queueRow().badge().has_value(); }));
}

TEST_F(MainViewTest, TheFooterTellsWhetherTheEngineIsReady) {
    Sidebar& sidebar = view().sidebar();
    EXPECT_EQ(sidebar.engineStatusText(), QStringLiteral("Booting…"));
    EXPECT_EQ(sidebar.engineStatusColor(), Palette::warning());
    store().setEngineReady(true);
    EXPECT_EQ(sidebar.engineStatusText(), QStringLiteral("Engine ready"));
    EXPECT_EQ(sidebar.engineStatusColor(), Palette::success());
}

TEST_F(MainViewTest, ChoosingARowShowsItsTabAfresh) {
    showWindow();
    const QPointer<QWidget> home = view().detail();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(view().sidebar().row(Tab::home).isSelected());

    QTest::mouseClick(&view().sidebar().row(Tab::library), Qt::LeftButton);
    EXPECT_EQ(store().selectedTab(), Tab::library);
    EXPECT_TRUE(view().sidebar().row(Tab::library).isSelected());
    EXPECT_FALSE(view().sidebar().row(Tab::home).isSelected());
    const QPointer<QWidget> library = view().detail();
    EXPECT_NE(library, home);
    ASSERT_TRUE(QTest::qWaitFor([&] { return home == nullptr; }));

    // The row of the tab already shown changes nothing.
    QTest::mouseClick(&view().sidebar().row(Tab::library), Qt::LeftButton);
    EXPECT_EQ(view().detail(), library);

    // The store's choice, from wherever it comes, is the sidebar's too.
    store().setSelectedTab(Tab::settings);
    EXPECT_TRUE(view().sidebar().row(Tab::settings).isSelected());
    EXPECT_NE(view().detail(), library);
}

TEST_F(MainViewTest, ThePickerFollowsThePendingRequest) {
    showWindow();
    store().setPendingFormatPick(pick(QStringLiteral("https://a.example/v")));
    const QPointer<QDialog> first = view().formatPicker();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());

    // A new request replaces the sheet, and stays pending.
    const FormatPickRequest second = pick(QStringLiteral("https://b.example/v"));
    store().setPendingFormatPick(second);
    ASSERT_NE(view().formatPicker(), nullptr);
    EXPECT_NE(view().formatPicker(), first.data());
    ASSERT_TRUE(QTest::qWaitFor([&] { return first == nullptr; }));
    EXPECT_EQ(store().pendingFormatPick(), second);

    // Closing it without a pick clears the request and queues nothing.
    view().formatPicker()->reject();
    EXPECT_FALSE(store().pendingFormatPick().has_value());
    EXPECT_TRUE(store().activeDownloads().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return view().formatPicker() == nullptr; }));

    // The same link asked again opens it again.
    store().setPendingFormatPick(pick(QStringLiteral("https://b.example/v")));
    EXPECT_NE(view().formatPicker(), nullptr);
}

TEST_F(MainViewTest, TheBatchSheetFollowsItsFlag) {
    showWindow();
    store().setShowBatchPaste(true);
    const QPointer<QDialog> sheet = view().batchPasteSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    sheet->reject();
    EXPECT_FALSE(store().showBatchPaste());

    store().setShowBatchPaste(true);
    ASSERT_NE(view().batchPasteSheet(), nullptr);
    store().setShowBatchPaste(false);
    EXPECT_EQ(view().batchPasteSheet(), nullptr);
}

TEST_F(MainViewTest, TheAlertComesBackWhenTheSameErrorIsRaisedAgain) {
    showWindow();
    const QString text = QStringLiteral("Could not read media info: <b>404</b>");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        store().setEngineError(text);
        store().setShowEngineError(true);
        QMessageBox* alert = view().engineErrorAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_TRUE(alert->isVisible());
        // Verbatim, not read as markup.
        EXPECT_EQ(alert->text(), text);
        EXPECT_EQ(alert->textFormat(), Qt::PlainText);
        alert->buttons()[0]->click();
        EXPECT_FALSE(store().showEngineError());
        EXPECT_EQ(store().engineError(), text);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view().engineErrorAlert() == nullptr; }));
    }
}

TEST_F(MainViewTest, BannersFloatOverBothColumnsAndLetClicksThrough) {
    showWindow();
    QWidget* layer = view().bannerLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->geometry(), view().rect());

    store().setStartedBanner(QStringLiteral("A video"));
    QWidget* banner = static_cast<BannerLayer*>(layer)->shownBanner();
    ASSERT_NE(banner, nullptr);
    // Centred on the window, not on the detail column.
    EXPECT_NEAR(banner->geometry().center().x(), view().width() / 2.0, 1);

    // Beside the banner the rows under the layer take the clicks.
    SidebarRow& library = view().sidebar().row(Tab::library);
    EXPECT_EQ(view().childAt(library.mapTo(&view(), library.rect().center())), &library);
}
