#include "platform/persistence/LiveQuery.h"
#include "platform/persistence/ModelContainer.h"
#include "platform/persistence/ModelContext.h"
#include "platform/persistence/PersistenceError.h"
#include "platform/persistence/SqliteConnection.h"
#include "store/CookieFileRecord.h"
#include "store/DownloadJournalEntry.h"
#include "store/LibraryItem.h"
#include "store/LibrarySchema.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <algorithm>
#include <functional>

using namespace kestro;

namespace {

const QDateTime kMoment = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);

std::unique_ptr<LibraryItem> makeItem(const QUuid& id, const QString& title,
                                      const QDateTime& completedAt = kMoment) {
    auto item =
        std::make_unique<LibraryItem>(id, QUrl(QStringLiteral("https://example.com/watch?v=1")), title,
                                      QStringLiteral("720p • mp4"), 1234, QStringLiteral("done"), kMoment);
    item->setCompletedAt(completedAt);
    return item;
}

class LibraryTest : public ::testing::Test {
protected:
    QString storeFile() const { return LibrarySchema::storeFileIn(folder_.path()); }
    std::unique_ptr<ModelContainer> open() const { return LibrarySchema::openContainer(storeFile()); }

    QTemporaryDir folder_;
};

QStringList titles(const LiveQuery& query) {
    QStringList titles;
    for (int row = 0; row < query.rowCount(); ++row) {
        titles.append(query.at<LibraryItem>(row)->title());
    }
    return titles;
}

}  // namespace

TEST_F(LibraryTest, EveryAttributeSurvivesTheStoreAndAbsentStaysAbsent) {
    const QUuid id = QUuid::createUuid();
    {
        auto container = open();
        ModelContext context(*container);
        auto item = makeItem(id, QStringLiteral("Full"));
        item->setUploader(QStringLiteral("Someone"));
        item->setDurationSeconds(12.5);
        item->setThumbnailFileURL(QUrl::fromLocalFile(QStringLiteral("/tmp/a b/ü.jpg")));
        item->setLocalFileURL(QUrl::fromLocalFile(QStringLiteral("/tmp/a b/ü.mp4")));
        item->setFailureReason(QStringLiteral("none"));
        item->setCookieHost(QStringLiteral("example.com"));
        item->setFileSizeBytes(std::int64_t(1) << 40);
        context.insert(std::move(item));
        context.insert(makeItem(QUuid::createUuid(), QStringLiteral("Bare")));
        context.save();
    }

    auto container = open();
    ModelContext context(*container);
    const QList<LibraryItem*> items = context.fetch<LibraryItem>({{QStringLiteral("title")}});
    ASSERT_EQ(items.size(), 2);
    const LibraryItem& bare = *items.at(0);
    const LibraryItem& full = *items.at(1);
    EXPECT_EQ(full.id(), id);
    EXPECT_EQ(full.sourceURL(), QUrl(QStringLiteral("https://example.com/watch?v=1")));
    EXPECT_EQ(full.uploader(), QStringLiteral("Someone"));
    EXPECT_EQ(full.durationSeconds(), 12.5);
    EXPECT_EQ(full.thumbnailFileURL(), QUrl::fromLocalFile(QStringLiteral("/tmp/a b/ü.jpg")));
    EXPECT_EQ(full.localFileURL(), QUrl::fromLocalFile(QStringLiteral("/tmp/a b/ü.mp4")));
    EXPECT_EQ(full.formatLabel(), QStringLiteral("720p • mp4"));
    EXPECT_EQ(full.fileSizeBytes(), std::int64_t(1) << 40);
    EXPECT_EQ(full.createdAt(), kMoment);
    EXPECT_EQ(full.completedAt(), kMoment);
    EXPECT_EQ(full.cookieHost(), QStringLiteral("example.com"));

    EXPECT_EQ(bare.uploader(), std::nullopt);
    EXPECT_EQ(bare.durationSeconds(), std::nullopt);
    EXPECT_EQ(bare.thumbnailFileURL(), std::nullopt);
    EXPECT_EQ(bare.localFileURL(), std::nullopt);
    EXPECT_EQ(bare.failureReason(), std::nullopt);
    EXPECT_EQ(bare.cookieHost(), std::nullopt);
    EXPECT_EQ(bare.stateRaw(), QStringLiteral("done"));
}

