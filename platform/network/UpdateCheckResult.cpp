#include "platform/network/UpdateCheckResult.h"

namespace kestro {

UpdateCheckResult UpdateCheckResult::managedBySystem() {
    return {Kind::managedBySystem, {}, {}, {}, {}};
}

UpdateCheckResult UpdateCheckResult::upToDate(QVersionNumber current) {
    return {Kind::upToDate, std::move(current), {}, {}, {}};
}

UpdateCheckResult UpdateCheckResult::updateAvailable(QVersionNumber current, QVersionNumber available,
                                                     QUrl page) {
    return {Kind::updateAvailable, std::move(current), std::move(available), std::move(page), {}};
}

UpdateCheckResult UpdateCheckResult::failed(QString reason) {
    return {Kind::failed, {}, {}, {}, std::move(reason)};
}

QString UpdateCheckResult::message() const {
    switch (kind) {
        case Kind::managedBySystem:
            return QStringLiteral("Updates for Kestro come from your system's package manager.");
        case Kind::upToDate:
            return QStringLiteral("Kestro %1 is up to date.").arg(currentVersion.toString());
        case Kind::updateAvailable:
            return QStringLiteral("Kestro %1 is available. You have version %2.")
                .arg(availableVersion.toString(), currentVersion.toString());
        case Kind::failed:
            break;
    }
    return QStringLiteral("Could not check for updates: %1").arg(reason);
}

}  // namespace kestro
