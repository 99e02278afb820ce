#include "platform/persistence/SqliteConnection.h"

#include "platform/persistence/PersistenceError.h"
#include "platform/persistence/PersistenceLog.h"

#include <sqlite3.h>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QThread>
#include <QThreadPool>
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

// SQLite's own threshold for its automatic checkpoints.
constexpr int kCheckpointPages = 1000;

}  // namespace

// What the commit hook of one connection needs: its file, and whether a
// checkpoint it asked for is still to run.
struct SqliteConnection::WalHook {
    sqlite3* handle = nullptr;
    QString file;
    std::shared_ptr<std::atomic<bool>> pending = std::make_shared<std::atomic<bool>>(false);

    static int committed(void* context, sqlite3* /*handle*/, const char* /*database*/, int pages) {
        const auto* hook = static_cast<const WalHook*>(context);
        if (pages < kCheckpointPages || hook->pending->exchange(true)) {
            return SQLITE_OK;
        }
        QThreadPool::globalInstance()->start([file = hook->file, pending = hook->pending] {
            try {
                SqliteConnection connection(file);
                connection.execute(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
            } catch (const PersistenceError& error) {
                qCWarning(lcPersistence).noquote()
                    << QStringLiteral("[kestro] checkpoint of %1 failed: %2").arg(file, error.message());
            }
            pending->store(false);
        });
        return SQLITE_OK;
    }
};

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
    if (walHook_) {
        sqlite3_wal_hook(walHook_->handle, nullptr, nullptr);
    }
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

sqlite3* SqliteConnection::handle() const {
    const QVariant handle = database_.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0 || handle.constData() == nullptr) {
        return nullptr;
    }
    return *static_cast<sqlite3* const*>(handle.constData());
}

SqliteConnection::Rows SqliteConnection::read(const QString& statement) {
    checkThread();
    sqlite3* connection = handle();
    if (connection == nullptr) {
        throw PersistenceError(QStringLiteral("%1 is not open through SQLite's own driver").arg(file_));
    }
    const QByteArray text = statement.toUtf8();
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(connection, text.constData(), static_cast<int>(text.size()), &prepared, nullptr) !=
        SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(connection));
        sqlite3_finalize(prepared);
        throw PersistenceError(message);
    }
    return {connection, prepared};
}

SqliteConnection::Rows::~Rows() {
    sqlite3_finalize(statement_);
}

bool SqliteConnection::Rows::next() {
    switch (sqlite3_step(statement_)) {
        case SQLITE_ROW:
            return true;
        case SQLITE_DONE:
            return false;
        default:
            throw PersistenceError(QString::fromUtf8(sqlite3_errmsg(handle_)));
    }
}

QVariant SqliteConnection::Rows::value(int column) const {
    switch (sqlite3_column_type(statement_, column)) {
        case SQLITE_INTEGER:
            return QVariant::fromValue<qlonglong>(sqlite3_column_int64(statement_, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement_, column);
        case SQLITE_NULL:
            return {};
        default: {
            // Text (and anything else, as its text): UTF-8, read in place.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
            return QString::fromUtf8(text, sqlite3_column_bytes(statement_, column));
        }
    }
}

void SqliteConnection::checkpointInBackground() {
    checkThread();
    if (walHook_) {
        return;
    }
    sqlite3* connection = handle();
    if (connection == nullptr) {
        qCWarning(lcPersistence).noquote()
            << QStringLiteral("[kestro] %1 keeps its checkpoints on its own thread").arg(file_);
        return;
    }
    auto hook = std::make_unique<WalHook>();
    hook->handle = connection;
    hook->file = file_;
    // Replaces SQLite's automatic checkpoints, which are this same hook.
    sqlite3_wal_hook(hook->handle, &WalHook::committed, hook.get());
    walHook_ = std::move(hook);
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
