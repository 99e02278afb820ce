#include "store/CompletionNotifier.h"

#include "store/ShownText.h"

#include <QUuid>

namespace kestro {

CompletionNotifier& CompletionNotifier::shared() {
    // Never destroyed: a notice may still be in flight while the process ends.
    static CompletionNotifier* const notifier = new CompletionNotifier(QDBusConnection::sessionBus());
    return *notifier;
}

CompletionNotifier::CompletionNotifier(QDBusConnection bus) : center_(std::move(bus)) {
}

QCoro::Task<> CompletionNotifier::notify(QString title) {
    const bool authorized = co_await ensureAuthorized();
    if (authorized) {
        co_await postNotification(std::move(title));
    }
}

QCoro::Task<bool> CompletionNotifier::ensureAuthorized() {
    using Authorization = DesktopNotifications::Authorization;
    const Authorization status = co_await center_.authorizationStatus();
    if (status == Authorization::authorized) {
        co_return true;
    }
    if (status == Authorization::notDetermined && !requestedAuth_) {
        // Set before awaiting, so that an overlapping call does not ask again.
        requestedAuth_ = true;
        const bool granted = co_await center_.requestAuthorization();
        co_return granted;
    }
    co_return false;
}

QCoro::Task<> CompletionNotifier::postNotification(QString title) {
    DesktopNotification notification;
    notification.applicationName = QStringLiteral("Kestro");
    // The icon that installing Kestro puts in the icon theme, and the desktop
    // entry servers use to group and badge an application's notices.
    notification.appIcon = QStringLiteral("kestro");
    notification.summary = QStringLiteral("Saved to your library");
    // A server that reads markup in the body would otherwise take a title's
    // tags and entities (links, images) as its own.
    const QStringList capabilities = co_await center_.capabilities();
    const bool markup = capabilities.contains(QStringLiteral("body-markup"));
    const QString shown = shownText(title);
    notification.body = markup ? shown.toHtmlEscaped() : shown;
    notification.hints = {
        {QStringLiteral("category"), QStringLiteral("transfer.complete")},
        {QStringLiteral("desktop-entry"), QStringLiteral("kestro")},
        // The sound theme's standard notification sound, for servers that play sounds.
        {QStringLiteral("sound-name"), QStringLiteral("message-new-instant")},
        // Our own identifier of this notice; with replacesID 0 every notice is a new one.
        {QStringLiteral("x-kestro-id"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
    };
    co_await center_.post(std::move(notification));
}

}  // namespace kestro
