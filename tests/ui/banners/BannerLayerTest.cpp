#include "ui/banners/BannerLayer.h"

#include "platform/network/NetworkPathSource.h"
#include "store/NetworkMonitor.h"
#include "store/Store.h"
#include "tests/support/ShowAndWait.h"
#include "tests/support/StoreRig.h"
#include "ui/banners/CompletedBanner.h"
#include "ui/banners/OfflineBanner.h"
#include "ui/banners/StartedBanner.h"
#include "ui/design/PlainButton.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QGraphicsOpacityEffect>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace kestro;

namespace {

using Kind = BannerChoice::Kind;

// Reachability the test decides: the system's cannot be switched off.
class ScriptedPathSource final : public NetworkPathSource {
public:
    void start(Handler handler) override { handler_ = std::move(handler); }
    void cancel() override { handler_ = nullptr; }
    void deliver(bool online) {
        if (handler_) {
            handler_(NetworkPath{online, false, true});
        }
    }

private:
    Handler handler_;
};

// Generous: the waits end as soon as what they wait for happens.
constexpr int kWaitMs = 15000;

// A window of the size of a detail column with a button that fills it,
// the screen below, and the banner layer over it, working on a store with
// real storage on a temporary folder. The banners never reach the engine.
class BannerLayerTest : public ::testing::Test, public test::FakeEngineStoreRig {
protected:
    BannerLayerTest() : monitor(makeSource()) {
        store.setNetwork(&monitor);
        window.resize(800, 600);
        screenBelow = new QPushButton(QStringLiteral("Below"), &window);
        screenBelow->setGeometry(window.rect());
        layer = new BannerLayer(store, &window);
        layer->setGeometry(window.rect());
    }

    std::unique_ptr<NetworkPathSource> makeSource() {
        auto source = std::make_unique<ScriptedPathSource>();
        paths = source.get();
        return source;
    }

    void showWindow() { ASSERT_TRUE(test::showAndWait(window)); }

    template <typename Banner>
    Banner* shown() const {
        return qobject_cast<Banner*>(layer->shownBanner());
    }

    // Whether no banner of the kind is left in the layer, leaving ones included.
    template <typename Banner>
    bool gone() const {
        return layer->findChildren<Banner*>().isEmpty();
    }

    static CompletedBannerInfo info(const QString& title) {
        return {QUuid::createUuid(), title,
                QUrl::fromLocalFile(QStringLiteral("/tmp/") + title + QStringLiteral(".mp4"))};
    }

    ScriptedPathSource* paths = nullptr;
    NetworkMonitor monitor;
    QWidget window;
    QPushButton* screenBelow = nullptr;
    BannerLayer* layer = nullptr;
};

}  // namespace

TEST_F(BannerLayerTest, AStartedDownloadMovesInAndGoesWhenItsTimerRunsOut) {
    showWindow();
    store.setStartedBanner(QStringLiteral("720p • mp4"));

    auto* banner = shown<StartedBanner>();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->label(), QStringLiteral("720p • mp4"));
    // It starts above the top edge, transparent, and comes to rest below it.
    const int height = banner->height();
    EXPECT_EQ(banner->geometry(), BannerLayer::offstageGeometry(Kind::started, layer->width(), height));
    auto* fade = qobject_cast<QGraphicsOpacityEffect*>(banner->graphicsEffect());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->opacity(), 0.0);
    const QRect resting = BannerLayer::restingGeometry(Kind::started, layer->width(), height);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return banner->geometry() == resting && fade->opacity() == 1.0; }, kWaitMs));

    EXPECT_TRUE(QTest::qWaitFor([&] { return !store.startedBanner(); }, kWaitMs));
    EXPECT_EQ(layer->shownKind(), Kind::none);
    EXPECT_TRUE(QTest::qWaitFor([&] { return gone<StartedBanner>(); }, kWaitMs));
}

TEST_F(BannerLayerTest, OnlyAChangedTitleRestartsTheTimerAndTheCancelledTimerClearsItAtOnce) {
    showWindow();
    const struct {
        QString second;
        std::optional<QString> rightAfter;
    } rows[] = {
        // The same text again is no change: the first timer runs on.
        {QStringLiteral("720p • mp4"), QStringLiteral("720p • mp4")},
        // Another text restarts the timer; the cancelled one clears the field.
        {QStringLiteral("1080p • mp4"), std::nullopt},
    };
    for (const auto& row : rows) {
        store.setStartedBanner(QStringLiteral("720p • mp4"));
        store.setStartedBanner(row.second);
        EXPECT_EQ(store.startedBanner(), row.rightAfter) << row.second.toStdString();
        EXPECT_EQ(layer->shownKind(), row.rightAfter ? Kind::started : Kind::none)
            << row.second.toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !store.startedBanner(); }, kWaitMs))
            << row.second.toStdString();
    }
}

TEST_F(BannerLayerTest, TimersRunWhetherTheirBannerShowsOrNot) {
    showWindow();
    store.setStartedBanner(QStringLiteral("Clip"));
    store.setCompletedBanner(info(QStringLiteral("Clip")));
    ASSERT_EQ(layer->shownKind(), Kind::completed);
    EXPECT_EQ(shown<CompletedBanner>()->info(), store.completedBanner());

    // The started banner, hidden behind the completion banner, times out first.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !store.startedBanner(); }, kWaitMs));
    EXPECT_TRUE(store.completedBanner().has_value());
    EXPECT_EQ(layer->shownKind(), Kind::completed);

    EXPECT_TRUE(QTest::qWaitFor([&] { return !store.completedBanner(); }, kWaitMs));
    EXPECT_EQ(layer->shownKind(), Kind::none);
    EXPECT_TRUE(QTest::qWaitFor([&] { return gone<CompletedBanner>(); }, kWaitMs));
}

