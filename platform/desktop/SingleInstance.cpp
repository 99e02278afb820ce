#include "platform/desktop/SingleInstance.h"

#include "platform/core/PlatformLog.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

namespace kestro {

namespace {

// A message is a few URLs; a connection that sends more is not a launch of
// ours and is dropped, as is one that stays silent.
constexpr qsizetype kMaxMessageBytes = 64 * 1024;
constexpr std::chrono::seconds kConnectionLifetime(5);
// How long a launch waits to find out whether another instance answers.
constexpr int kProbeTimeoutMs = 500;

}  // namespace

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent), serverName_(std::move(serverName)) {
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultServerName() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath(QStringLiteral("kestro.socket"));
}

SingleInstance::ListenResult SingleInstance::listen() {
    if (server_.isListening() || server_.listen(serverName_)) {
        return ListenResult::listening;
    }
    if (server_.serverError() != QAbstractSocket::AddressInUseError) {
        qCWarning(lcPlatform, "[kestro] cannot listen on %s: %s", qUtf8Printable(serverName_),
                  qUtf8Printable(server_.errorString()));
        return ListenResult::unavailable;
    }
    QLocalSocket probe;
    probe.connectToServer(serverName_);
    if (probe.waitForConnected(kProbeTimeoutMs)) {
        // Says nothing: the running instance sees no message.
        probe.abort();
        return ListenResult::anotherIsRunning;
    }
    // Nobody answers: the socket was left behind.
    QLocalServer::removeServer(serverName_);
    if (!server_.listen(serverName_)) {
        qCWarning(lcPlatform, "[kestro] cannot listen on %s: %s", qUtf8Printable(serverName_),
                  qUtf8Printable(server_.errorString()));
        return ListenResult::unavailable;
    }
    return ListenResult::listening;
}

bool SingleInstance::send(const QList<QUrl>& urls, std::chrono::milliseconds timeout) const {
    const int timeoutMs = static_cast<int>(timeout.count());
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(timeoutMs)) {
        return false;
    }
    const QByteArray message = encode(urls);
    if (socket.write(message) != message.size()) {
        return false;
    }
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(timeoutMs)) {
            return false;
        }
    }
    socket.disconnectFromServer();
    return true;
}

QByteArray SingleInstance::encode(const QList<QUrl>& urls) {
    QByteArray message;
    for (const QUrl& url : urls) {
        // The encoded form has no line breaks of its own.
        message += url.toEncoded(QUrl::FullyEncoded);
        message += '\n';
    }
    message += '\n';
    return message;
}

std::optional<QList<QUrl>> SingleInstance::decode(const QByteArray& message) {
    QList<QUrl> urls;
    qsizetype start = 0;
    while (start < message.size()) {
        const qsizetype end = message.indexOf('\n', start);
        if (end < 0) {
            return std::nullopt;
        }
        if (end == start) {
            return urls;
        }
        const QUrl url = QUrl::fromEncoded(message.mid(start, end - start), QUrl::StrictMode);
        if (url.isValid()) {
            urls.append(url);
        }
        start = end + 1;
    }
    return std::nullopt;
}

void SingleInstance::acceptConnections() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        auto received = std::make_shared<QByteArray>();
        auto delivered = std::make_shared<bool>(false);
        const auto readMessage = [this, socket, received, delivered] {
            if (*delivered) {
                return;
            }
            *received += socket->readAll();
            if (received->size() > kMaxMessageBytes) {
                *delivered = true;
                socket->abort();
                return;
            }
            if (const std::optional<QList<QUrl>> urls = decode(*received)) {
                *delivered = true;
                socket->disconnectFromServer();
                Q_EMIT this->received(*urls);
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, readMessage);
        connect(socket, &QLocalSocket::disconnected, this, [socket, readMessage] {
            // What arrived with the end of the connection still counts.
            readMessage();
            socket->deleteLater();
        });
        QTimer::singleShot(kConnectionLifetime, socket, [socket] { socket->abort(); });
        // Data that came before the connection was taken.
        if (socket->bytesAvailable() > 0) {
            readMessage();
        }
    }
}

}  // namespace kestro
