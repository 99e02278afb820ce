#pragma once

#include "platform/desktop/DesktopNotification.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <optional>

namespace kestro {

// A client of the freedesktop Notifications service
// (org.freedesktop.Notifications on the session bus). Every call is
// asynchronous and bounded by a timeout, so a missing or stuck service never
// holds its caller for long. Use on one thread (normally the main thread).
class DesktopNotifications {
public:
    // Whether notifications may be posted. The freedesktop service has no
    // permission of its own: a service that answers is authorized, a bus
    // without one is denied. notDetermined never comes from this bus.
    enum class Authorization { notDetermined, denied, authorized };

    explicit DesktopNotifications(QDBusConnection bus);

    const QDBusConnection& bus() const { return bus_; }

    QCoro::Task<Authorization> authorizationStatus() const;

    // There is no prompt to show on this bus: granted when the service answers.
    QCoro::Task<bool> requestAuthorization() const;

    // Shows the notification; the server's identifier for it, or absent when
    // the service did not take it.
    QCoro::Task<std::optional<quint32>> post(DesktopNotification notification) const;

    // The service's capabilities ("body-markup", "sound", …); empty when it
    // does not answer.
    QCoro::Task<QStringList> capabilities() const;

private:
    // True when GetServerInformation answers.
    QCoro::Task<bool> serviceAnswers() const;

    QDBusConnection bus_;
};

}  // namespace kestro
