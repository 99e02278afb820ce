#include "engine/MediaTranscoder.h"
#include "engine/YtDlpService.h"
#include "engine/python/PythonExecutor.h"
#include "platform/persistence/ModelContainer.h"
#include "platform/persistence/ModelContext.h"
#include "platform/persistence/SearchIndex.h"
#include "store/DownloadsDirectory.h"
#include "store/LibraryItem.h"
#include "store/QualityTier.h"
#include "store/Store.h"
#include "tests/store/FakeNotificationServer.h"
#include "tests/store/PrivateBus.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/StoreRig.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>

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
    test::StoreRig kestro(YtDlpService::shared(), bus.connect(QStringLiteral("kestro")));
    kestro.applicationActive = false;
    Store& store = kestro.store;

    test::waitFor(store.quickDownload(server.url(QStringLiteral("clip.webm")), QStringLiteral("best")));
    ASSERT_EQ(store.activeDownloads().size(), 1) << store.engineError().value_or(QString()).toStdString();
    const auto item = store.activeDownloads().first();
    test::waitFor(store.waitForDownloads());

    ASSERT_EQ(item->state(), ItemState::done()) << item->state().text().toStdString();
    EXPECT_EQ(item->title(), QStringLiteral("clip"));
    ASSERT_TRUE(store.completedBanner().has_value());
    EXPECT_EQ(store.completedBanner()->id, item->id());
    EXPECT_EQ(store.completedBanner()->fileURL, item->localFileURL());
    EXPECT_EQ(kestro.beeps, 0);
    EXPECT_EQ(kestro.levelChangeSignals, 1);

    ASSERT_NE(kestro.storage.modelContainer(), nullptr);
    const QList<LibraryItem*> records = kestro.storage.modelContainer()->mainContext().fetch<LibraryItem>();
    ASSERT_EQ(records.size(), 1);
    const LibraryItem& record = *records.first();
    EXPECT_EQ(record.sourceURL(), item->url());
    EXPECT_EQ(record.title(), QStringLiteral("clip"));
    ASSERT_TRUE(record.durationSeconds().has_value());
    EXPECT_NEAR(*record.durationSeconds(), 2.0, 0.2);
    ASSERT_TRUE(record.thumbnailFileURL().has_value());
    EXPECT_FALSE(QImageReader(record.thumbnailFileURL()->toLocalFile()).read().isNull());
    EXPECT_EQ(record.fileSizeBytes(), QFileInfo(item->localFileURL()->toLocalFile()).size());

    const SearchIndex index(SearchIndex::fileIn(kestro.folder.path()));
    EXPECT_TRUE(index.item(record.id().toString(QUuid::WithoutBraces).toUpper()).has_value());

    ASSERT_TRUE(QTest::qWaitFor([&] { return notices.received().size() == 1; }, 15000));
    EXPECT_EQ(notices.received().first().summary, QStringLiteral("Saved to your library"));
    EXPECT_EQ(notices.received().first().body, QStringLiteral("clip"));
}

namespace {

// A store on the real engine and a storage folder of its own, without
// notices or sounds.
struct PlainStore : test::StoreRig {
    PlainStore() : StoreRig(YtDlpService::shared()) {}

    QList<LibraryItem*> records() { return storage.modelContainer()->mainContext().fetch<LibraryItem>(); }
};

}  // namespace

// The generic extractor names both files "clip [clip].mp4": the second takes
// a free name and each record keeps its own file.
TEST(StoreEndToEnd, TwoVideosWithOneNameAreBothKept) {
    QTemporaryDir firstSite;
    QTemporaryDir secondSite;
    test::MediaFixtures::mp4H264Aac(firstSite.filePath(QStringLiteral("clip.mp4")), 1.0);
    test::MediaFixtures::mp4H264Aac(secondSite.filePath(QStringLiteral("clip.mp4")), 3.0);
    const qint64 firstSize = QFileInfo(firstSite.filePath(QStringLiteral("clip.mp4"))).size();
    const qint64 secondSize = QFileInfo(secondSite.filePath(QStringLiteral("clip.mp4"))).size();
    ASSERT_NE(firstSize, secondSize);
    test::LocalHttpServer first(firstSite.path());
    test::LocalHttpServer second(secondSite.path());

    PlainStore kestro;
    test::waitFor(kestro.store.quickDownload(first.url(QStringLiteral("clip.mp4")), QStringLiteral("best")));
    test::waitFor(kestro.store.quickDownload(second.url(QStringLiteral("clip.mp4")), QStringLiteral("best")));
    test::waitFor(kestro.store.waitForDownloads());

    const QList<LibraryItem*> records = kestro.records();
    ASSERT_EQ(records.size(), 2);
    QSet<QUrl> files;
    for (const LibraryItem* record : records) {
        ASSERT_TRUE(record->localFileURL().has_value());
        files.insert(*record->localFileURL());
        EXPECT_EQ(record->fileSizeBytes(), QFileInfo(record->localFileURL()->toLocalFile()).size());
    }
    EXPECT_EQ(files.size(), 2);
    const LibraryItem* fromFirst =
        records.at(0)->sourceURL() == first.url(QStringLiteral("clip.mp4")) ? records.at(0) : records.at(1);
    const LibraryItem* fromSecond = fromFirst == records.at(0) ? records.at(1) : records.at(0);
    EXPECT_EQ(fromFirst->fileSizeBytes(), firstSize);
    EXPECT_EQ(fromSecond->fileSizeBytes(), secondSize);
}

