#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

namespace kestro::test {

// Serves a folder on 127.0.0.1 for the lifetime of the object (the server
// also stops by itself when the test process goes away). See http_server.py
// for the query parameters that throttle or drop a reply.
class LocalHttpServer {
public:
    explicit LocalHttpServer(const QString& folder);
    ~LocalHttpServer();

    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    quint16 port() const { return port_; }
    QUrl url(const QString& path) const;
    // The server's own process.
    qint64 processId() const { return process_.processId(); }

    // The bodies of one file (its path as given to url(), without a query)
    // that the server has begun to send, of those the ones that have
    // stopped, cut off or complete, and of those the complete ones.
    struct Transfers {
        int begun = 0;
        int ended = 0;
        int complete = 0;
    };
    Transfers transfers(const QString& path) const;

private:
    QTemporaryDir logFolder_;
    QProcess process_;
    quint16 port_ = 0;
};

}  // namespace kestro::test
