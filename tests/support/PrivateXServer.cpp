#include "tests/support/PrivateXServer.h"

namespace kestro::test {

PrivateXServer::PrivateXServer() {
    // Xvfb picks a free display and writes its number to standard output.
    server_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                           QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (server_.waitForReadyRead(20000)) {
        display_ = QLatin1Char(':') + QString::fromLatin1(server_.readLine().trimmed());
    }
}

PrivateXServer::~PrivateXServer() {
    server_.terminate();
    server_.waitForFinished(5000);
}

QProcessEnvironment PrivateXServer::environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

}  // namespace kestro::test
