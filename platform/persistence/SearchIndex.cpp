#include "platform/persistence/SearchIndex.h"

#include "platform/persistence/PersistenceError.h"
#include "platform/persistence/SqliteConnection.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringList>

namespace kestro {

namespace {

constexpr int kSchemaVersion = 1;

// The entries in a plain table (one row per identifier), and an FTS5 index
// over their searchable texts kept in step by triggers.
void prepareSchema(SqliteConnection& connection) {
    SqliteConnection::Transaction transaction(connection);
    const int stored = connection.userVersion();
    if (stored == kSchemaVersion) {
        return;
    }
    if (stored != 0) {
        throw PersistenceError(QStringLiteral("%1 holds search-index version %2; this build reads version %3")
                                   .arg(connection.file())
                                   .arg(stored)
                                   .arg(kSchemaVersion));
    }
    const QString statements[] = {
        QStringLiteral(
            "CREATE TABLE entries ("
            "id INTEGER PRIMARY KEY, uniqueIdentifier TEXT NOT NULL UNIQUE, domainIdentifier TEXT NOT NULL, "
            "contentType TEXT NOT NULL, title TEXT NOT NULL, contentDescription TEXT, "
            "duration REAL, contentURL TEXT, thumbnailURL TEXT, keywords TEXT NOT NULL)"),
        QStringLiteral("CREATE VIRTUAL TABLE entries_text USING fts5("
                       "title, contentDescription, keywords, content='entries', content_rowid='id')"),
        QStringLiteral("CREATE TRIGGER entries_inserted AFTER INSERT ON entries BEGIN "
                       "INSERT INTO entries_text (rowid, title, contentDescription, keywords) "
                       "VALUES (new.id, new.title, new.contentDescription, new.keywords); END"),
        QStringLiteral("CREATE TRIGGER entries_deleted AFTER DELETE ON entries BEGIN "
                       "INSERT INTO entries_text (entries_text, rowid, title, contentDescription, keywords) "
                       "VALUES ('delete', old.id, old.title, old.contentDescription, old.keywords); END"),
        QStringLiteral("CREATE TRIGGER entries_updated AFTER UPDATE ON entries BEGIN "
                       "INSERT INTO entries_text (entries_text, rowid, title, contentDescription, keywords) "
                       "VALUES ('delete', old.id, old.title, old.contentDescription, old.keywords); "
                       "INSERT INTO entries_text (rowid, title, contentDescription, keywords) "
                       "VALUES (new.id, new.title, new.contentDescription, new.keywords); END"),
    };
    for (const QString& statement : statements) {
        connection.execute(statement);
    }
    connection.setUserVersion(kSchemaVersion);
    transaction.commit();
}

QVariant optionalText(const std::optional<QString>& text) {
    return text ? QVariant(*text) : QVariant();
}

QVariant optionalUrl(const std::optional<QUrl>& url) {
    return url ? QVariant(url->toString(QUrl::FullyEncoded)) : QVariant();
}

std::optional<QUrl> storedUrl(const QSqlQuery& query, int column) {
    if (query.isNull(column)) {
        return std::nullopt;
    }
    return QUrl::fromEncoded(query.value(column).toString().toUtf8());
}

const QString kColumns = QStringLiteral(
    "entries.uniqueIdentifier, entries.domainIdentifier, entries.contentType, entries.title, "
    "entries.contentDescription, entries.duration, entries.contentURL, entries.thumbnailURL, "
    "entries.keywords");

SearchableItem readItem(const QSqlQuery& query) {
    SearchableItem item;
    item.uniqueIdentifier = query.value(0).toString();
    item.domainIdentifier = query.value(1).toString();
    item.attributes.contentType = query.value(2).toString();
    item.attributes.title = query.value(3).toString();
    if (!query.isNull(4)) {
        item.attributes.contentDescription = query.value(4).toString();
    }
    if (!query.isNull(5)) {
        item.attributes.duration = query.value(5).toDouble();
    }
    item.attributes.contentURL = storedUrl(query, 6);
    item.attributes.thumbnailURL = storedUrl(query, 7);
    for (const QJsonValueRef keyword : QJsonDocument::fromJson(query.value(8).toString().toUtf8()).array()) {
        item.attributes.keywords.append(keyword.toString());
    }
    return item;
}

// Each word of the user's text as an FTS5 prefix phrase, so that no word is
// read as query syntax.
QString matchExpression(const QString& text) {
    QStringList phrases;
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        QString phrase = word;
        phrase.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        phrases.append(QLatin1Char('"') + phrase + QStringLiteral("\"*"));
    }
    return phrases.join(QLatin1Char(' '));
}

}  // namespace