TEST_F(LibraryTest, AUniqueValueHoldsOneRecordWithTheNewestValues) {
    const QUuid id = QUuid::createUuid();
    const QUrl cookies = QUrl::fromLocalFile(QStringLiteral("/cookies/example.com.cookies.txt"));
    const struct {
        const char* type;
        const EntityDescription& entity;
        std::function<std::unique_ptr<PersistentModel>(const QString&)> make;
        std::function<QString(const PersistentModel&)> read;
    } cases[] = {
        {"LibraryItem", LibraryItem::entityDescription(),
         [&](const QString& title) { return makeItem(id, title); },
         [](const PersistentModel& model) {
             return static_cast<const LibraryItem&>(model).title();
         }},
        {"CookieFileRecord", CookieFileRecord::entityDescription(),
         [&](const QString& time) {
             return std::make_unique<CookieFileRecord>(QStringLiteral("example.com"), cookies,
                                                       QDateTime::fromString(time, Qt::ISODate));
         },
         [](const PersistentModel& model) {
             return static_cast<const CookieFileRecord&>(model).updatedAt().toUTC().toString(Qt::ISODate);
         }},
    };
    for (const auto& [type, entity, make, read] : cases) {
        SCOPED_TRACE(type);
        QTemporaryDir folder;
        const QString file = LibrarySchema::storeFileIn(folder.path());
        auto first = LibrarySchema::openContainer(file);
        auto second = LibrarySchema::openContainer(file);
        ModelContext older(*first);
        PersistentModel* original = older.insert(make(QStringLiteral("2024-01-01T00:00:00Z")));
        older.save();
        ModelContext newer(*second);
        PersistentModel* replacement = newer.insert(make(QStringLiteral("2024-06-01T00:00:00Z")));
        newer.save();

        ModelContext reader(*first);
        const QList<PersistentModel*> stored = reader.fetch(entity);
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(read(*stored.front()), QStringLiteral("2024-06-01T00:00:00Z"));
        EXPECT_TRUE(*stored.front() == *original);
        EXPECT_TRUE(*stored.front() == *replacement);
    }
}

TEST_F(LibraryTest, ObjectsOfOneRecordAreEqualAcrossContextsAndOthersAreNot) {
    auto windowContainer = open();
    auto recorderContainer = open();
    ModelContext recorder(*recorderContainer);
    recorder.insert(makeItem(QUuid::createUuid(), QStringLiteral("Same")));
    recorder.insert(makeItem(QUuid::createUuid(), QStringLiteral("Same")));
    recorder.save();

    ModelContext window(*windowContainer);
    const QList<LibraryItem*> seenByWindow = window.fetch<LibraryItem>();
    const QList<LibraryItem*> seenByRecorder = recorder.fetch<LibraryItem>();
    ASSERT_EQ(seenByWindow.size(), 2);
    ASSERT_EQ(seenByRecorder.size(), 2);

    EXPECT_NE(seenByWindow.at(0), seenByRecorder.at(0));
    EXPECT_TRUE(*seenByWindow.at(0) == *seenByRecorder.at(0));
    EXPECT_EQ(qHash(*seenByWindow.at(0)), qHash(*seenByRecorder.at(0)));
    EXPECT_FALSE(*seenByWindow.at(0) == *seenByWindow.at(1));
    // One object per record within a context.
    EXPECT_EQ(window.fetch<LibraryItem>().at(0), seenByWindow.at(0));
}

TEST_F(LibraryTest, ALiveQueryFollowsSavesOfAnotherConnectionInItsOrder) {
    auto windowContainer = open();
    auto recorderContainer = open();
    LiveQuery recents(windowContainer->mainContext(), LibraryItem::entityDescription(),
                      {{QStringLiteral("completedAt"), Qt::DescendingOrder}});
    ASSERT_EQ(recents.rowCount(), 0);
    QSignalSpy inserted(&recents, &QAbstractItemModel::rowsInserted);

    for (const auto& [title, minutes] :
         {std::pair{QStringLiteral("middle"), 2}, std::pair{QStringLiteral("oldest"), 1},
          std::pair{QStringLiteral("newest"), 3}}) {
        ModelContext recorder(*recorderContainer);
        recorder.insert(makeItem(QUuid::createUuid(), title, kMoment.addSecs(60 * minutes)));
        recorder.save();
    }
    EXPECT_EQ(titles(recents),
              (QStringList{QStringLiteral("newest"), QStringLiteral("middle"), QStringLiteral("oldest")}));
    EXPECT_EQ(inserted.count(), 3);

    // Deleted through the window's own context, which saves on its own.
    QSignalSpy removed(&recents, &QAbstractItemModel::rowsRemoved);
    windowContainer->mainContext().deleteModel(recents.at<LibraryItem>(1));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(titles(recents), (QStringList{QStringLiteral("newest"), QStringLiteral("oldest")}));
    EXPECT_EQ(removed.count(), 1);

    ModelContext recorder(*recorderContainer);
    EXPECT_EQ(recorder.fetch<LibraryItem>().size(), 2);
}

