#pragma once

#include "platform/desktop/DesktopNotifications.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QString>

namespace kestro {

// Posts "Saved to your library" when a download finishes while Kestro is in
// the background. One instance per process (shared()); it asks for permission
// at most once per run and posts nothing without it. Main thread only.
class CompletionNotifier {
public:
    // The process's notifier, on the session bus. Created on first use and
    // never destroyed.
    static CompletionNotifier& shared();

    // A notifier on another bus; the application uses shared().
    explicit CompletionNotifier(QDBusConnection bus);

    CompletionNotifier(const CompletionNotifier&) = delete;
    CompletionNotifier& operator=(const CompletionNotifier&) = delete;

    // Posts the notice for a download with this title when notices are
    // allowed. Never fails.
    QCoro::Task<> notify(QString title);

    // True when notices may be posted; asks for permission only while the
    // answer is not determined and this run has not asked yet.
    QCoro::Task<bool> ensureAuthorized();

    // Posts the notice, each time as a new notification; errors are dropped.
    QCoro::Task<> postNotification(QString title);

    // Whether this run has asked for permission.
    bool requestedAuth() const { return requestedAuth_; }

private:
    DesktopNotifications center_;
    bool requestedAuth_ = false;
};

}  // namespace kestro
