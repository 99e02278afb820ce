#include "platform/desktop/FileReveal.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QStringList>

namespace kestro {

namespace {

// Long enough for the bus to start an activatable file manager.
constexpr int kCallTimeoutMs = 10000;

}  // namespace

void revealFile(const QUrl& file, FolderOpener openFolder, const QDBusConnection& bus) {
    const QUrl folder = file.adjusted(QUrl::RemoveFilename);
    const auto fallBack = [folder, openFolder = std::move(openFolder)] {
        if (openFolder) {
            openFolder(folder);
        }
    };
    if (!bus.isConnected()) {
        fallBack();
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // The file's URI, and no start-up notification identifier.
    call << QStringList{file.toString(QUrl::FullyEncoded)} << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kCallTimeoutMs));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, fallBack] {
        // No file manager on the bus, or one that refused: the folder it is.
        if (watcher->isError()) {
            fallBack();
        }
        watcher->deleteLater();
    });
}

}  // namespace kestro
