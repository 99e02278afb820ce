#pragma once

#include <QMetaType>
#include <QString>
#include <QUrl>
#include <QVersionNumber>

namespace kestro {

// What one check for updates found.
struct UpdateCheckResult {
    enum class Kind {
        managedBySystem,  // no feed: the system's package manager updates Kestro
        upToDate,
        updateAvailable,
        failed,
    };

    Kind kind = Kind::failed;
    QVersionNumber currentVersion;
    QVersionNumber availableVersion;  // updateAvailable only
    QUrl page;                        // updateAvailable only, and only when the feed names one
    QString reason;                   // failed only

    static UpdateCheckResult managedBySystem();
    static UpdateCheckResult upToDate(QVersionNumber current);
    static UpdateCheckResult updateAvailable(QVersionNumber current, QVersionNumber available, QUrl page);
    static UpdateCheckResult failed(QString reason);

    // The sentence to show the user.
    QString message() const;

    friend bool operator==(const UpdateCheckResult&, const UpdateCheckResult&) = default;
};

}  // namespace kestro

Q_DECLARE_METATYPE(kestro::UpdateCheckResult)
