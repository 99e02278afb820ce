#include "engine/DownloadCancelledError.h"
#include "platform/persistence/ModelContainer.h"
#include "platform/persistence/ModelContext.h"
#include "store/DownloadJournalEntry.h"
#include "store/LibraryItem.h"
#include "store/QualityTier.h"
#include "store/Store.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/StoreRig.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

#include <QClipboard>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kestro;

namespace {

Format format(const QString& id, bool videoOnly = false) {
    Format format;
    format.id = id;
    format.ext = QStringLiteral("mp4");
    format.resolution = QStringLiteral("720p");
    format.isVideoOnly = videoOnly;
    return format;
}

MediaInfo page(QList<Format> formats) {
    MediaInfo info;
    info.id = QStringLiteral("v");
    info.title = QStringLiteral("The page");
    info.formats = std::move(formats);
    return info;
}

// Drives the store's download queue against a stand-in engine whose runs the
// test feeds and ends itself, with real storage on a temporary folder.
class DownloadQueueTest : public ::testing::Test, public test::FakeEngineStoreRig {
protected:
    static void SetUpTestSuite() {
        media = std::make_unique<QTemporaryDir>();
        test::MediaFixtures::mp4H264Aac(media->filePath(QStringLiteral("clip.mp4")));
    }
    static void TearDownTestSuite() { media.reset(); }

    // A finished media file of its own for each run, so each gets a record.
    QUrl mediaFile(const QString& name) const {
        const QString path = folder.filePath(name);
        QFile::copy(media->filePath(QStringLiteral("clip.mp4")), path);
        return QUrl::fromLocalFile(path);
    }

    void start(const QString& link, const Format& chosen) { store.startDownload(QUrl(link), chosen); }

    // Feeds one whole successful run.
    void finishRun(int run, const QString& title, const QUrl& file) {
        MediaInfo info;
        info.title = title;
        engine.runs[run].yield(DownloadStarted{info});
        engine.runs[run].yield(
            DownloadProgress{10, 100, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
        engine.runs[run].yield(DownloadFinished{file});
        engine.runs[run].finish();
    }

    // The downloads of the journal: the pending records, and the entries
    // that earlier versions kept in the library itself.
    QList<QUuid> journal() {
        QList<QUuid> downloads;
        for (const PendingRecord& record : storage.pendingRecords().all()) {
            downloads.append(record.downloadID);
        }
        for (const DownloadJournalEntry* entry :
             storage.modelContainer()->mainContext().fetch<DownloadJournalEntry>()) {
            downloads.append(entry->downloadID());
        }
        return downloads;
    }

    int recordedItems() {
        ModelContainer* container = storage.modelContainer();
        return container != nullptr ? static_cast<int>(container->mainContext().fetch<LibraryItem>().size())
                                    : -1;
    }

    void settle() { test::waitFor(store.waitForDownloads()); }

    static inline std::unique_ptr<QTemporaryDir> media;
};

}  // namespace

TEST_F(DownloadQueueTest, RunsDownloadsOneAtATimeInCallOrder) {
    // Preferences unlike the defaults: the request takes the output template
    // from them and keeps its own subtitle and audio choices.
    Preferences preferences;
    preferences.outputTemplate = QStringLiteral("%(uploader)s/%(title)s.%(ext)s");
    preferences.writeSubtitles = false;
    preferences.preferredSubtitleLanguages = {QStringLiteral("de"), QStringLiteral("fr")};
    preferences.extractAudioByDefault = true;
    preferences.audioFormat = QStringLiteral("opus");
    store.setPreferences(preferences);

    int recordedWhenSecondStarted = -1;
    engine.onDownload = [&](const DownloadRequest&) {
        if (engine.requests.size() == 2) {
            recordedWhenSecondStarted = recordedItems();
        }
    };
    start(QStringLiteral("https://a.example/1"), format(QStringLiteral("18")));
    start(QStringLiteral("https://a.example/2"), format(QStringLiteral("22")));
    start(QStringLiteral("https://a.example/3"), format(QStringLiteral("137"), true));

    ASSERT_EQ(store.activeDownloads().size(), 3);
    for (const auto& item : store.activeDownloads()) {
        EXPECT_EQ(item->title(), QStringLiteral("720p • mp4"));
    }
    EXPECT_EQ(store.activeDownloads()[0]->state(), ItemState::queued());
    EXPECT_EQ(store.activeDownloads()[1]->state(), ItemState::queued());
    EXPECT_EQ(store.activeDownloads()[2]->formatID(),
              QStringLiteral("137+bestaudio[acodec^=mp4a]/137+bestaudio/137/best[ext=mp4]/best"));
    ASSERT_EQ(engine.requests.size(), 1);
    EXPECT_EQ(store.startedBanner(), QStringLiteral("720p • mp4"));

    const DownloadRequest& first = engine.requests[0];
    EXPECT_EQ(first.id, store.activeDownloads()[0]->id());
    EXPECT_EQ(first.formatID, QStringLiteral("18"));
    EXPECT_TRUE(first.writeSubtitles);
    EXPECT_EQ(first.subtitleLanguages, QStringList{QStringLiteral("en")});
    EXPECT_FALSE(first.extractAudio);
    EXPECT_EQ(first.audioFormat, QStringLiteral("m4a"));
    EXPECT_EQ(first.outputTemplate, store.preferences().outputTemplate);

    finishRun(0, QStringLiteral("First"), mediaFile(QStringLiteral("first.mp4")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.requests.size() == 2; }, 20000));
    EXPECT_EQ(recordedWhenSecondStarted, 1);
    EXPECT_EQ(store.activeDownloads()[0]->state(), ItemState::done());
    EXPECT_EQ(store.completedBanner()->title, QStringLiteral("First"));
    EXPECT_EQ(store.completedBanner()->id, store.activeDownloads()[0]->id());
    EXPECT_EQ(levelChangeSignals, 1);