// A data folder where the cookie folder cannot be made (here a plain file
// stands in its place; a read-only folder does the same for a normal user).
TEST(StoreEndToEnd, WithoutACookieFolderDownloadsStillWork) {
    QTemporaryDir served;
    test::MediaFixtures::mp4H264Aac(served.filePath(QStringLiteral("plain.mp4")));
    test::LocalHttpServer server(served.path());
    PlainStore kestro;
    QFile blocker(kestro.folder.filePath(QStringLiteral("cookies")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    test::waitFor(
        kestro.store.quickDownload(server.url(QStringLiteral("plain.mp4")), QStringLiteral("best")));
    test::waitFor(kestro.store.waitForDownloads());

    EXPECT_EQ(kestro.store.engineError(), std::nullopt);
    ASSERT_EQ(kestro.store.activeDownloads().size(), 1);
    EXPECT_EQ(kestro.store.activeDownloads().first()->state(), ItemState::done());
    EXPECT_EQ(kestro.records().size(), 1);
}

TEST(StoreEndToEnd, QuittingMidDownloadEndsItWithinTheBound) {
    QTemporaryDir served;
    QFile blob(served.filePath(QStringLiteral("slow.mp4")));
    ASSERT_TRUE(blob.open(QIODevice::WriteOnly));
    blob.write(QByteArray(4 * 1024 * 1024, 'k'));
    blob.close();
    test::LocalHttpServer server(served.path());
    PlainStore kestro;

    test::waitFor(kestro.store.quickDownload(server.url(QStringLiteral("slow.mp4?throttle=200000")),
                                             QStringLiteral("best")));
    ASSERT_EQ(kestro.store.activeDownloads().size(), 1);
    const auto item = kestro.store.activeDownloads().first();
    ASSERT_TRUE(QTest::qWaitFor([&] { return item->bytesDone() > 0; }, 20000));

    // The quit returns because the cancelled run ended, long before its bound.
    kestro.store.shutDown(std::chrono::minutes(2));
    EXPECT_EQ(item->state(), ItemState::cancelled());
    EXPECT_TRUE(kestro.store.inFlightTask()->isDone());
    EXPECT_TRUE(test::childrenNamed(QStringLiteral("ffmpeg")).isEmpty());
    EXPECT_TRUE(kestro.records().isEmpty());
}

// The generic extractor names one site's clip.mp4 and another's clip.webm
// "clip [clip]"; the second takes a free name so that its poster is its own.
TEST(StoreEndToEnd, FilesOfOneNameButTheExtensionKeepTheirOwnPosters) {
    QTemporaryDir firstSite;
    QTemporaryDir secondSite;
    test::MediaFixtures::mp4H264Aac(firstSite.filePath(QStringLiteral("clip.mp4")), 2.0);
    test::MediaFixtures::webmVp9Opus(secondSite.filePath(QStringLiteral("clip.webm")), 2.0);
    test::LocalHttpServer first(firstSite.path());
    test::LocalHttpServer second(secondSite.path());
    PlainStore kestro;

    test::waitFor(kestro.store.quickDownload(first.url(QStringLiteral("clip.mp4")), QStringLiteral("best")));
    test::waitFor(kestro.store.waitForDownloads());
    ASSERT_EQ(kestro.records().size(), 1);
    const std::optional<QUrl> firstPoster = kestro.records().first()->thumbnailFileURL();
    ASSERT_TRUE(firstPoster.has_value());
    QFile poster(firstPoster->toLocalFile());
    ASSERT_TRUE(poster.open(QIODevice::ReadOnly));
    const QByteArray firstBytes = poster.readAll();
    poster.close();

    test::waitFor(
        kestro.store.quickDownload(second.url(QStringLiteral("clip.webm")), QStringLiteral("best")));
    test::waitFor(kestro.store.waitForDownloads());

    const QList<LibraryItem*> records = kestro.records();
    ASSERT_EQ(records.size(), 2);
    QSet<QUrl> posters;
    for (const LibraryItem* record : records) {
        ASSERT_TRUE(record->thumbnailFileURL().has_value());
        EXPECT_FALSE(QImageReader(record->thumbnailFileURL()->toLocalFile()).read().isNull());
        posters.insert(*record->thumbnailFileURL());
    }
    EXPECT_EQ(posters.size(), 2);
    ASSERT_TRUE(poster.open(QIODevice::ReadOnly));
    EXPECT_EQ(poster.readAll(), firstBytes);
}

// A page whose video is not there yet fails; once it is, Retry downloads what
// the user chose the first time: the quality tier's selector, or the format
// picked from the page.
TEST(StoreEndToEnd, RetryDownloadsTheSameChoiceOnceTheVideoIsThere) {
    QTemporaryDir made;
    test::MediaFixtures::hlsWithSeparateAudio(made.path(), 2.0);
    QTemporaryDir served;
    const QDir source(made.path());
    for (const QString& playlist : source.entryList({QStringLiteral("*.m3u8")})) {
        ASSERT_TRUE(QFile::copy(source.filePath(playlist), served.filePath(playlist)));
    }
    test::LocalHttpServer server(served.path());
    const QUrl page = server.url(QStringLiteral("master.m3u8"));
    PlainStore kestro;
    Store& store = kestro.store;

    // The page's video rendition, as the format picker would hand it on.
    const MediaInfo info = test::waitFor(YtDlpService::shared().probe(page, std::nullopt));
    const auto video = std::find_if(info.formats.begin(), info.formats.end(),
                                    [](const Format& format) { return format.isVideoOnly; });
    ASSERT_NE(video, info.formats.end());

    // Both choices fail while the segments are missing.
    test::waitFor(store.quickDownload(page, qualityTierFormatSelector(QualityTier::p480)));
    store.startDownload(page, *video);
    test::waitFor(store.waitForDownloads());
    ASSERT_EQ(store.activeDownloads().size(), 2);
    const Store::ItemList failed = store.activeDownloads();
    for (const auto& item : failed) {
        ASSERT_EQ(item->state().kind(), ItemState::Kind::failed) << item->state().text().toStdString();
    }
    EXPECT_EQ(failed[0]->formatID(), qualityTierFormatSelector(QualityTier::p480));

    for (const QString& segment : source.entryList({QStringLiteral("*.ts")})) {
        ASSERT_TRUE(QFile::copy(source.filePath(segment), served.filePath(segment)));
    }
    for (const auto& item : failed) {
        test::waitFor(store.retryDownload(item));
    }
    test::waitFor(store.waitForDownloads());
    const Store::ItemList retried = store.activeDownloads();
    ASSERT_EQ(retried.size(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(retried[i]->id(), failed[i]->id());
        EXPECT_EQ(retried[i]->formatID(), failed[i]->formatID());
        EXPECT_EQ(retried[i]->state(), ItemState::done()) << retried[i]->state().text().toStdString();
    }
    EXPECT_EQ(kestro.records().size(), 2);
}

// Kestro dies the moment the file takes its final name, before the events
// of the run reach the store: the main thread does nothing more and the
// store goes, which is what a kill -9 then leaves (the engine's own thread
// is let finish here, a dead process's would not). The next start finds
// the file in the journal and records it, converted for playback.
TEST(StoreEndToEnd, AFileIsRecordedWhenKestroDiesTheMomentItTakesItsName) {
    QTemporaryDir served;
    test::MediaFixtures::mp4H264Aac(served.filePath(QStringLiteral("clip.mp4")));
    test::MediaFixtures::webmVp9Opus(served.filePath(QStringLiteral("clip.webm")));
    test::LocalHttpServer server(served.path());
    for (const char* page : {"clip.mp4", "clip.webm"}) {
        SCOPED_TRACE(page);
        PlainStore kestro;
        auto dying = std::make_unique<Store>(kestro.services());
        // A folder of this run's own, so the final name is known.
        Preferences preferences;
        const QString folder = QUuid::createUuid().toString(QUuid::WithoutBraces);
        preferences.outputTemplate = folder + QStringLiteral("/%(title)s.%(ext)s");
        dying->setPreferences(preferences);
        const QString landing = QDir(QDir(downloadsDirectory().toLocalFile()).filePath(folder))
                                    .filePath(QString::fromLatin1(page));
        Format best;
        best.id = QStringLiteral("best");
        best.ext = QStringLiteral("mp4");

        dying->startDownload(server.url(QString::fromLatin1(page)), best);
        // No event loop from here on: nothing of the run reaches the store.
        const QDeadlineTimer patience(60000);
        while (!QFileInfo::exists(landing) && !patience.hasExpired()) {
            QThread::usleep(100);
        }
        ASSERT_TRUE(QFileInfo::exists(landing));
        dying.reset();
        // The run's own end, on the engine's queue.
        PythonExecutor::primary().queue().sync([] {});

        Store restarted(kestro.services());
        restarted.recordInterruptedDownloads();
        test::waitFor(restarted.waitForDownloads());

        const QList<LibraryItem*> records = kestro.records();
        ASSERT_EQ(records.size(), 1);
        EXPECT_EQ(records.first()->localFileURL(), QUrl::fromLocalFile(landing));
        EXPECT_EQ(records.first()->title(), QStringLiteral("clip"));
        EXPECT_EQ(records.first()->sourceURL(), server.url(QString::fromLatin1(page)));
        EXPECT_EQ(detectVideoCodec(QUrl::fromLocalFile(landing)), QStringLiteral("h264"));
        EXPECT_TRUE(kestro.storage.pendingRecords().all().isEmpty());
    }
}
