#include "store/UpdateManager.h"

#include "platform/core/RunIfAlive.h"

namespace kestro {

UpdateManager::UpdateManager(QObject* parent) : UpdateManager(configuredFeed(), buildVersion(), parent) {
}

UpdateManager::UpdateManager(QUrl feed, QVersionNumber currentVersion, QObject* parent)
    : QObject(parent), controller_(std::move(feed), std::move(currentVersion)) {
    connect(&controller_, &SoftwareUpdater::checkFinished, this, &UpdateManager::updateCheckFinished);
    controller_.start();
}

void UpdateManager::checkForUpdates() {
    // Not awaited: the result comes back through checkFinished.
    runIfAlive(&controller_, &SoftwareUpdater::checkForUpdates);
}

QUrl UpdateManager::configuredFeed() {
    return QUrl(QStringLiteral(KESTRO_UPDATE_FEED_URL));
}

QVersionNumber UpdateManager::buildVersion() {
    return QVersionNumber::fromString(QStringLiteral(KESTRO_VERSION));
}

}  // namespace kestro
