#include "tests/support/LocalHttpServer.h"

#include "tests/support/TestPaths.h"

#include <QFile>
#include <stdexcept>

namespace kestro::test {

LocalHttpServer::LocalHttpServer(const QString& folder) {
    process_.setProgram(systemPython());
    process_.setArguments({supportFile(QStringLiteral("http_server.py")), folder,
                           logFolder_.filePath(QStringLiteral("transfers"))});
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

LocalHttpServer::Transfers LocalHttpServer::transfers(const QString& path) const {
    Transfers transfers;
    QFile log(logFolder_.filePath(QStringLiteral("transfers")));
    if (!log.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return transfers;
    }
    while (!log.atEnd()) {
        const QStringList fields = QString::fromUtf8(log.readLine()).trimmed().split(u'\t');
        if (fields.size() < 2 || fields.at(1) != path) {
            continue;
        }
        if (fields.at(0) == u"begin") {
            ++transfers.begun;
        } else if (fields.at(0) == u"end" && fields.size() == 4) {
            ++transfers.ended;
            if (fields.at(2) == fields.at(3)) {
                ++transfers.complete;
            }
        }
    }
    return transfers;
}

QUrl LocalHttpServer::url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1/%2").arg(port_).arg(path));
}

}  // namespace kestro::test
