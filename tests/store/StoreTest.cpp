#include "store/NetworkMonitor.h"
#include "store/Store.h"
#include "tests/support/FakeDownloadEngine.h"
#include "tests/support/StoreRig.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

#include <QSignalSpy>

using namespace kestro;

namespace {

class StoreTest : public ::testing::Test, public test::FakeEngineStoreRig {};

}  // namespace

TEST_F(StoreTest, StartsEmpty) {
    EXPECT_EQ(store.selectedTab(), Tab::home);
    EXPECT_TRUE(store.activeDownloads().isEmpty());
    EXPECT_FALSE(store.pendingFormatPick().has_value());
    EXPECT_FALSE(store.engineError().has_value());
    EXPECT_FALSE(store.showEngineError());
    EXPECT_FALSE(store.engineReady());
    EXPECT_FALSE(store.showBatchPaste());
    EXPECT_FALSE(store.startedBanner().has_value());
    EXPECT_FALSE(store.completedBanner().has_value());
    EXPECT_EQ(store.inFlightTask(), nullptr);
    EXPECT_NE(store.network(), nullptr);
    EXPECT_EQ(store.preferences(), Preferences());
    EXPECT_EQ(kAllTabs, (std::array{Tab::home, Tab::downloads, Tab::library, Tab::settings}));
}

TEST_F(StoreTest, EachFieldNotifiesByItsRule) {
    Preferences changed;
    changed.wifiOnly = false;
    const CompletedBannerInfo info{QUuid::createUuid(), QStringLiteral("t"),
                                   QUrl::fromLocalFile(QStringLiteral("/a"))};
    auto* otherMonitor = new NetworkMonitor(&store);
    CompletedBannerInfo otherFile = info;
    otherFile.fileURL = QUrl::fromLocalFile(QStringLiteral("/b"));
    EXPECT_NE(info, otherFile);

    const struct {
        const char* field;
        void (Store::*signal)();
        std::function<void()> sameWrite;
        std::function<void()> newWrite;
        bool sameWriteNotifies;
    } cases[] = {
        {"selectedTab", &Store::selectedTabChanged, [&] { store.setSelectedTab(Tab::home); },
         [&] { store.setSelectedTab(Tab::library); }, false},
        {"activeDownloads", &Store::activeDownloadsChanged, [&] { store.setActiveDownloads({}); },
         [&] { store.setActiveDownloads({}); }, true},
        {"pendingFormatPick", &Store::pendingFormatPickChanged,
         [&] { store.setPendingFormatPick(std::nullopt); },
         [&] { store.setPendingFormatPick(FormatPickRequest{}); }, true},
        {"preferences", &Store::preferencesChanged, [&] { store.setPreferences(Preferences()); },
         [&] { store.setPreferences(changed); }, false},
        {"engineError", &Store::engineErrorChanged, [&] { store.setEngineError(std::nullopt); },
         [&] { store.setEngineError(QStringLiteral("x")); }, false},
        {"showEngineError", &Store::showEngineErrorChanged, [&] { store.setShowEngineError(false); },
         [&] { store.setShowEngineError(true); }, false},
        {"engineReady", &Store::engineReadyChanged, [&] { store.setEngineReady(false); },
         [&] { store.setEngineReady(true); }, false},
        {"showBatchPaste", &Store::showBatchPasteChanged, [&] { store.setShowBatchPaste(false); },
         [&] { store.setShowBatchPaste(true); }, false},
        {"startedBanner", &Store::startedBannerChanged, [&] { store.setStartedBanner(std::nullopt); },
         [&] { store.setStartedBanner(QStringLiteral("mp4")); }, false},
        {"completedBanner", &Store::completedBannerChanged, [&] { store.setCompletedBanner(std::nullopt); },
         [&] { store.setCompletedBanner(info); }, false},
        {"network", &Store::networkChanged, [&] { store.setNetwork(store.network()); },
         [&] { store.setNetwork(otherMonitor); }, false},
    };
    for (const auto& test : cases) {
        QSignalSpy spy(&store, test.signal);
        test.sameWrite();
        EXPECT_EQ(spy.count(), test.sameWriteNotifies ? 1 : 0) << test.field;
        test.newWrite();
        EXPECT_EQ(spy.count(), test.sameWriteNotifies ? 2 : 1) << test.field;
        test.newWrite();
        EXPECT_EQ(spy.count(), test.sameWriteNotifies ? 3 : 1) << test.field << " (same value again)";
    }
}

TEST_F(StoreTest, BootstrapSetsReadinessOrRaisesTheAlert) {
    QSignalSpy ready(&store, &Store::engineReadyChanged);
    test::waitFor(store.bootstrapEngine());
    test::waitFor(store.bootstrapEngine());
    EXPECT_TRUE(store.engineReady());
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(engine.bootstraps, 2);

    test::FakeDownloadEngine failing;
    failing.bootstrapError = EngineError::bootstrapFailed(QStringLiteral("no interpreter"));
    Store broken(services(failing));
    QSignalSpy error(&broken, &Store::engineErrorChanged);
    QSignalSpy alert(&broken, &Store::showEngineErrorChanged);
    test::waitFor(broken.bootstrapEngine());
    test::waitFor(broken.bootstrapEngine());
    EXPECT_EQ(broken.engineError(),
              QStringLiteral("Could not start the engine: Engine could not start: no interpreter"));
    EXPECT_TRUE(broken.showEngineError());
    EXPECT_FALSE(broken.engineReady());
    EXPECT_EQ(error.count(), 1);
    EXPECT_EQ(alert.count(), 1);
}
