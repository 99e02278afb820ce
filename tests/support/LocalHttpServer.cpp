#include "tests/support/LocalHttpServer.h"

#include "tests/support/TestPaths.h"

#include <stdexcept>

namespace kestro::test {

LocalHttpServer::LocalHttpServer(const QString& folder) {
    process_.setProgram(systemPython());
    process_.setArguments({supportFile(QStringLiteral("http_server.py")), folder});
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start();
    if (!process_.waitForStarted(10000)) {
        throw std::runtime_error("the test HTTP server did not start");
    }
    while (!process_.canReadLine()) {
        if (!process_.waitForReadyRead(10000)) {
            throw std::runtime_error("the test HTTP server did not report its port");
        }
    }
    port_ = static_cast<quint16>(process_.readLine().trimmed().toUShort());
}

LocalHttpServer::~LocalHttpServer() {
    process_.kill();
    process_.waitForFinished(5000);
}

QUrl LocalHttpServer::url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1/%2").arg(port_).arg(path));
}

}  // namespace kestro::test
