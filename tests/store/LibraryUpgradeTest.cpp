#include "platform/persistence/ModelContainer.h"
#include "platform/persistence/ModelContext.h"
#include "platform/persistence/SearchIndex.h"
#include "platform/persistence/SqliteConnection.h"
#include "store/CookieFileRecord.h"
#include "store/DownloadJournalEntry.h"
#include "store/LibraryItem.h"
#include "store/LibrarySchema.h"
#include "store/LibrarySearchIndexer.h"
#include "store/Preferences.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace kestro;

namespace {

// A data folder as the first release left it, copied so the test never
// writes to the checked-in files.
class LibraryUpgradeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QDir fixtures(QStringLiteral(KESTRO_STORE_FIXTURES_DIR "/library-0.1.0"));
        for (const QString& name :
             fixtures.entryList({QStringLiteral("*.sqlite"), QStringLiteral("*.conf")})) {
            const QString copy = folder_.filePath(name);
            ASSERT_TRUE(QFile::copy(fixtures.filePath(name), copy)) << name.toStdString();
            QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        }
    }

    QString file(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }

    QTemporaryDir folder_;
};

const QUuid kSavedId = QUuid::fromString(QStringLiteral("{3f2b8c1e-5a4d-4e7b-9c0a-1d2e3f405162}"));
const QDateTime kCreated = QDateTime::fromMSecsSinceEpoch(1'760'000'000'000, Qt::UTC);

}  // namespace

TEST_F(LibraryUpgradeTest, AnEarlierLibraryOpensWithEveryRecordAsItWasSaved) {
    auto container = LibrarySchema::openContainer(file("library.sqlite"));
    ModelContext context(*container);

    const QList<LibraryItem*> items = context.fetch<LibraryItem>({});
    ASSERT_EQ(items.size(), 1);
    const LibraryItem& item = *items.front();
    EXPECT_EQ(item.id(), kSavedId);
    EXPECT_EQ(item.sourceURL(), QUrl(QStringLiteral("https://video.example/watch?v=abc")));
    EXPECT_EQ(item.title(), QStringLiteral("Café at dawn"));
    EXPECT_EQ(item.uploader(), QStringLiteral("Ana"));
    EXPECT_EQ(item.durationSeconds(), 93.5);
    EXPECT_EQ(item.localFileURL(),
              QUrl::fromLocalFile(QStringLiteral("/home/ana/Documents/Downloads/Café at dawn [abc].mp4")));
    EXPECT_EQ(item.thumbnailFileURL(),
              QUrl::fromLocalFile(QStringLiteral("/home/ana/Documents/Downloads/Café at dawn [abc].jpg")));
    EXPECT_EQ(item.formatLabel(), QStringLiteral("1080p • mp4"));
    EXPECT_EQ(item.fileSizeBytes(), 12345678);
    EXPECT_EQ(item.stateRaw(), QStringLiteral("done"));
    EXPECT_EQ(item.failureReason(), std::nullopt);
    EXPECT_EQ(item.createdAt(), kCreated);
    EXPECT_EQ(item.completedAt(), kCreated.addSecs(40));
    EXPECT_EQ(item.cookieHost(), QStringLiteral("video.example"));

    const QList<CookieFileRecord*> cookies = context.fetch<CookieFileRecord>({});
    ASSERT_EQ(cookies.size(), 1);
    EXPECT_EQ(cookies.front()->host(), QStringLiteral("video.example"));
    EXPECT_EQ(cookies.front()->fileURL(),
              QUrl::fromLocalFile(
                  QStringLiteral("/home/ana/.local/share/Kestro/Kestro/cookies/video.example.cookies.txt")));
    EXPECT_EQ(cookies.front()->updatedAt(), kCreated);
}

TEST_F(LibraryUpgradeTest, AnEarlierLibraryTakesNewRecordsBesideItsOwn) {
    {
        auto container = LibrarySchema::openContainer(file("library.sqlite"));
        ModelContext context(*container);
        context.insert(std::make_unique<LibraryItem>(
            QUuid::createUuid(), QUrl(QStringLiteral("https://b.example/v")), QStringLiteral("New"),
            QStringLiteral("720p • mp4"), 1, QStringLiteral("done"), kCreated));
        context.save();
    }
    auto container = LibrarySchema::openContainer(file("library.sqlite"));
    ModelContext context(*container);
    QStringList titles;
    for (const LibraryItem* item : context.fetch<LibraryItem>({{QStringLiteral("title")}})) {
        titles.append(item->title());
    }
    EXPECT_EQ(titles, QStringList({QStringLiteral("Café at dawn"), QStringLiteral("New")}));
}

TEST_F(LibraryUpgradeTest, AnEarlierSearchIndexStillFindsItsEntries) {
    const SearchIndex index(file("search-index.sqlite"));
    const QString identifier = kSavedId.toString(QUuid::WithoutBraces).toUpper();
    const std::optional<SearchableItem> entry = index.item(identifier);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->domainIdentifier, LibrarySearchIndexer::domainIdentifier());
    EXPECT_EQ(entry->attributes.title, QStringLiteral("Café at dawn"));
    const QList<SearchableItem> found = index.search(QStringLiteral("dawn"));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.front().uniqueIdentifier, identifier);
}

TEST_F(LibraryUpgradeTest, EarlierPreferencesLoadWithEveryFieldAsSaved) {
    const QSettings settings(file("Kestro.conf"), QSettings::IniFormat);
    Preferences expected;
    expected.defaultFormatID = QStringLiteral("720p");
    expected.outputTemplate = QStringLiteral("%(uploader)s - %(title)s.%(ext)s");
    expected.wifiOnly = false;
    expected.writeSubtitles = true;
    expected.preferredSubtitleLanguages = {QStringLiteral("en"), QStringLiteral("pt-BR")};
    expected.extractAudioByDefault = true;
    expected.audioFormat = QStringLiteral("opus");
    EXPECT_EQ(Preferences::load(settings), expected);
}

