#pragma once

#include <QProcess>
#include <QString>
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

private:
    QProcess process_;
    quint16 port_ = 0;
};

}  // namespace kestro::test