    finishRun(1, QStringLiteral("Second"), mediaFile(QStringLiteral("second.mp4")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.requests.size() == 3; }, 20000));
    finishRun(2, QStringLiteral("Third"), mediaFile(QStringLiteral("third.mp4")));
    settle();
    EXPECT_EQ(recordedItems(), 3);
    EXPECT_EQ(store.activeCount(), 0);
    EXPECT_EQ(store.finishedCount(), 3);
}

TEST_F(DownloadQueueTest, CancellingWaitingRunningAndConvertingItems) {
    start(QStringLiteral("https://a.example/running"), format(QStringLiteral("18")));
    start(QStringLiteral("https://a.example/waiting"), format(QStringLiteral("18")));
    start(QStringLiteral("https://a.example/converting"), format(QStringLiteral("18")));
    const auto running = store.activeDownloads()[0];
    const auto waiting = store.activeDownloads()[1];
    const auto converting = store.activeDownloads()[2];

    store.cancelDownload(waiting->id());
    EXPECT_TRUE(engine.cancelled.contains(waiting->id()));
    store.cancelDownload(running->id());
    EXPECT_EQ(store.activeDownloads().size(), 1);

    // The running one stops at its next report and ends as a cancellation.
    engine.runs[0].yield(
        DownloadProgress{1, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
    engine.runs[0].finish(std::make_exception_ptr(DownloadCancelledError()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.requests.size() == 2; }, 20000));
    EXPECT_EQ(running->state(), ItemState::cancelled());
    // The waiting one was skipped: the next request is the third item's.
    EXPECT_EQ(engine.requests[1].id, converting->id());

    // A cancel during the conversion is not seen: the download completes.
    engine.runs[1].yield(DownloadPostProcessing{QStringLiteral("Transcoding for playback")});
    store.cancelDownload(converting->id());
    applicationActive = false;
    finishRun(1, QStringLiteral("Converted"), mediaFile(QStringLiteral("converted.mp4")));
    settle();
    EXPECT_EQ(converting->state(), ItemState::done());
    EXPECT_TRUE(store.activeDownloads().isEmpty());
    EXPECT_EQ(store.completedBanner()->title, QStringLiteral("Converted"));
    EXPECT_EQ(recordedItems(), 1);
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(levelChangeSignals, 1);
    EXPECT_EQ(waiting->state(), ItemState::queued());
}

TEST_F(DownloadQueueTest, AFailureMarksTheItemAndBeepsOnce) {
    start(QStringLiteral("https://a.example/broken"), format(QStringLiteral("18")));
    engine.runs[0].finish(
        std::make_exception_ptr(EngineError::downloadFailed(QStringLiteral("HTTP Error 404"))));
    settle();
    EXPECT_EQ(store.activeDownloads()[0]->state(),
              ItemState::failed(QStringLiteral("Download failed: HTTP Error 404")));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(levelChangeSignals, 0);
    EXPECT_EQ(recordedItems(), 0);
}

TEST_F(DownloadQueueTest, RetryRepeatsTheItemsOwnChoice) {
    start(QStringLiteral("https://a.example/v"), format(QStringLiteral("22")));
    engine.runs[0].finish(std::make_exception_ptr(EngineError::downloadFailed(QStringLiteral("x"))));
    settle();
    const auto failed = store.activeDownloads()[0];

    engine.probeError = EngineError::probeFailed(QStringLiteral("gone"));
    test::waitFor(store.retryDownload(failed));
    EXPECT_EQ(store.engineError(), QStringLiteral("Could not read media info: gone"));
    EXPECT_TRUE(store.showEngineError());
    EXPECT_EQ(store.activeDownloads(), Store::ItemList{failed});

    engine.probeError.reset();
    engine.probeResult = page({});
    test::waitFor(store.retryDownload(failed));
    EXPECT_EQ(store.activeDownloads(), Store::ItemList{failed});

    engine.probeResult = page({format(QStringLiteral("18")), format(QStringLiteral("22"))});
    test::waitFor(store.retryDownload(failed));
    ASSERT_EQ(store.activeDownloads().size(), 1);
    EXPECT_NE(store.activeDownloads()[0]->id(), failed->id());
    EXPECT_EQ(engine.requests.last().formatID, QStringLiteral("22"));

    engine.runs.last().finish(std::make_exception_ptr(EngineError::downloadFailed(QStringLiteral("x"))));
    settle();
    // A page without the item's format: the item's own selector again, never
    // the page's first format.
    engine.probeResult = page({format(QStringLiteral("5")), format(QStringLiteral("6"))});
    test::waitFor(store.retryDownload(store.activeDownloads()[0]));
    EXPECT_EQ(engine.requests.last().formatID, QStringLiteral("22"));
    engine.runs.last().finish(std::make_exception_ptr(DownloadCancelledError()));
    settle();

    // So does a quality tier's selector, audio-only or not.
    for (const QualityTier tier : {QualityTier::p480, QualityTier::audio}) {
        SCOPED_TRACE(qualityTierLabel(tier).toStdString());
        test::waitFor(store.quickDownload(QUrl(QStringLiteral("https://a.example/t")),
                                          qualityTierFormatSelector(tier)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return engine.runs.size() == engine.requests.size(); }));
        engine.runs.last().finish(std::make_exception_ptr(EngineError::downloadFailed(QStringLiteral("x"))));
        settle();
        const auto failedTier = store.activeDownloads().last();
        test::waitFor(store.retryDownload(failedTier));
        EXPECT_EQ(engine.requests.last().formatID, qualityTierFormatSelector(tier));
        EXPECT_EQ(store.activeDownloads().last()->formatID(), qualityTierFormatSelector(tier));
        EXPECT_EQ(store.activeDownloads().last()->formatLabel(), failedTier->formatLabel());
        engine.runs.last().finish(std::make_exception_ptr(DownloadCancelledError()));
        settle();
    }
}