// A library written before the download journal existed gains it on opening,
// every record as it was, and then keeps journal entries.
TEST(LibraryJournalUpgrade, ALibraryWithoutAJournalGainsOneAndKeepsItsRecords) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("library.sqlite"));
    ASSERT_TRUE(QFile::copy(
        QStringLiteral(KESTRO_STORE_FIXTURES_DIR "/library-before-journal/library.sqlite"), file));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    const QDateTime created = QDateTime::fromMSecsSinceEpoch(1'765'000'000'000, Qt::UTC);
    const QUuid downloadID = QUuid::createUuid();
    {
        auto container = LibrarySchema::openContainer(file);
        EXPECT_EQ(container->connection().userVersion(), LibrarySchema::schema().version);
        ModelContext context(*container);
        const QList<LibraryItem*> items = context.fetch<LibraryItem>({});
        ASSERT_EQ(items.size(), 1);
        EXPECT_EQ(items.front()->title(), QStringLiteral("Harbour lights"));
        EXPECT_EQ(items.front()->durationSeconds(), 61.25);
        EXPECT_EQ(items.front()->fileSizeBytes(), 7654321);
        EXPECT_EQ(items.front()->completedAt(), created.addSecs(12));
        ASSERT_EQ(context.fetch<CookieFileRecord>({}).size(), 1);
        EXPECT_TRUE(context.fetch<DownloadJournalEntry>({}).isEmpty());

        context.insert(std::make_unique<DownloadJournalEntry>(
            downloadID, QUrl(QStringLiteral("https://video.example/watch?v=new")), QStringLiteral("New"),
            QStringLiteral("480p • mp4"), QUrl::fromLocalFile(QStringLiteral("/tmp/new.mp4")), created));
        context.save();
    }
    auto reopened = LibrarySchema::openContainer(file);
    ModelContext context(*reopened);
    const QList<DownloadJournalEntry*> journal = context.fetch<DownloadJournalEntry>({});
    ASSERT_EQ(journal.size(), 1);
    EXPECT_EQ(journal.front()->downloadID(), downloadID);
    EXPECT_EQ(journal.front()->localFileURL(), QUrl::fromLocalFile(QStringLiteral("/tmp/new.mp4")));
    EXPECT_EQ(context.fetch<LibraryItem>({}).size(), 1);
}

// Libraries of every earlier version gain the index on the items' completion
// when they are opened, keep their records, and read newest first through it
// rather than sorting the whole table; a new library has it from the start.
TEST(LibraryCompletionIndexUpgrade, EveryEarlierLibraryGainsTheIndexAndReadsNewestFirstThroughIt) {
    const struct {
        const char* name;
        const char* fixture;  // empty: a new library
        int items;
    } cases[] = {
        {"the first release", "/library-0.1.0/library.sqlite", 1},
        {"before the journal", "/library-before-journal/library.sqlite", 1},
        {"a new library", "", 0},
    };
    for (const auto& [name, fixture, items] : cases) {
        SCOPED_TRACE(name);
        QTemporaryDir folder;
        const QString file = LibrarySchema::storeFileIn(folder.path());
        if (*fixture != '\0') {
            ASSERT_TRUE(
                QFile::copy(QStringLiteral(KESTRO_STORE_FIXTURES_DIR) + QString::fromUtf8(fixture), file));
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        }
        auto container = LibrarySchema::openContainer(file);
        SqliteConnection& connection = container->connection();
        EXPECT_EQ(connection.userVersion(), LibrarySchema::schema().version);
        QSqlQuery index = connection.execute(
            QStringLiteral("SELECT tbl_name FROM sqlite_master WHERE type = 'index' AND name = ?"),
            {LibrarySchema::kCompletedAtIndexName});
        ASSERT_TRUE(index.next());
        EXPECT_EQ(index.value(0).toString(), LibraryItem::kStoredEntityName);

        // The order of the library's live view: newest completion first, ties
        // in the order they were stored.
        QSqlQuery plan =
            connection.execute(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM \"DownloadItem\" "
                                              "ORDER BY \"completedAt\" DESC, \"persistentID\" ASC"));
        QStringList steps;
        while (plan.next()) {
            steps.append(plan.value(3).toString());
        }
        EXPECT_EQ(steps,
                  QStringList{QStringLiteral("SCAN DownloadItem USING INDEX DownloadItem_completedAt")});

        ModelContext context(*container);
        // Later than every fixture's own item.
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(4'000'000'000'000, Qt::UTC);
        for (const int minutes : {2, 3, 1}) {
            auto item = std::make_unique<LibraryItem>(
                QUuid::createUuid(), QUrl(QStringLiteral("https://b.example/v")),
                QStringLiteral("new %1").arg(minutes), QStringLiteral("720p • mp4"), 1,
                QStringLiteral("done"), now);
            item->setCompletedAt(now.addSecs(60 * minutes));
            context.insert(std::move(item));
        }
        context.save();
        QStringList titles;
        for (const LibraryItem* item :
             context.fetch<LibraryItem>({{QStringLiteral("completedAt"), Qt::DescendingOrder}})) {
            titles.append(item->title());
        }
        ASSERT_EQ(titles.size(), items + 3);
        EXPECT_EQ(titles.mid(0, 3),
                  (QStringList{QStringLiteral("new 3"), QStringLiteral("new 2"), QStringLiteral("new 1")}));
    }
}