SearchIndex::SearchIndex(QString databaseFile) : databaseFile_(std::move(databaseFile)) {
}

QString SearchIndex::fileIn(const QString& folder) {
    return folder + QStringLiteral("/search-index.sqlite");
}

SearchIndex SearchIndex::defaultIndex() {
    return SearchIndex(fileIn(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
}

void SearchIndex::indexSearchableItems(const QList<SearchableItem>& items) const {
    SqliteConnection connection(databaseFile_);
    prepareSchema(connection);
    SqliteConnection::Transaction transaction(connection);
    for (const SearchableItem& item : items) {
        const SearchableItemAttributes& attributes = item.attributes;
        connection.execute(
            QStringLiteral(
                "INSERT INTO entries (uniqueIdentifier, domainIdentifier, contentType, title, "
                "contentDescription, duration, contentURL, thumbnailURL, keywords) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (uniqueIdentifier) DO UPDATE SET "
                "domainIdentifier = excluded.domainIdentifier, contentType = excluded.contentType, "
                "title = excluded.title, contentDescription = excluded.contentDescription, "
                "duration = excluded.duration, contentURL = excluded.contentURL, "
                "thumbnailURL = excluded.thumbnailURL, keywords = excluded.keywords"),
            {item.uniqueIdentifier, item.domainIdentifier, attributes.contentType, attributes.title,
             optionalText(attributes.contentDescription),
             attributes.duration ? QVariant(*attributes.duration) : QVariant(),
             optionalUrl(attributes.contentURL), optionalUrl(attributes.thumbnailURL),
             QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(attributes.keywords))
                                   .toJson(QJsonDocument::Compact))});
    }
    transaction.commit();
}

void SearchIndex::removeSearchableItems(const QStringList& uniqueIdentifiers) const {
    SqliteConnection connection(databaseFile_);
    prepareSchema(connection);
    SqliteConnection::Transaction transaction(connection);
    for (const QString& identifier : uniqueIdentifiers) {
        connection.execute(QStringLiteral("DELETE FROM entries WHERE uniqueIdentifier = ?"), {identifier});
    }
    transaction.commit();
}

std::optional<SearchableItem> SearchIndex::item(const QString& uniqueIdentifier) const {
    SqliteConnection connection(databaseFile_);
    prepareSchema(connection);
    QSqlQuery query =
        connection.execute(QStringLiteral("SELECT %1 FROM entries WHERE uniqueIdentifier = ?").arg(kColumns),
                           {uniqueIdentifier});
    if (!query.next()) {
        return std::nullopt;
    }
    return readItem(query);
}

QList<SearchableItem> SearchIndex::search(const QString& text) const {
    const QString expression = matchExpression(text);
    if (expression.isEmpty()) {
        return {};
    }
    SqliteConnection connection(databaseFile_);
    prepareSchema(connection);
    QSqlQuery query =
        connection.execute(QStringLiteral("SELECT %1 FROM entries_text JOIN entries "
                                          "ON entries.id = entries_text.rowid "
                                          "WHERE entries_text MATCH ? ORDER BY bm25(entries_text)")
                               .arg(kColumns),
                           {expression});
    QList<SearchableItem> items;
    while (query.next()) {
        items.append(readItem(query));
    }
    return items;
}

}  // namespace kestro
