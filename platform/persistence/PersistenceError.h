#pragma once

#include <QString>
#include <stdexcept>

namespace kestro {

// A failure of the persistent store or the search index: a file that cannot
// be opened, a schema Kestro does not know, a statement SQLite refused. The
// message is SQLite's (or Qt's) own text.
class PersistenceError : public std::runtime_error {
public:
    explicit PersistenceError(const QString& message, int sqliteCode = 0)
        : std::runtime_error(message.toStdString()), message_(message), sqliteCode_(sqliteCode) {}

    const QString& message() const { return message_; }
    // SQLite's primary result code (SQLITE_READONLY, SQLITE_FULL, …) when
    // SQLite refused; 0 for a failure of Kestro's own.
    int sqliteCode() const { return sqliteCode_; }

private:
    QString message_;
    int sqliteCode_ = 0;
};

}  // namespace kestro