TEST_F(DownloadQueueTest, CountsAndClearsFinishedItems) {
    auto item = [](const ItemState& state) {
        auto entry = std::make_shared<DownloadProgressState>(QUrl(), QString(), QString());
        entry->setState(state);
        return entry;
    };
    const auto b = item(ItemState::running());
    const auto d = item(ItemState::queued());
    store.setActiveDownloads({item(ItemState::done()), b, item(ItemState::failed(QStringLiteral("e"))), d});
    EXPECT_EQ(store.activeCount(), 2);
    EXPECT_EQ(store.finishedCount(), 2);
    QSignalSpy changed(&store, &Store::activeDownloadsChanged);
    store.clearFinished();
    EXPECT_EQ(store.activeDownloads(), (Store::ItemList{b, d}));
    store.clearFinished();
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(DownloadQueueTest, QuickDownloadProbesFirstAndQueuesTheTierFormat) {
    engine.probeError = EngineError::probeFailed(QStringLiteral("Private video"));
    test::waitFor(store.quickDownload(QUrl(QStringLiteral("https://a.example/v")), QStringLiteral("best")));
    EXPECT_EQ(store.engineError(), QStringLiteral("Could not read media info: Private video"));
    EXPECT_TRUE(store.activeDownloads().isEmpty());

    engine.probeError.reset();
    test::waitFor(store.quickDownload(QUrl(QStringLiteral("https://a.example/v")),
                                      QStringLiteral("bestaudio[ext=m4a]/bestaudio")));
    ASSERT_EQ(store.activeDownloads().size(), 1);
    EXPECT_EQ(store.activeDownloads()[0]->title(), QStringLiteral("Audio • mp4 "));
    EXPECT_EQ(engine.requests.last().formatID, QStringLiteral("bestaudio[ext=m4a]/bestaudio"));
    engine.runs.last().finish(std::make_exception_ptr(DownloadCancelledError()));
    settle();
}

TEST_F(DownloadQueueTest, FormatPicksFromEveryEntrance) {
    engine.probeResult = page({format(QStringLiteral("18"))});
    QSignalSpy picks(&store, &Store::pendingFormatPickChanged);

    store.handleOpenURL(
        QUrl(QStringLiteral("kestro://open?x=1&url=https%3A%2F%2Fa.example%2Fv&url=https://b.example")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return picks.count() == 1; }, 5000));
    EXPECT_EQ(store.pendingFormatPick()->url, QUrl(QStringLiteral("https://a.example/v")));
    EXPECT_EQ(store.pendingFormatPick()->info.title, QStringLiteral("The page"));
    const QUuid firstPick = store.pendingFormatPick()->id;

    store.handleOpenURL(QUrl(QStringLiteral("kestro://open?url=")));
    QGuiApplication::clipboard()->setText(QStringLiteral("  https://c.example/v \n"));
    test::waitFor(store.pasteFromClipboard());
    ASSERT_EQ(picks.count(), 2);
    EXPECT_EQ(store.pendingFormatPick()->url, QUrl(QStringLiteral("https://c.example/v")));
    EXPECT_NE(store.pendingFormatPick()->id, firstPick);

    for (const QString& text : {QStringLiteral("HTTPS://c.example/v"), QStringLiteral("c.example/v"),
                                QStringLiteral("ftp://c.example/v")}) {
        QGuiApplication::clipboard()->setText(text);
        test::waitFor(store.pasteFromClipboard());
    }
    EXPECT_EQ(picks.count(), 2);
    EXPECT_EQ(engine.probes.size(), 2);
}

