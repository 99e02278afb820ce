#include "engine/YtDlpService.h"
#include "platform/persistence/ModelContainer.h"
#include "platform/persistence/ModelContext.h"
#include "platform/persistence/SearchIndex.h"
#include "store/CompletionNotifier.h"
#include "store/DownloadStorage.h"
#include "store/LibraryItem.h"
#include "store/Store.h"
#include "tests/store/FakeNotificationServer.h"
#include "tests/store/PrivateBus.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

using namespace kestro;

// The whole road without a window: a quick download of a VP9 page served on
// 127.0.0.1 through the real engine, recorded in a real library, indexed,
// announced by the banner and, with Kestro in the background, by a notice.
TEST(StoreEndToEnd, AQuickDownloadLandsInTheLibraryWithItsNotice) {
    QTemporaryDir served;
    test::MediaFixtures::webmVp9Opus(served.filePath(QStringLiteral("clip.webm")), 2.0);
    test::LocalHttpServer server(served.path());

    test::PrivateBus bus;
    test::FakeNotificationServer notices({QStringLiteral("body"), QStringLiteral("sound")});
    ASSERT_TRUE(notices.registerOn(bus.connect(QStringLiteral("notification-service"))));
    CompletionNotifier notifier(bus.connect(QStringLiteral("kestro")));

    QTemporaryDir support;
    DownloadStorage storage(support.path());
    int beeps = 0;
    int levelChangeSignals = 0;
    Store store(Store::Services{
        .engine = &YtDlpService::shared(),
        .storage = &storage,
        .notifier = &notifier,
        .feedback = {.isApplicationActive = [] { return false; },
                     .beep = [&] { ++beeps; },
                     .signalLevelChange =
                         [&] {
                             ++levelChangeSignals;
                         }},
    });

    test::waitFor(store.quickDownload(server.url(QStringLiteral("clip.webm")), QStringLiteral("best")));
    ASSERT_EQ(store.activeDownloads().size(), 1) << store.engineError().value_or(QString()).toStdString();
    const auto item = store.activeDownloads().first();
    test::waitFor(store.waitForDownloads());

    ASSERT_EQ(item->state(), ItemState::done()) << item->state().text().toStdString();
    EXPECT_EQ(item->title(), QStringLiteral("clip"));
    ASSERT_TRUE(store.completedBanner().has_value());
    EXPECT_EQ(store.completedBanner()->id, item->id());
    EXPECT_EQ(store.completedBanner()->fileURL, item->localFileURL());
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(levelChangeSignals, 1);

    ASSERT_NE(storage.modelContainer(), nullptr);
    const QList<LibraryItem*> records = storage.modelContainer()->mainContext().fetch<LibraryItem>();
    ASSERT_EQ(records.size(), 1);
    const LibraryItem& record = *records.first();
    EXPECT_EQ(record.sourceURL(), item->url());
    EXPECT_EQ(record.title(), QStringLiteral("clip"));
    ASSERT_TRUE(record.durationSeconds().has_value());
    EXPECT_NEAR(*record.durationSeconds(), 2.0, 0.2);
    ASSERT_TRUE(record.thumbnailFileURL().has_value());
    EXPECT_FALSE(QImageReader(record.thumbnailFileURL()->toLocalFile()).read().isNull());
    EXPECT_EQ(record.fileSizeBytes(), QFileInfo(item->localFileURL()->toLocalFile()).size());

    const SearchIndex index(SearchIndex::fileIn(support.path()));
    EXPECT_TRUE(index.item(record.id().toString(QUuid::WithoutBraces).toUpper()).has_value());

    ASSERT_TRUE(QTest::qWaitFor([&] { return notices.received().size() == 1; }, 15000));
    EXPECT_EQ(notices.received().first().summary, QStringLiteral("Saved to your library"));
    EXPECT_EQ(notices.received().first().body, QStringLiteral("clip"));
}
