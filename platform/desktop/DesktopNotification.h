#pragma once

#include <QString>
#include <QVariantMap>

namespace kestro {

// One notification as the freedesktop Notifications service takes it.
struct DesktopNotification {
    QString applicationName;
    // An icon theme name (or file URL) the server shows with the notice.
    QString appIcon;
    QString summary;
    QString body;
    // Standard hints ("category", "sound-name", …) and vendor ones ("x-…").
    QVariantMap hints;
    // 0 asks for a new notification; another value replaces that one.
    quint32 replacesID = 0;
    // -1 leaves the display time to the server.
    qint32 expireTimeoutMs = -1;
};

}  // namespace kestro