TEST_F(DownloadQueueTest, ABatchStartsEachLinkEightyMillisecondsApartWithoutProbing) {
    Preferences preferences;
    preferences.defaultFormatID = QStringLiteral("bestvideo[height<=720]+bestaudio/best[height<=720]");
    store.setPreferences(preferences);

    QList<qint64> startedAt;
    QElapsedTimer clock;
    QObject::connect(&store, &Store::activeDownloadsChanged, [&] { startedAt.append(clock.elapsed()); });
    clock.start();
    store.enqueueBatch(QStringLiteral("https://a.example/1 https://a.example/2\tnope\nhttps://a.example/1"));
    // The batch read the default quality once, when it was handed in.
    store.setPreferences(Preferences());
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.activeDownloads().size() == 3; }, 5000));

    EXPECT_TRUE(engine.probes.isEmpty());
    EXPECT_EQ(store.activeDownloads()[2]->url(), QUrl(QStringLiteral("https://a.example/1")));
    for (const auto& item : store.activeDownloads()) {
        EXPECT_EQ(item->formatID(), preferences.defaultFormatID);
    }
    ASSERT_EQ(startedAt.size(), 3);
    EXPECT_GE(startedAt[1] - startedAt[0], 75);
    EXPECT_GE(startedAt[2] - startedAt[1], 75);

    store.enqueueBatch(QStringLiteral("no links here"));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return engine.runs.size() > i; }, 5000));
        engine.runs[i].finish(std::make_exception_ptr(DownloadCancelledError()));
    }
    settle();
    EXPECT_EQ(store.activeDownloads().size(), 3);
}

