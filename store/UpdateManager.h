#pragma once

#include "platform/network/SoftwareUpdater.h"
#include "platform/network/UpdateCheckResult.h"

#include <QObject>
#include <QUrl>
#include <QVersionNumber>

namespace kestro {

// Kestro's hook into its updater: creating it starts the updater, and the
// "Check for Updates…" command asks it to check. One per process, created at
// launch. The result of each check arrives as updateCheckFinished.
class UpdateManager : public QObject {
    Q_OBJECT

public:
    // The feed this build was configured with (KESTRO_UPDATE_FEED_URL; empty:
    // the package manager updates Kestro) and the project's version.
    explicit UpdateManager(QObject* parent = nullptr);
    UpdateManager(QUrl feed, QVersionNumber currentVersion, QObject* parent = nullptr);

    SoftwareUpdater& controller() { return controller_; }

    // Checks now; returns at once.
    void checkForUpdates();

    // The build's feed address and version.
    static QUrl configuredFeed();
    static QVersionNumber buildVersion();

Q_SIGNALS:
    void updateCheckFinished(const kestro::UpdateCheckResult& result);

private:
    SoftwareUpdater controller_;
};

}  // namespace kestro
