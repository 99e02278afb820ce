#include "engine/MediaTranscoder.h"
#include "platform/persistence/ModelContainer.h"
#include "platform/persistence/ModelContext.h"
#include "platform/persistence/SearchIndex.h"
#include "platform/persistence/SqliteConnection.h"
#include "store/LibraryItem.h"
#include "store/LibrarySchema.h"
#include "store/Store.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/ScopedTmpfs.h"
#include "tests/support/StoreRig.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

using namespace kestro;

namespace {

Format plainFormat() {
    Format format;
    format.id = QStringLiteral("18");
    format.ext = QStringLiteral("mp4");
    format.resolution = QStringLiteral("720p");
    return format;
}

QString unrecordedText(const QString& title, const QString& reason) {
    return QStringLiteral(
               "“%1” is in your Downloads folder but couldn't be added to the library: %2. Kestro will add "
               "it once the library can be saved again.")
        .arg(title, reason);
}

// A library the recorder cannot write, made and mended on the recorder's own
// connection: as root no file mode stops SQLite, so the connection itself is
// set to refuse what a read-only file or a full disk refuses, with SQLite's
// own errors.
struct WriteFault {
    const char* what;
    // Before the first download: the library's file as the fault needs it.
    std::function<void(const QString& libraryFile)> prepare;
    std::function<void(SqliteConnection&)> make;
    std::function<void(SqliteConnection&)> mend;
    QString reason;
};

// A title of a few hundred bytes, as sites give them.
QString longTitle(const QString& name) {
    return name + QStringLiteral(": the whole evening, every talk and the questions after them").repeated(6);
}

qint64 pageCount(SqliteConnection& connection) {
    QSqlQuery query = connection.execute(QStringLiteral("PRAGMA page_count"));
    return query.next() ? query.value(0).toLongLong() : -1;
}

class RecordFaultTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        media = std::make_unique<QTemporaryDir>();
        test::MediaFixtures::mp4H264Aac(media->filePath(QStringLiteral("clip.mp4")));
        test::MediaFixtures::webmVp9Opus(media->filePath(QStringLiteral("clip.webm")));
    }
    static void TearDownTestSuite() { media.reset(); }

    // A copy of a generated file in `folder`, under `name`.
    static QUrl copyOf(const QString& fixture, const QString& folder, const QString& name) {
        const QString path = QDir(folder).filePath(name);
        EXPECT_TRUE(QFile::copy(media->filePath(fixture), path));
        return QUrl::fromLocalFile(path);
    }

    // Starts a download on `store` and feeds the engine's whole successful
    // run, with a file of its own; the item.
    static std::shared_ptr<DownloadProgressState> download(test::FakeEngineStoreRig& rig, Store& store,
                                                           const QString& title) {
        return download(rig, store, title, title.left(40));
    }
    static std::shared_ptr<DownloadProgressState> download(test::FakeEngineStoreRig& rig, Store& store,
                                                           const QString& title, const QString& name) {
        const qsizetype run = rig.engine.runs.size();
        store.startDownload(QUrl(QStringLiteral("https://a.example/") + name), plainFormat());
        auto item = store.activeDownloads().last();
        EXPECT_TRUE(QTest::qWaitFor([&] { return rig.engine.runs.size() == run + 1; }));
        const QUrl file =
            copyOf(QStringLiteral("clip.mp4"), rig.folder.path(), name + QStringLiteral(".mp4"));
        MediaInfo info;
        info.title = title;
        rig.engine.runs[run].yield(DownloadStarted{info});
        rig.engine.runs[run].yield(DownloadFinished{file});
        rig.engine.runs[run].finish();
        test::waitFor(store.waitForDownloads());
        return item;
    }

    static QList<QUuid> journal(const DownloadStorage& storage) {
        QList<QUuid> downloads;
        for (const PendingRecord& record : storage.pendingRecords().all()) {
            downloads.append(record.downloadID);
        }
        return downloads;
    }

    // The downloads in the library, by the identifier they were recorded with.
    static QList<QUuid> recorded(DownloadStorage& storage) {
        QList<QUuid> downloads;
        if (ModelContainer* container = storage.modelContainer()) {
            ModelContext context(*container);
            for (const LibraryItem* item : context.fetch<LibraryItem>()) {
                downloads.append(item->id());
            }
        }
        return downloads;
    }

    static bool indexed(const QString& folder, const QUuid& id) {
        return SearchIndex(SearchIndex::fileIn(folder))
            .item(id.toString(QUuid::WithoutBraces).toUpper())
            .has_value();
    }

    static inline std::unique_ptr<QTemporaryDir> media;
};

}  // namespace

