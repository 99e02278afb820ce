#include "store/MacAppStore.h"
#include "store/DownloadStorage.h"
#include "store/CompletionNotifier.h"
#include "store/NetworkMonitor.h"
#include "tests/store/FakeDownloadEngine.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

#include <QSignalSpy>
#include <QTemporaryDir>

using namespace kestro;

namespace {

class MacAppStoreTest : public ::testing::Test {
protected:
    MacAppStoreTest()
        : storage(folder.path()),
          notifier(QDBusConnection(QStringLiteral("nowhere"))),
          store(MacAppStore::Services{&engine, &storage, &notifier, DesktopFeedback::system()}) {}

    QTemporaryDir folder;
    test::FakeDownloadEngine engine;
    DownloadStorage storage;
    CompletionNotifier notifier;
    MacAppStore store;
};

}  // namespace

TEST_F(MacAppStoreTest, StartsEmpty) {
    EXPECT_EQ(store.selectedTab(), MacTab::home);
    EXPECT_TRUE(store.activeDownloads().isEmpty());
    EXPECT_FALSE(store.pendingFormatPick().has_value());
    EXPECT_FALSE(store.engineError().has_value());
    EXPECT_FALSE(store.showEngineError());
    EXPECT_FALSE(store.engineReady());
    EXPECT_FALSE(store.showBatchPaste());
    EXPECT_FALSE(store.startedToast().has_value());
    EXPECT_FALSE(store.completedToast().has_value());
    EXPECT_EQ(store.inFlightTask(), nullptr);
    EXPECT_NE(store.network(), nullptr);
    EXPECT_EQ(store.preferences(), Preferences());
    EXPECT_EQ(kAllMacTabs, (std::array{MacTab::home, MacTab::downloads, MacTab::library, MacTab::settings}));
}

TEST_F(MacAppStoreTest, EachFieldNotifiesByItsRule) {
    Preferences changed;
    changed.wifiOnly = false;
    const CompletedToast toast{QUuid::createUuid(), QStringLiteral("t"), QUrl::fromLocalFile(QStringLiteral("/a"))};
    auto* otherMonitor = new NetworkMonitor(&store);
    CompletedToast otherFile = toast;
    otherFile.fileURL = QUrl::fromLocalFile(QStringLiteral("/b"));
    EXPECT_NE(toast, otherFile);

    const struct {
        const char* field;
        void (MacAppStore::*signal)();
        std::function<void()> sameWrite;
        std::function<void()> newWrite;
        bool sameWriteNotifies;
    } cases[] = {
        {"selectedTab", &MacAppStore::selectedTabChanged, [&] { store.setSelectedTab(MacTab::home); },
         [&] { store.setSelectedTab(MacTab::library); }, false},
        {"activeDownloads", &MacAppStore::activeDownloadsChanged, [&] { store.setActiveDownloads({}); },
         [&] { store.setActiveDownloads({}); }, true},
        {"pendingFormatPick", &MacAppStore::pendingFormatPickChanged,
         [&] { store.setPendingFormatPick(std::nullopt); }, [&] { store.setPendingFormatPick(FormatPickRequest{}); },
         true},
        {"preferences", &MacAppStore::preferencesChanged, [&] { store.setPreferences(Preferences()); },
         [&] { store.setPreferences(changed); }, false},
        {"engineError", &MacAppStore::engineErrorChanged, [&] { store.setEngineError(std::nullopt); },
         [&] { store.setEngineError(QStringLiteral("x")); }, false},
        {"showEngineError", &MacAppStore::showEngineErrorChanged, [&] { store.setShowEngineError(false); },
         [&] { store.setShowEngineError(true); }, false},
        {"engineReady", &MacAppStore::engineReadyChanged, [&] { store.setEngineReady(false); },
         [&] { store.setEngineReady(true); }, false},
        {"showBatchPaste", &MacAppStore::showBatchPasteChanged, [&] { store.setShowBatchPaste(false); },
         [&] { store.setShowBatchPaste(true); }, false},
        {"startedToast", &MacAppStore::startedToastChanged, [&] { store.setStartedToast(std::nullopt); },
         [&] { store.setStartedToast(QStringLiteral("mp4")); }, false},
        {"completedToast", &MacAppStore::completedToastChanged, [&] { store.setCompletedToast(std::nullopt); },
         [&] { store.setCompletedToast(toast); }, false},
        {"network", &MacAppStore::networkChanged, [&] { store.setNetwork(store.network()); },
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

TEST_F(MacAppStoreTest, BootstrapSetsReadinessOrRaisesTheAlert) {
    QSignalSpy ready(&store, &MacAppStore::engineReadyChanged);
    test::waitFor(store.bootstrapEngine());
    test::waitFor(store.bootstrapEngine());
    EXPECT_TRUE(store.engineReady());
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(engine.bootstraps, 2);

    test::FakeDownloadEngine failing;
    failing.bootstrapError = EngineError::bootstrapFailed(QStringLiteral("no interpreter"));
    MacAppStore broken(MacAppStore::Services{&failing, &storage, &notifier, DesktopFeedback::system()});
    QSignalSpy error(&broken, &MacAppStore::engineErrorChanged);
    QSignalSpy alert(&broken, &MacAppStore::showEngineErrorChanged);
    test::waitFor(broken.bootstrapEngine());
    test::waitFor(broken.bootstrapEngine());
    EXPECT_EQ(broken.engineError(), QStringLiteral("Could not start the engine: Engine could not start: no interpreter"));
    EXPECT_TRUE(broken.showEngineError());
    EXPECT_FALSE(broken.engineReady());
    EXPECT_EQ(error.count(), 1);
    EXPECT_EQ(alert.count(), 1);
}