TEST_F(BannerLayerTest, TheOfflineBannerFollowsTheNetworkMonitor) {
    // Not shown, so no timer takes the started banner down meanwhile.
    store.setStartedBanner(QStringLiteral("Clip"));
    ASSERT_EQ(layer->shownKind(), Kind::started);

    paths->deliver(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return layer->shownKind() == Kind::offline; }, kWaitMs));
    EXPECT_NE(shown<OfflineBanner>(), nullptr);

    paths->deliver(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return layer->shownKind() == Kind::started; }, kWaitMs));
    EXPECT_EQ(shown<StartedBanner>()->label(), QStringLiteral("Clip"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return gone<OfflineBanner>(); }, kWaitMs));
}

TEST_F(BannerLayerTest, PressingTheStartedBannerShowsTheQueue) {
    showWindow();
    store.setStartedBanner(QStringLiteral("Clip"));
    auto* banner = shown<StartedBanner>();
    ASSERT_NE(banner, nullptr);

    QTest::mouseClick(banner, Qt::LeftButton, Qt::NoModifier, banner->cardRect().center().toPoint());

    EXPECT_EQ(store.selectedTab(), Tab::downloads);
    EXPECT_FALSE(store.startedBanner().has_value());
    EXPECT_EQ(layer->shownKind(), Kind::none);
}

TEST_F(BannerLayerTest, OpenShowsTheLibraryAndDismissOnlyTakesTheBannerDown) {
    showWindow();
    const struct {
        const char* button;
        Tab tab;
    } rows[] = {
        {"open", Tab::library},
        {"dismiss", Tab::home},
    };
    for (const auto& row : rows) {
        store.setSelectedTab(Tab::home);
        store.setCompletedBanner(info(QStringLiteral("Clip")));
        auto* banner = shown<CompletedBanner>();
        ASSERT_NE(banner, nullptr) << row.button;
        auto* button = banner->findChild<PlainButton*>(QString::fromLatin1(row.button));
        ASSERT_NE(button, nullptr) << row.button;

        QTest::mouseClick(button, Qt::LeftButton);

        EXPECT_EQ(store.selectedTab(), row.tab) << row.button;
        EXPECT_FALSE(store.completedBanner().has_value()) << row.button;
        EXPECT_EQ(layer->shownKind(), Kind::none) << row.button;
    }
}

TEST_F(BannerLayerTest, ClicksOutsideTheBannerReachTheScreenBelow) {
    showWindow();
    QSignalSpy belowClicked(screenBelow, &QPushButton::clicked);
    const QPoint nearTheTop(400, 30);
    const QPoint nearTheBottom(400, 550);

    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, nearTheTop);
    EXPECT_EQ(belowClicked.count(), 1);

    store.setStartedBanner(QStringLiteral("Clip"));
    auto* banner = shown<StartedBanner>();
    ASSERT_NE(banner, nullptr);
    const QRect resting = BannerLayer::restingGeometry(Kind::started, layer->width(), banner->height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return banner->geometry() == resting; }, kWaitMs));

    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, nearTheBottom);
    EXPECT_EQ(belowClicked.count(), 2);

    // The card's shadow takes no clicks: 4 px beside the card and 4 px below
    // it, inside the banner's own widget, the screen below is reached.
    const QRect card = banner->cardRect().toAlignedRect().translated(banner->mapTo(&window, QPoint(0, 0)));
    const QPoint besideTheCard(card.left() - 4, card.center().y());
    const QPoint belowTheCard(card.center().x(), card.bottom() + 4);
    ASSERT_TRUE(banner->geometry().contains(besideTheCard));
    ASSERT_TRUE(banner->geometry().contains(belowTheCard));
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, besideTheCard);
    EXPECT_EQ(belowClicked.count(), 3);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, belowTheCard);
    EXPECT_EQ(belowClicked.count(), 4);
    EXPECT_EQ(store.selectedTab(), Tab::home);
    // The shadow still shows there, drawn from beneath the layer.
    const QImage shown = window.grab().toImage();
    EXPECT_LT(shown.pixelColor(belowTheCard).lightness(),
              screenBelow->grab().toImage().pixelColor(belowTheCard).lightness());

    const QPoint onTheCard = banner->mapTo(&window, banner->cardRect().center().toPoint());
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, onTheCard);
    EXPECT_EQ(belowClicked.count(), 4);
    EXPECT_EQ(store.selectedTab(), Tab::downloads);
}

TEST_F(BannerLayerTest, TheTimersRunWhileTheLayerIsShown) {
    // Set while nothing is shown: cleared once the layer has been shown.
    store.setStartedBanner(QStringLiteral("Clip"));
    showWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !store.startedBanner(); }, kWaitMs));

    // The window's content going away cancels the timers, which clears the fields.
    store.setCompletedBanner(info(QStringLiteral("Clip")));
    window.hide();
    EXPECT_FALSE(store.completedBanner().has_value());

    showWindow();
    store.setStartedBanner(QStringLiteral("Next"));
    delete layer;
    layer = nullptr;
    EXPECT_FALSE(store.startedBanner().has_value());
}