// Each download stays done on the list, the banner that says it is in the
// library goes, the alert says where it is and why, once for the fault, and
// the first record after the fault has gone adds every one of them.
TEST_F(RecordFaultTest, ALibraryThatCannotBeWrittenKeepsEachDownloadUntilItCanAndSaysSoOnce) {
    const WriteFault faults[] = {
        {"a read-only library (the recorder's connection set to query only)", [](const QString&) {},
         [](SqliteConnection& connection) { connection.execute(QStringLiteral("PRAGMA query_only = ON")); },
         [](SqliteConnection& connection) { connection.execute(QStringLiteral("PRAGMA query_only = OFF")); },
         QStringLiteral("the library is read-only")},
        // Small pages, so that an item with a long title needs new ones, and
        // no page beyond those the library has.
        {"a full disk (the library capped at its size with max_page_count)",
         [](const QString& libraryFile) {
             SqliteConnection connection(libraryFile);
             connection.execute(QStringLiteral("PRAGMA journal_mode = DELETE"));
             connection.execute(QStringLiteral("PRAGMA page_size = 512"));
             connection.execute(QStringLiteral("VACUUM"));
         },
         [](SqliteConnection& connection) {
             connection.execute(QStringLiteral("PRAGMA max_page_count = %1").arg(pageCount(connection)));
         },
         [](SqliteConnection& connection) {
             connection.execute(QStringLiteral("PRAGMA max_page_count = 1000000"));
         },
         QStringLiteral("the disk is full")},
    };
    for (const WriteFault& fault : faults) {
        SCOPED_TRACE(fault.what);
        test::FakeEngineStoreRig rig;
        fault.prepare(LibrarySchema::storeFileIn(rig.folder.path()));
        const auto before = download(rig, rig.store, QStringLiteral("Before"));
        ASSERT_EQ(recorded(rig.storage), QList<QUuid>{before->id()});
        SqliteConnection& connection = rig.storage.modelContainer()->connection();
        fault.make(connection);
        QSignalSpy alerts(&rig.store, &Store::engineErrorChanged);

        const auto first = download(rig, rig.store, longTitle(QStringLiteral("First")));
        const auto second = download(rig, rig.store, longTitle(QStringLiteral("Second")));

        EXPECT_EQ(first->state(), ItemState::done());
        EXPECT_EQ(second->state(), ItemState::done());
        EXPECT_EQ(rig.store.completedBanner(), std::nullopt);
        EXPECT_EQ(rig.store.engineError(), unrecordedText(longTitle(QStringLiteral("First")), fault.reason));
        EXPECT_TRUE(rig.store.showEngineError());
        EXPECT_EQ(alerts.size(), 1);
        EXPECT_EQ(recorded(rig.storage), QList<QUuid>{before->id()});
        EXPECT_EQ(journal(rig.storage), (QList<QUuid>{first->id(), second->id()}));
        EXPECT_FALSE(indexed(rig.folder.path(), first->id()));
        EXPECT_TRUE(QFileInfo::exists(first->localFileURL()->toLocalFile()));

        fault.mend(connection);
        const auto third = download(rig, rig.store, QStringLiteral("Third"));

        EXPECT_EQ(rig.store.completedBanner()->id, third->id());
        EXPECT_EQ(alerts.size(), 1);
        const QList<QUuid> library = recorded(rig.storage);
        EXPECT_EQ(QSet<QUuid>(library.begin(), library.end()),
                  (QSet<QUuid>{before->id(), first->id(), second->id(), third->id()}));
        EXPECT_TRUE(journal(rig.storage).isEmpty());
        for (const auto& item : {first, second, third}) {
            EXPECT_TRUE(indexed(rig.folder.path(), item->id())) << item->title().toStdString();
        }
    }
}