// Each read compares what the store holds with what the objects hold: only
// an attribute that another connection changed is announced, whether the
// object was read from the store or saved by its own context.
TEST_F(LibraryTest, AReadAgainAnnouncesOnlyTheAttributesThatChangedInTheStore) {
    auto windowContainer = open();
    auto recorderContainer = open();
    ModelContext& window = windowContainer->mainContext();
    {
        ModelContext recorder(*recorderContainer);
        recorder.insert(makeItem(QUuid::createUuid(), QStringLiteral("recorded"), kMoment.addSecs(60)));
        recorder.save();
    }
    LiveQuery recents(window, LibraryItem::entityDescription(),
                      {{QStringLiteral("completedAt"), Qt::DescendingOrder}});
    auto own = makeItem(QUuid::createUuid(), QStringLiteral("own"));
    own->setUploader(QStringLiteral("Ana"));
    window.insert(std::move(own));
    window.save();
    ASSERT_EQ(titles(recents), (QStringList{QStringLiteral("recorded"), QStringLiteral("own")}));

    QSignalSpy changed(&recents, &QAbstractItemModel::dataChanged);
    const auto announced = [&] {
        QList<std::pair<int, int>> rowsAndAttributes;
        for (const QList<QVariant>& signal : std::as_const(changed)) {
            for (const int role : signal.at(2).value<QList<int>>()) {
                rowsAndAttributes.append(
                    {signal.at(0).toModelIndex().row(), role - LiveQuery::firstAttributeRole});
            }
        }
        changed.clear();
        return rowsAndAttributes;
    };
    recents.refresh();
    EXPECT_TRUE(announced().isEmpty());

    ModelContext recorder(*recorderContainer);
    const QList<LibraryItem*> stored = recorder.fetch<LibraryItem>({{QStringLiteral("title")}});
    ASSERT_EQ(stored.size(), 2);
    stored.at(0)->setUploader(QStringLiteral("Bea"));          // "own", saved by the window
    stored.at(1)->setTitle(QStringLiteral("recorded again"));  // read by the window
    stored.at(1)->setDurationSeconds(4.5);
    recorder.save();
    QList<std::pair<int, int>> expected{{1, LibraryItem::uploaderAttribute},
                                        {0, LibraryItem::titleAttribute},
                                        {0, LibraryItem::durationSecondsAttribute}};
    QList<std::pair<int, int>> seen = announced();
    std::sort(expected.begin(), expected.end());
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(recents.at<LibraryItem>(0)->title(), QStringLiteral("recorded again"));
    EXPECT_EQ(recents.at<LibraryItem>(0)->durationSeconds(), 4.5);
    EXPECT_EQ(recents.at<LibraryItem>(1)->uploader(), QStringLiteral("Bea"));

    recents.refresh();
    EXPECT_TRUE(announced().isEmpty());
}

// A live query reads again on saves of its own type only: a save of journal
// entries beside the library leaves the items' rows unread.
TEST_F(LibraryTest, ALiveQueryReadsAgainOnlyWhenItsTypeWasSaved) {
    auto windowContainer = open();
    auto recorderContainer = open();
    {
        ModelContext recorder(*recorderContainer);
        recorder.insert(makeItem(QUuid::createUuid(), QStringLiteral("first")));
        recorder.save();
    }
    LiveQuery recents(windowContainer->mainContext(), LibraryItem::entityDescription(),
                      {{QStringLiteral("completedAt"), Qt::DescendingOrder}});
    ASSERT_EQ(titles(recents), QStringList{QStringLiteral("first")});
    // A change that no context announces: only a read shows it.
    recorderContainer->connection().execute(
        QStringLiteral("UPDATE \"DownloadItem\" SET \"title\" = 'renamed'"));

    ModelContext recorder(*recorderContainer);
    recorder.insert(std::make_unique<DownloadJournalEntry>(
        QUuid::createUuid(), QUrl(QStringLiteral("https://example.com/watch?v=2")), QStringLiteral("second"),
        QStringLiteral("720p • mp4"), QUrl::fromLocalFile(QStringLiteral("/tmp/second.mp4")), kMoment));
    recorder.save();
    EXPECT_EQ(titles(recents), QStringList{QStringLiteral("first")});

    recorder.insert(makeItem(QUuid::createUuid(), QStringLiteral("second"), kMoment.addSecs(60)));
    recorder.save();
    EXPECT_EQ(titles(recents), (QStringList{QStringLiteral("second"), QStringLiteral("renamed")}));
}

