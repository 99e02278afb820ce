#include "platform/desktop/DesktopNotifications.h"

#include <QCoroDBusPendingCall>
#include <QDBusMessage>
#include <QDBusPendingCall>

namespace kestro {

namespace {

// Long enough for the bus to start an activatable notification server,
// short enough that a hung one does not keep a notice pending for minutes.
constexpr int kCallTimeoutMs = 10000;

QDBusMessage methodCall(const QString& method) {
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
                                          QStringLiteral("/org/freedesktop/Notifications"),
                                          QStringLiteral("org.freedesktop.Notifications"), method);
}

}  // namespace

DesktopNotifications::DesktopNotifications(QDBusConnection bus) : bus_(std::move(bus)) {
}

QCoro::Task<DesktopNotifications::Authorization> DesktopNotifications::authorizationStatus() const {
    const bool answers = co_await serviceAnswers();
    co_return answers ? Authorization::authorized : Authorization::denied;
}

QCoro::Task<bool> DesktopNotifications::requestAuthorization() const {
    const bool answers = co_await serviceAnswers();
    co_return answers;
}

QCoro::Task<std::optional<quint32>> DesktopNotifications::post(DesktopNotification notification) const {
    QDBusMessage call = methodCall(QStringLiteral("Notify"));
    call << notification.applicationName << notification.replacesID << notification.appIcon
         << notification.summary << notification.body << QStringList() << notification.hints
         << notification.expireTimeoutMs;
    const QDBusMessage reply = co_await bus_.asyncCall(call, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1 ||
        reply.arguments().constFirst().typeId() != QMetaType::UInt) {
        co_return std::nullopt;
    }
    co_return reply.arguments().constFirst().toUInt();
}

QCoro::Task<QStringList> DesktopNotifications::capabilities() const {
    const QDBusMessage reply =
        co_await bus_.asyncCall(methodCall(QStringLiteral("GetCapabilities")), kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) {
        co_return QStringList();
    }
    co_return reply.arguments().constFirst().toStringList();
}

QCoro::Task<bool> DesktopNotifications::serviceAnswers() const {
    const QDBusMessage reply =
        co_await bus_.asyncCall(methodCall(QStringLiteral("GetServerInformation")), kCallTimeoutMs);
    co_return reply.type() == QDBusMessage::ReplyMessage;
}

}  // namespace kestro