// A library file that is no database or a folder in its place: nothing can
// be recorded in this run, the next start that finds the fault still there
// says so again, and the start after it has gone adds the downloads.
TEST_F(RecordFaultTest, ALibraryThatCannotBeOpenedGetsItsDownloadsAtTheNextStartThatCanOpenIt) {
    const struct {
        const char* what;
        std::function<void(const QString& libraryFile)> make;
    } faults[] = {
        {"garbage bytes in the library file",
         [](const QString& libraryFile) {
             QDir().mkpath(QFileInfo(libraryFile).path());
             QFile garbage(libraryFile);
             ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
             garbage.write(QByteArray("this is not a database\n").repeated(400));
         }},
        {"a folder in the library file's place",
         [](const QString& libraryFile) {
             ASSERT_TRUE(QDir().mkpath(libraryFile));
         }},
    };
    for (const auto& [what, make] : faults) {
        SCOPED_TRACE(what);
        test::FakeEngineStoreRig rig;
        const QString libraryFile = LibrarySchema::storeFileIn(rig.folder.path());
        make(libraryFile);
        const QString reason = QStringLiteral("the library file can't be opened");

        const auto first = download(rig, rig.store, QStringLiteral("First"));
        const auto second = download(rig, rig.store, QStringLiteral("Second"));
        EXPECT_EQ(second->state(), ItemState::done());
        EXPECT_EQ(rig.store.completedBanner(), std::nullopt);
        EXPECT_EQ(rig.store.engineError(), unrecordedText(QStringLiteral("First"), reason));
        EXPECT_EQ(journal(rig.storage), (QList<QUuid>{first->id(), second->id()}));

        {
            DownloadStorage stillBroken(rig.folder.path());
            Store::Services services = rig.services();
            services.storage = &stillBroken;
            Store restarted(services);
            restarted.recordInterruptedDownloads();
            test::waitFor(restarted.waitForDownloads());
            EXPECT_EQ(restarted.engineError(), unrecordedText(QStringLiteral("First"), reason));
            EXPECT_EQ(journal(stillBroken), (QList<QUuid>{first->id(), second->id()}));
        }

        ASSERT_TRUE(QFileInfo(libraryFile).isDir() ? QDir(libraryFile).removeRecursively()
                                                   : QFile::remove(libraryFile));
        DownloadStorage mended(rig.folder.path());
        Store::Services services = rig.services();
        services.storage = &mended;
        Store restarted(services);
        restarted.recordInterruptedDownloads();
        test::waitFor(restarted.waitForDownloads());

        EXPECT_EQ(restarted.engineError(), std::nullopt);
        EXPECT_EQ(recorded(mended), (QList<QUuid>{first->id(), second->id()}));
        EXPECT_TRUE(journal(mended).isEmpty());
        EXPECT_TRUE(indexed(rig.folder.path(), first->id()));
    }
}

// The engine names the file before it can appear; Kestro then ends before
// any event of the run reached the store. The next start records the file
// when it is there, converted when it still needs it, and drops the entry
// when it is not.
TEST_F(RecordFaultTest, AFileTheEngineNamedIsRecordedAfterACrashWhenItIsThere) {
    const struct {
        const char* what;
        const char* fixture;  // what took the name, if anything did
        bool halfConverted;
    } cases[] = {
        {"the file took its name", "clip.mp4", false},
        {"the crash came first", nullptr, false},
        {"the crash cut the conversion short", "clip.webm", true},
    };
    for (const auto& [what, fixture, halfConverted] : cases) {
        SCOPED_TRACE(what);
        test::FakeEngineStoreRig rig;
        auto crashed = std::make_unique<Store>(rig.services());
        crashed->startDownload(QUrl(QStringLiteral("https://a.example/v")), plainFormat());
        const QUuid id = crashed->activeDownloads().first()->id();
        ASSERT_TRUE(QTest::qWaitFor([&] { return rig.engine.runs.size() == 1; }));
        const QString path = rig.folder.filePath(
            QStringLiteral("Named [v].") +
            (fixture != nullptr ? QFileInfo(QString::fromLatin1(fixture)).suffix() : QStringLiteral("mp4")));
        rig.engine.requests[0].onFileNamed(QUrl::fromLocalFile(path), QStringLiteral("Named"));
        EXPECT_EQ(journal(rig.storage), QList<QUuid>{id});
        if (fixture != nullptr) {
            ASSERT_TRUE(QFile::copy(media->filePath(QString::fromLatin1(fixture)), path));
        }
        const QString temporary = rig.folder.filePath(QStringLiteral("Named [v].transcoded.mp4"));
        if (halfConverted) {
            QFile partial(temporary);
            ASSERT_TRUE(partial.open(QIODevice::WriteOnly));
            partial.write("half");
        }
        crashed.reset();

        Store restarted(rig.services());
        restarted.recordInterruptedDownloads();
        test::waitFor(restarted.waitForDownloads());

        EXPECT_TRUE(journal(rig.storage).isEmpty());
        EXPECT_FALSE(QFile::exists(temporary));
        EXPECT_EQ(restarted.engineError(), std::nullopt);
        ModelContext context(*rig.storage.modelContainer());
        const QList<LibraryItem*> items = context.fetch<LibraryItem>();
        if (fixture == nullptr) {
            EXPECT_TRUE(items.isEmpty());
            continue;
        }
        ASSERT_EQ(items.size(), 1);
        EXPECT_EQ(items.first()->id(), id);
        EXPECT_EQ(items.first()->title(), QStringLiteral("Named"));
        EXPECT_EQ(items.first()->formatLabel(), plainFormat().label());
        EXPECT_EQ(items.first()->localFileURL(), QUrl::fromLocalFile(path));
        EXPECT_EQ(detectVideoCodec(QUrl::fromLocalFile(path)), QStringLiteral("h264"));
        EXPECT_EQ(items.first()->fileSizeBytes(), QFileInfo(path).size());
    }
}