// A save that grows the write-ahead log past SQLite's threshold returns
// without writing the log back into the file; a worker thread does that.
// The pool's one worker is kept busy until the save has returned, so the
// order is certain.
TEST_F(LibraryTest, ALogGrownPastTheThresholdIsWrittenBackOffTheSavingThread) {
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int threads = pool.maxThreadCount();
    pool.setMaxThreadCount(1);
    QSemaphore busy;
    pool.start([&busy] { busy.acquire(); });

    auto container = open();
    const qint64 before = QFileInfo(storeFile()).size();
    ModelContext context(*container);
    // About 1300 pages of 4 KiB in one commit.
    const QString title(4000, u'x');
    for (int index = 0; index < 1200; ++index) {
        context.insert(makeItem(QUuid::createUuid(), title));
    }
    context.save();
    EXPECT_EQ(QFileInfo(storeFile()).size(), before);

    busy.release();
    pool.waitForDone();
    pool.setMaxThreadCount(threads);
    EXPECT_GT(QFileInfo(storeFile()).size(), before + 1200 * 4000);
    EXPECT_EQ(context.fetch<LibraryItem>().size(), 1200);
}

// Rows read straight from SQLite hold what Qt SQL's would: integers,
// reals, text (any script, empty or not) and NULL; a statement SQLite
// rejects is an error with its text.
TEST_F(LibraryTest, RowsReadStraightFromSqliteHoldEachKindOfValue) {
    SqliteConnection connection(storeFile());
    connection.execute(QStringLiteral("CREATE TABLE t (i INTEGER, r REAL, s TEXT, n TEXT)"));
    connection.execute(QStringLiteral("INSERT INTO t VALUES (?, ?, ?, ?)"),
                       {qlonglong(1) << 40, 2.5, QStringLiteral("Café ☕ 東京"), QVariant()});
    connection.execute(QStringLiteral("INSERT INTO t VALUES (?, ?, ?, ?)"),
                       {-3, -0.25, QStringLiteral(""), 7});
    SqliteConnection::Rows rows = connection.read(QStringLiteral("SELECT i, r, s, n FROM t ORDER BY i DESC"));
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(0), QVariant::fromValue<qlonglong>(qlonglong(1) << 40));
    EXPECT_EQ(rows.value(1), QVariant(2.5));
    EXPECT_EQ(rows.value(2), QVariant(QStringLiteral("Café ☕ 東京")));
    EXPECT_FALSE(rows.value(3).isValid());
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(0).toLongLong(), -3);
    EXPECT_EQ(rows.value(1).toDouble(), -0.25);
    EXPECT_TRUE(rows.value(2).isValid());
    EXPECT_EQ(rows.value(2).toString(), QString());
    // The text column holds text: 7 was stored as "7".
    EXPECT_EQ(rows.value(3), QVariant(QStringLiteral("7")));
    EXPECT_FALSE(rows.next());
    EXPECT_THROW(connection.read(QStringLiteral("SELECT nothing FROM nowhere")), PersistenceError);
}

TEST_F(LibraryTest, AFailedSaveWritesNothingAndKeepsItsChanges) {
    auto container = open();
    ModelContext context(*container);
    context.insert(std::make_unique<CookieFileRecord>(QStringLiteral("a.example"), QUrl(), kMoment));
    context.insert(std::make_unique<CookieFileRecord>(QStringLiteral("b.example"), QUrl(), kMoment));
    context.save();

    // One save: a new record, then a rename onto a host that is taken.
    context.insert(std::make_unique<CookieFileRecord>(QStringLiteral("c.example"), QUrl(), kMoment));
    context.fetch<CookieFileRecord>({{QStringLiteral("host")}}).at(1)->setHost(QStringLiteral("a.example"));
    EXPECT_THROW(context.save(), PersistenceError);
    EXPECT_TRUE(context.hasChanges());

    auto other = open();
    ModelContext reader(*other);
    QStringList hosts;
    for (const CookieFileRecord* record : reader.fetch<CookieFileRecord>({{QStringLiteral("host")}})) {
        hosts.append(record->host());
    }
    EXPECT_EQ(hosts, (QStringList{QStringLiteral("a.example"), QStringLiteral("b.example")}));
}

TEST_F(LibraryTest, ALibraryOfALaterSchemaVersionIsNotOpenedNorChanged) {
    open();
    {
        SqliteConnection connection(storeFile());
        connection.setUserVersion(LibrarySchema::schema().version + 1);
        connection.execute(QStringLiteral("DROP TABLE \"DownloadJournal\""));
    }
    EXPECT_THROW(open(), PersistenceError);
    SqliteConnection connection(storeFile());
    EXPECT_EQ(connection.userVersion(), LibrarySchema::schema().version + 1);
    QSqlQuery tables = connection.execute(
        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'DownloadJournal'"));
    ASSERT_TRUE(tables.next());
    EXPECT_EQ(tables.value(0).toInt(), 0);
}
