#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace kestro::test {

// A freedesktop notification server for tests: records every notification
// it is given. Export it on a bus with registerOn().
class FakeNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Notification {
        QString applicationName;
        quint32 replacesID = 0;
        QString appIcon;
        QString summary;
        QString body;
        QVariantMap hints;
        qint32 expireTimeout = 0;
    };

    explicit FakeNotificationServer(QStringList capabilities);

    // Serves org.freedesktop.Notifications on the bus; false when it cannot.
    bool registerOn(QDBusConnection bus);

    const QList<Notification>& received() const { return received_; }

public Q_SLOTS:
    quint32 Notify(const QString& appName, quint32 replacesID, const QString& appIcon, const QString& summary,
                   const QString& body, const QStringList& actions, const QVariantMap& hints,
                   qint32 expireTimeout);
    QStringList GetCapabilities();
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion);

private:
    QStringList capabilities_;
    QList<Notification> received_;
    quint32 lastID_ = 0;
};

}  // namespace kestro::test