// A download that fails or is cancelled leaves nothing in the journal for
// the next start.
TEST_F(RecordFaultTest, ADownloadThatEndsWithoutItsFileLeavesNoPendingRecord) {
    test::FakeEngineStoreRig rig;
    rig.store.startDownload(QUrl(QStringLiteral("https://a.example/v")), plainFormat());
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.engine.runs.size() == 1; }));
    rig.engine.requests[0].onFileNamed(QUrl::fromLocalFile(rig.folder.filePath(QStringLiteral("v.mp4"))),
                                       QStringLiteral("v"));
    ASSERT_EQ(journal(rig.storage).size(), 1);
    rig.engine.failRuns();
    test::waitFor(rig.store.waitForDownloads());
    EXPECT_TRUE(journal(rig.storage).isEmpty());
}

// The faults as the user meets them, on a tmpfs data folder: the folder
// mounted read-only before Kestro starts, and a disk that fills while it
// runs. The pending records live in a state folder of their own, as they
// do by default.
TEST_F(RecordFaultTest, ADataFolderOnAReadOnlyMountOrAFullDiskKeepsItsDownloadsToo) {
    test::FakeEngineStoreRig rig;
    const QString data = rig.folder.filePath(QStringLiteral("data"));
    const QString pending = rig.folder.filePath(QStringLiteral("state/pending-records"));
    ASSERT_TRUE(QDir().mkpath(data));
    const test::ScopedTmpfs disk(data, 1024);
    if (!disk.mounted()) {
        GTEST_SKIP() << "no tmpfs can be mounted here (" << disk.why().toStdString()
                     << "); the tests on the recorder's own connection stand in";
    }
    LibrarySchema::openContainer(LibrarySchema::storeFileIn(data)).reset();
    Store::Services services = rig.services();

    // Read-only from the start: the library cannot even be opened.
    ASSERT_TRUE(disk.setReadOnly(true));
    std::shared_ptr<DownloadProgressState> unwritten;
    {
        DownloadStorage readOnly(data, pending);
        services.storage = &readOnly;
        Store kestro(services);
        unwritten = download(rig, kestro, QStringLiteral("Read-only"));
        EXPECT_EQ(unwritten->state(), ItemState::done());
        EXPECT_EQ(kestro.engineError(),
                  unrecordedText(QStringLiteral("Read-only"), QStringLiteral("the library is read-only")));
        EXPECT_EQ(journal(readOnly), QList<QUuid>{unwritten->id()});
    }

    // Writable again at the next start, which records it; then the disk fills.
    ASSERT_TRUE(disk.setReadOnly(false));
    DownloadStorage storage(data, pending);
    services.storage = &storage;
    Store kestro(services);
    kestro.recordInterruptedDownloads();
    test::waitFor(kestro.waitForDownloads());
    EXPECT_EQ(recorded(storage), QList<QUuid>{unwritten->id()});
    EXPECT_EQ(kestro.engineError(), std::nullopt);

    QFile filler(QDir(data).filePath(QStringLiteral("filler")));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(64 * 1024, 'f');
    while (filler.write(block) > 0) {
    }
    const auto full = download(rig, kestro, longTitle(QStringLiteral("Full")));
    EXPECT_EQ(full->state(), ItemState::done());
    EXPECT_EQ(kestro.engineError(),
              unrecordedText(longTitle(QStringLiteral("Full")), QStringLiteral("the disk is full")));
    EXPECT_EQ(journal(storage), QList<QUuid>{full->id()});

    filler.close();
    ASSERT_TRUE(filler.remove());
    const auto after = download(rig, kestro, QStringLiteral("After"));
    const QList<QUuid> library = recorded(storage);
    EXPECT_EQ(QSet<QUuid>(library.begin(), library.end()),
              (QSet<QUuid>{unwritten->id(), full->id(), after->id()}));
    EXPECT_TRUE(journal(storage).isEmpty());
}
