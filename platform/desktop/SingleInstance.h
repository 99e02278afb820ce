#pragma once

#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>
#include <optional>

namespace kestro {

// Keeps Kestro to one process per user. The first launch listens on a local
// socket of the user's own; a later launch finds it there, hands over the
// URLs it was opened with and ends, and the running one receives them.
//
// A hand-over is one connection carrying one message: the URLs, fully
// encoded, one per line, then an empty line. A connection that ends before
// the empty line delivers nothing. Main thread only.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(QString serverName = defaultServerName(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // The user's socket: "kestro.socket" in the user's runtime folder
    // (XDG_RUNTIME_DIR, private to the user).
    static QString defaultServerName();

    const QString& serverName() const { return serverName_; }

    enum class ListenResult {
        // This process is the running instance now.
        listening,
        // Another instance answers on the name.
        anotherIsRunning,
        // The socket cannot be made; this process runs on its own.
        unavailable,
    };

    // Makes this process the running instance unless another one answers on
    // the name. A socket left behind by an instance that ended without
    // closing it is removed and taken over.
    ListenResult listen();
    bool isListening() const { return server_.isListening(); }

    // Hands the URLs (none: only "come to the front") to the running
    // instance; waits up to `timeout` for it to take them. False when no
    // instance answered or the message could not be written.
    bool send(const QList<QUrl>& urls, std::chrono::milliseconds timeout = std::chrono::seconds(2)) const;

    // The message for these URLs, and the URLs of a message; absent while
    // the message is incomplete.
    static QByteArray encode(const QList<QUrl>& urls);
    static std::optional<QList<QUrl>> decode(const QByteArray& message);

Q_SIGNALS:
    // On the running instance: a later launch asked it to come to the front
    // and open these URLs (possibly none).
    void received(const QList<QUrl>& urls);

private:
    void acceptConnections();

    QString serverName_;
    QLocalServer server_;
};

}  // namespace kestro
