#include "platform/persistence/SqliteConnection.h"

#include "platform/persistence/PersistenceError.h"
#include "platform/persistence/PersistenceLog.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QThread>
#include <atomic>

namespace kestro {

namespace {

// The failure SQLite reported, with its primary result code (the driver
// may give an extended one).
PersistenceError sqliteError(const QSqlError& error) {
    constexpr int kPrimaryCodeBits = 0xff;
    return PersistenceError(error.text(), error.nativeErrorCode().toInt() & kPrimaryCodeBits);
}

QString nextConnectionName() {
    static std::atomic<int> counter{0};
    return QStringLiteral("kestro-sqlite-%1").arg(++counter);
}

}  // namespace

SqliteConnection::SqliteConnection(const QString& file)
    : connectionName_(nextConnectionName()),
      file_(QFileInfo(file).absoluteFilePath()),
      thread_(QThread::currentThread()) {
    QDir().mkpath(QFileInfo(file_).absolutePath());

    database_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    if (!database_.isValid()) {
        database_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
        throw PersistenceError(QStringLiteral("The SQLite driver of Qt SQL is not available"));
    }
    database_.setDatabaseName(file_);
    database_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    try {
        if (!database_.open()) {
            throw sqliteError(database_.lastError());
        }
        // SQLite opens lazily; the first statement is the one that finds out
        // whether the file is a database at all.
        QSqlQuery journal = execute(QStringLiteral("PRAGMA journal_mode=WAL"));
        if (!journal.next() ||
            journal.value(0).toString().compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0) {
            qCWarning(lcPersistence).noquote()
                << QStringLiteral("[kestro] %1 runs without write-ahead logging").arg(file_);
        }
        journal = QSqlQuery();
        // In WAL mode NORMAL still never corrupts the file; a power cut may
        // lose the last commits only.
        execute(QStringLiteral("PRAGMA synchronous=NORMAL"));
    } catch (...) {
        database_.close();
        database_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
        throw;
    }
    const QString canonical = QFileInfo(file_).canonicalFilePath();
    if (!canonical.isEmpty()) {
        file_ = canonical;
    }
}

SqliteConnection::~SqliteConnection() {
    database_.close();
    database_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

QSqlQuery SqliteConnection::execute(const QString& statement, const QVariantList& bindings) {
    checkThread();
    QSqlQuery query(database_);
    // Rows are read once, front to back: the driver keeps only the current
    // one rather than a copy of every row read so far.
    query.setForwardOnly(true);
    if (!query.prepare(statement)) {
        throw sqliteError(query.lastError());
    }
    for (int index = 0; index < bindings.size(); ++index) {
        query.bindValue(index, bindings.at(index));
    }
    if (!query.exec()) {
        throw sqliteError(query.lastError());
    }
    return query;
}

int SqliteConnection::userVersion() {
    QSqlQuery query = execute(QStringLiteral("PRAGMA user_version"));
    return query.next() ? query.value(0).toInt() : 0;
}

void SqliteConnection::setUserVersion(int version) {
    // PRAGMA takes no bound parameters; the value is a number we made.
    execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

void SqliteConnection::checkThread() const {
    Q_ASSERT_X(QThread::currentThread() == thread_, "SqliteConnection",
               "a Qt SQL connection is used only on the thread that made it");
}

SqliteConnection::Transaction::Transaction(SqliteConnection& connection) : connection_(connection) {
    // IMMEDIATE takes the write lock at once, so a busy file makes the begin
    // wait (busy timeout) instead of failing half-way through the writes.
    connection_.execute(QStringLiteral("BEGIN IMMEDIATE"));
}

SqliteConnection::Transaction::~Transaction() {
    if (!open_) {
        return;
    }
    try {
        connection_.execute(QStringLiteral("ROLLBACK"));
    } catch (const PersistenceError& error) {
        qCWarning(lcPersistence).noquote()
            << QStringLiteral("[kestro] rollback failed: %1").arg(error.message());
    }
}

void SqliteConnection::Transaction::commit() {
    connection_.execute(QStringLiteral("COMMIT"));
    open_ = false;
}

}  // namespace kestro
