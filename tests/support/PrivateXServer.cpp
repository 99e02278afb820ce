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

std::unique_ptr<QProcess> PrivateXServer::takeClipboard(const QString& text) const {
    auto owner = std::make_unique<QProcess>();
    owner->setProcessEnvironment(environment());
    owner->start(QStringLiteral("xclip"),
                 {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-quiet")});
    if (owner->waitForStarted(10000)) {
        owner->write(text.toUtf8());
        owner->closeWriteChannel();
        owner->waitForBytesWritten(10000);
    }
    return owner;
}

}  // namespace kestro::test