TEST_F(DownloadQueueTest, AFileOnDiskButNotInTheLibraryIsRecordedAtTheNextStart) {
    // A store whose process ends after the engine reported the file and
    // before the record was saved.
    auto crashed = std::make_unique<Store>(services());
    crashed->startDownload(QUrl(QStringLiteral("https://a.example/v")), format(QStringLiteral("18")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.runs.size() == 1; }));
    const QUrl file = mediaFile(QStringLiteral("saved.mp4"));
    MediaInfo info;
    info.title = QStringLiteral("Saved before the crash");
    engine.runs[0].yield(DownloadStarted{info});
    engine.runs[0].yield(DownloadFileWritten{file});
    engine.runs[0].yield(DownloadPostProcessing{QStringLiteral("Transcoding for playback")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return journal().size() == 1; }));
    const QString halfConverted = folder.filePath(QStringLiteral("saved.transcoded.mp4"));
    QFile partial(halfConverted);
    ASSERT_TRUE(partial.open(QIODevice::WriteOnly));
    partial.write("half");
    partial.close();
    crashed.reset();
    EXPECT_EQ(recordedItems(), 0);

    // And an entry whose file went away meanwhile.
    {
        ModelContext context(*storage.modelContainer());
        context.insert(std::make_unique<DownloadJournalEntry>(
            QUuid::createUuid(), QUrl(QStringLiteral("https://b.example/v")), QStringLiteral("Gone"),
            QStringLiteral("720p • mp4"), QUrl::fromLocalFile(folder.filePath(QStringLiteral("gone.mp4"))),
            QDateTime::currentDateTimeUtc()));
        context.save();
    }

    Store restarted(services());
    restarted.recordInterruptedDownloads();
    test::waitFor(restarted.waitForDownloads());

    const QList<LibraryItem*> records = storage.modelContainer()->mainContext().fetch<LibraryItem>();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.first()->title(), QStringLiteral("Saved before the crash"));
    EXPECT_EQ(records.first()->sourceURL(), QUrl(QStringLiteral("https://a.example/v")));
    EXPECT_EQ(records.first()->localFileURL(), file);
    EXPECT_EQ(records.first()->fileSizeBytes(), QFileInfo(file.toLocalFile()).size());
    EXPECT_TRUE(records.first()->durationSeconds().has_value());
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_FALSE(QFile::exists(halfConverted));
    EXPECT_TRUE(QFile::exists(file.toLocalFile()));
}

TEST_F(DownloadQueueTest, ARecordedDownloadLeavesNothingInTheJournal) {
    start(QStringLiteral("https://a.example/v"), format(QStringLiteral("18")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.runs.size() == 1; }));
    const QUrl file = mediaFile(QStringLiteral("kept.mp4"));
    engine.runs[0].yield(DownloadFileWritten{file});
    ASSERT_TRUE(QTest::qWaitFor([&] { return journal().size() == 1; }));
    engine.runs[0].yield(DownloadFinished{file});
    engine.runs[0].finish();
    settle();
    EXPECT_EQ(recordedItems(), 1);
    EXPECT_TRUE(journal().isEmpty());
}

TEST_F(DownloadQueueTest, QuittingCancelsEveryDownloadAndWaitsABoundedTime) {
    start(QStringLiteral("https://a.example/running"), format(QStringLiteral("18")));
    start(QStringLiteral("https://a.example/queued"), format(QStringLiteral("18")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.runs.size() == 1; }));
    const QUuid running = store.activeDownloads().at(0)->id();
    const QUuid queued = store.activeDownloads().at(1)->id();

    // The engine never answers: the wait ends at its bound, with the run still going.
    QElapsedTimer clock;
    clock.start();
    store.shutDown(std::chrono::milliseconds(300));
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_FALSE(store.inFlightTask()->isDone());
    EXPECT_TRUE(engine.cancelled.contains(running));
    EXPECT_TRUE(engine.cancelled.contains(queued));
    EXPECT_EQ(engine.conversionStops, 1);
    EXPECT_TRUE(store.activeDownloads().isEmpty());

    // An engine that ends its run when asked lets the quit return as soon as
    // the run is over, not at its bound.
    engine.runs[0].finish(std::make_exception_ptr(DownloadCancelledError()));
    store.shutDown(std::chrono::minutes(2));
    EXPECT_TRUE(store.inFlightTask()->isDone());
    EXPECT_EQ(engine.runs.size(), 1);  // the queued one never reached the engine
}
