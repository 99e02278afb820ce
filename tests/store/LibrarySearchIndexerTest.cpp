#include "platform/persistence/SearchIndex.h"
#include "store/LibraryItem.h"
#include "store/LibrarySearchIndexer.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

#include <QTemporaryDir>

using namespace kestro;

namespace kestro {

void PrintTo(const SearchableItem& item, std::ostream* out) {
    *out << item.uniqueIdentifier.toStdString() << " \"" << item.attributes.title.toStdString() << "\" "
         << item.attributes.contentDescription.value_or(QStringLiteral("(no description)")).toStdString()
         << " [" << item.attributes.keywords.join(QLatin1Char(',')).toStdString() << "]";
}

}  // namespace kestro

namespace {

LibraryItem makeItem(const QUrl& source, const QString& title) {
    return LibraryItem(QUuid::createUuid(), source, title, QStringLiteral("1080p • mp4"), 1000,
                       QStringLiteral("done"), QDateTime::currentDateTimeUtc());
}

}  // namespace

TEST(LibrarySearchIndexer, AnEntryIsFoundAgainByTheItemsUpperCaseId) {
    QTemporaryDir folder;
    const SearchIndex index(SearchIndex::fileIn(folder.path()));
    const LibrarySearchIndexer indexer(index);

    LibraryItem full = makeItem(QUrl(QStringLiteral("https://videos.example.org/watch?v=9")),
                                QStringLiteral("Northern lights"));
    full.setDurationSeconds(61.5);
    full.setLocalFileURL(QUrl::fromLocalFile(QStringLiteral("/home/u/Documents/Downloads/lights.mp4")));
    full.setThumbnailFileURL(QUrl::fromLocalFile(QStringLiteral("/home/u/Documents/Downloads/lights.jpg")));
    LibraryItem uploaded =
        makeItem(QUrl(QStringLiteral("https://videos.example.org/a")), QStringLiteral("Talk"));
    uploaded.setUploader(QStringLiteral("Ada"));
    LibraryItem bare = makeItem(QUrl(QStringLiteral("file:relative")), QStringLiteral("No host"));

    const struct {
        const LibraryItem& item;
        SearchableItemAttributes expected;
    } cases[] = {
        {full,
         {QStringLiteral("video/*"),
          QStringLiteral("Northern lights"),
          QStringLiteral("videos.example.org"),
          61.5,
          full.localFileURL(),
          full.thumbnailFileURL(),
          {QStringLiteral("video"), QStringLiteral("kestro")}}},
        {uploaded,
         {QStringLiteral("video/*"),
          QStringLiteral("Talk"),
          QStringLiteral("Ada"),
          std::nullopt,
          std::nullopt,
          std::nullopt,
          {QStringLiteral("video"), QStringLiteral("kestro"), QStringLiteral("Ada")}}},
        {bare,
         {QStringLiteral("video/*"),
          QStringLiteral("No host"),
          std::nullopt,
          std::nullopt,
          std::nullopt,
          std::nullopt,
          {QStringLiteral("video"), QStringLiteral("kestro")}}},
    };
    for (const auto& [item, expected] : cases) {
        indexer.indexItem(item);
    }
    for (const auto& [item, expected] : cases) {
        const QString identifier = item.id().toString(QUuid::WithoutBraces).toUpper();
        ASSERT_EQ(identifier.size(), 36);
        EXPECT_EQ(index.item(identifier),
                  (SearchableItem{identifier, LibrarySearchIndexer::domainIdentifier(), expected}));
    }
    EXPECT_TRUE(LibrarySearchIndexer::domainIdentifier().contains(QLatin1Char('.')));
}

TEST(LibrarySearchIndexer, IndexingAnItemAgainReplacesItsEntry) {
    QTemporaryDir folder;
    const SearchIndex index(SearchIndex::fileIn(folder.path()));
    LibraryItem item =
        makeItem(QUrl(QStringLiteral("https://example.com/v")), QStringLiteral("Harbour at dawn"));
    LibrarySearchIndexer(index).indexItem(item);
    item.setTitle(QStringLiteral("Harbour at dusk"));
    LibrarySearchIndexer(index).indexItem(item);

    const QList<SearchableItem> found = index.search(QStringLiteral("harb"));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.front().attributes.title, QStringLiteral("Harbour at dusk"));
    EXPECT_TRUE(index.search(QStringLiteral("dawn")).isEmpty());
    EXPECT_EQ(index.search(QStringLiteral("kestro DUSK")).size(), 1);
}
