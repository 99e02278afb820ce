#include "tests/store/FakeNotificationServer.h"

#include <QDBusConnection>

namespace kestro::test {

FakeNotificationServer::FakeNotificationServer(QStringList capabilities)
    : capabilities_(std::move(capabilities)) {
}

bool FakeNotificationServer::registerOn(QDBusConnection bus) {
    return bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                              QDBusConnection::ExportAllSlots) &&
           bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

quint32 FakeNotificationServer::Notify(const QString& appName, quint32 replacesID, const QString& appIcon,
                                       const QString& summary, const QString& body, const QStringList&,
                                       const QVariantMap& hints, qint32 expireTimeout) {
    received_.append({appName, replacesID, appIcon, summary, body, hints, expireTimeout});
    return ++lastID_;
}

QStringList FakeNotificationServer::GetCapabilities() {
    return capabilities_;
}

QString FakeNotificationServer::GetServerInformation(QString& vendor, QString& version,
                                                     QString& specVersion) {
    vendor = QStringLiteral("Kestro tests");
    version = QStringLiteral("1");
    specVersion = QStringLiteral("1.2");
    return QStringLiteral("fake-notifications");
}

}  // namespace kestro::test
