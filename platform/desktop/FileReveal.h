#pragma once

#include <QDBusConnection>
#include <QUrl>
#include <functional>

namespace kestro {

// Opens a folder in the desktop's file manager; the widget layer passes
// QDesktopServices::openUrl (the platform layer stays free of QtGui).
using FolderOpener = std::function<void(const QUrl& folder)>;

// Shows a file in the desktop's file manager with that one file selected:
// asks the file manager over D-Bus (org.freedesktop.FileManager1 ShowItems)
// and, when none answers, opens the folder that holds the file instead.
// Returns at once; the outcome is not reported. Main thread.
void revealFile(const QUrl& file, FolderOpener openFolder,
                const QDBusConnection& bus = QDBusConnection::sessionBus());

}  // namespace kestro
