#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <memory>

class QThread;
struct sqlite3;
struct sqlite3_stmt;

namespace kestro {

// One named Qt SQL connection to an SQLite file, owned for its lifetime: it
// opens on construction and is closed and removed from Qt's list of
// connections on destruction. Write-ahead logging is on, so readers on other
// connections never block a writer and a crash mid-write leaves the last
// committed state.
//
// Like every QSqlDatabase connection, it is used only on the thread that
// made it.
class SqliteConnection {
public:
    // Opens `file`, creating it and its folder when missing. Throws
    // PersistenceError when the driver is missing or the file cannot be opened.
    explicit SqliteConnection(const QString& file);
    ~SqliteConnection();

    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // The file's absolute path with symbolic links resolved: two connections
    // to one file report the same path.
    const QString& file() const { return file_; }

    // Prepares and runs one statement with positional bindings and returns it
    // positioned before its first row. Throws PersistenceError with SQLite's
    // text when the statement fails.
    QSqlQuery execute(const QString& statement, const QVariantList& bindings = {});

    // The rows of one statement without bindings, read straight from SQLite
    // rather than through Qt SQL, which converts each text to UTF-16 and
    // keeps a copy of every value: for reading many rows.
    class Rows {
    public:
        ~Rows();
        Rows(const Rows&) = delete;
        Rows& operator=(const Rows&) = delete;

        // Steps to the next row; false after the last. Throws
        // PersistenceError with SQLite's text when the step fails.
        bool next();
        // A column of the current row: an integer as qlonglong, a real as
        // double, text as QString, NULL as an invalid QVariant.
        QVariant value(int column) const;

    private:
        friend class SqliteConnection;
        Rows(sqlite3* handle, sqlite3_stmt* statement) : handle_(handle), statement_(statement) {}

        sqlite3* handle_;
        sqlite3_stmt* statement_;
    };

    // Prepares `statement` for reading with Rows. Throws PersistenceError
    // with SQLite's text when it cannot be prepared.
    Rows read(const QString& statement);

    // Moves the write-ahead log's checkpoints off this thread. SQLite's own
    // checkpoint runs inside the commit that grows the log past 1000 pages
    // and flushes the log and the file to disk; from now on such a commit
    // hands a checkpoint to a worker thread, on a connection of its own, and
    // returns. A checkpoint never blocks a writer; one that fails is logged
    // and tried again at a later commit. (SQLite still writes the log back
    // when the file's last connection closes.)
    void checkpointInBackground();

    // A table or column name as SQL writes it: in double quotes.
    static QString quotedName(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

    // The schema version kept in the file's header (PRAGMA user_version); 0 in
    // a new file.
    int userVersion();
    void setUserVersion(int version);

    // A write transaction (BEGIN IMMEDIATE) that rolls back unless committed.
    class Transaction {
    public:
        explicit Transaction(SqliteConnection& connection);
        ~Transaction();

        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        // Throws PersistenceError when SQLite cannot commit; the transaction
        // is then rolled back.
        void commit();

    private:
        SqliteConnection& connection_;
        bool open_ = true;
    };

private:
    struct WalHook;

    void checkThread() const;
    // The SQLite connection under Qt SQL's; null when the driver is not
    // SQLite's (logged once).
    sqlite3* handle() const;

    QString connectionName_;
    QString file_;
    QSqlDatabase database_;
    QThread* thread_;
    std::unique_ptr<WalHook> walHook_;
};

}  // namespace kestro
