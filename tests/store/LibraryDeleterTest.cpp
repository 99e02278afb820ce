#include "platform/persistence/ModelContainer.h"
#include "platform/persistence/ModelContext.h"
#include "platform/persistence/SearchIndex.h"
#include "store/DownloadStorage.h"
#include "store/LibraryDeleter.h"
#include "store/LibraryItem.h"
#include "store/LibrarySchema.h"
#include "store/LibrarySearchIndexer.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace kestro;

namespace {

// The trash of the test program's own home (its main points HOME and
// XDG_DATA_HOME into a temporary folder).
QString trashFiles() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Trash/files");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class LibraryDeleterTest : public ::testing::Test {
protected:
    LibraryDeleterTest()
        : storage(folder.path()),
          container(LibrarySchema::openContainer(LibrarySchema::storeFileIn(folder.path()))) {}

    // A saved, indexed record of a file in the temporary folder.
    LibraryItem* record(const QString& fileName, bool withFile) {
        auto item = std::make_unique<LibraryItem>(
            QUuid::createUuid(), QUrl(QStringLiteral("https://example.com/v")), fileName,
            QStringLiteral("720p • mp4"), 3, QStringLiteral("done"), QDateTime::currentDateTimeUtc());
        const QString path = folder.filePath(fileName);
        if (withFile) {
            writeFile(path, "mp4");
        }
        item->setLocalFileURL(QUrl::fromLocalFile(path));
        LibraryItem* inserted = container->mainContext().insert(std::move(item));
        container->mainContext().save();
        LibrarySearchIndexer(index()).indexItem(*inserted);
        return inserted;
    }

    SearchIndex index() const { return SearchIndex(SearchIndex::fileIn(folder.path())); }

    // The titles of the stored records, read by a context of their own.
    QStringList stored() {
        ModelContext reader(*container);
        QStringList titles;
        for (const LibraryItem* item : reader.fetch<LibraryItem>()) {
            titles.append(item->title());
        }
        return titles;
    }

    QTemporaryDir folder;
    DownloadStorage storage;
    std::unique_ptr<ModelContainer> container;
};

}  // namespace

TEST_F(LibraryDeleterTest, MovesTheFileToTheTrashAndDropsTheRecordAndItsSearchEntry) {
    LibraryItem* kept = record(QStringLiteral("kept.mp4"), true);
    LibraryItem* doomed = record(QStringLiteral("doomed clip.mp4"), true);
    const QString doomedEntry = LibrarySearchIndexer::identifier(*doomed);
    const QString keptEntry = LibrarySearchIndexer::identifier(*kept);
    ASSERT_TRUE(index().item(doomedEntry).has_value());

    LibraryDeleter(container->mainContext(), storage).deleteItem(*doomed);
    container->mainContext().save();

    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("doomed clip.mp4"))));
    EXPECT_TRUE(QFile::exists(trashFiles() + QStringLiteral("/doomed clip.mp4")));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("kept.mp4"))));
    EXPECT_EQ(stored(), QStringList{QStringLiteral("kept.mp4")});
    // A search must not find a file that is gone; the other entry stays.
    EXPECT_FALSE(index().item(doomedEntry).has_value());
    EXPECT_TRUE(index().item(keptEntry).has_value());
    EXPECT_TRUE(index().search(QStringLiteral("doomed")).isEmpty());
}

TEST_F(LibraryDeleterTest, ARecordWhoseFileIsGoneOrMissingGoesAllTheSame) {
    LibraryItem* gone = record(QStringLiteral("gone.mp4"), false);
    auto bare = std::make_unique<LibraryItem>(
        QUuid::createUuid(), QUrl(QStringLiteral("https://example.com/b")), QStringLiteral("No file"),
        QStringLiteral("mp4"), 0, QStringLiteral("done"), QDateTime::currentDateTimeUtc());
    LibraryItem* withoutFile = container->mainContext().insert(std::move(bare));
    container->mainContext().save();

    const LibraryDeleter deleter(container->mainContext(), storage);
    deleter.deleteItem(*gone);
    deleter.deleteItem(*withoutFile);
    container->mainContext().save();

    EXPECT_TRUE(stored().isEmpty());
    EXPECT_FALSE(QFile::exists(trashFiles() + QStringLiteral("/gone.mp4")));
}

TEST(LibraryDeleter, DiscardsOnlyLocalFiles) {
    EXPECT_FALSE(LibraryDeleter::discardFile(QUrl(QStringLiteral("https://example.com/clip.mp4"))));
    EXPECT_TRUE(LibraryDeleter::discardFile(QUrl::fromLocalFile(QStringLiteral("/nonexistent/clip.mp4"))));
}
