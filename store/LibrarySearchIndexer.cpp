#include "store/LibrarySearchIndexer.h"

#include "platform/persistence/PersistenceError.h"
#include "store/LibraryItem.h"
#include "store/LibraryLog.h"

#include <QUuid>

namespace kestro {

namespace {

// The search index's type for movies: any video.
const QString kMovieContentType = QStringLiteral("video/*");

}  // namespace

LibrarySearchIndexer::LibrarySearchIndexer(SearchIndex index) : index_(std::move(index)) {
}

QString LibrarySearchIndexer::domainIdentifier() {
    return QStringLiteral(KESTRO_LIBRARY_SEARCH_DOMAIN);
}

QString LibrarySearchIndexer::identifier(const LibraryItem& item) {
    return item.id().toString(QUuid::WithoutBraces).toUpper();
}

SearchableItem LibrarySearchIndexer::searchableItem(const LibraryItem& item) {
    SearchableItemAttributes attributes;
    attributes.contentType = kMovieContentType;
    attributes.title = item.title();
    if (const std::optional<QString> uploader = item.uploader()) {
        attributes.contentDescription = uploader;
    } else if (const QString host = item.sourceURL().host(); !host.isEmpty()) {
        attributes.contentDescription = host;
    }
    attributes.duration = item.durationSeconds();
    attributes.contentURL = item.localFileURL();
    attributes.thumbnailURL = item.thumbnailFileURL();
    attributes.keywords = {QStringLiteral("video"), QStringLiteral("kestro")};
    if (const std::optional<QString> uploader = item.uploader()) {
        attributes.keywords.append(*uploader);
    }
    return {identifier(item), domainIdentifier(), attributes};
}

void LibrarySearchIndexer::indexItem(const LibraryItem& item) const {
    indexEntry(searchableItem(item));
}

void LibrarySearchIndexer::indexEntry(const SearchableItem& entry) const {
    try {
        index_.indexSearchableItems({entry});
    } catch (const PersistenceError& error) {
        qCWarning(lcLibrary).noquote() << QStringLiteral("[kestro] search index: %1").arg(error.message());
    }
}

void LibrarySearchIndexer::removeItem(const LibraryItem& item) const {
    try {
        index_.removeSearchableItems({identifier(item)});
    } catch (const PersistenceError& error) {
        qCWarning(lcLibrary).noquote() << QStringLiteral("[kestro] search index: %1").arg(error.message());
    }
}

}  // namespace kestro
