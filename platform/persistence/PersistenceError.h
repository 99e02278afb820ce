#pragma once

#include <QString>
#include <stdexcept>

namespace kestro {

// A failure of the persistent store or the search index: a file that cannot
// be opened, a schema Kestro does not know, a statement SQLite refused. The
// message is SQLite's (or Qt's) own text.
class PersistenceError : public std::runtime_error {
public:
    explicit PersistenceError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}

    const QString& message() const { return message_; }

private:
    QString message_;
};

}  // namespace kestro
