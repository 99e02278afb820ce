#include "ui/window/TabScreen.h"

#include "platform/persistence/ModelContainer.h"
#include "ui/screens/downloads/DownloadsScreen.h"
#include "ui/screens/home/HomeScreen.h"
#include "ui/screens/library/LibraryScreen.h"
#include "ui/screens/settings/SettingsScreen.h"

#include <QWidget>

namespace kestro {

QWidget* TabScreen::create(Tab tab, Store& store, ModelContainer* library, QWidget* parent) {
    ModelContext* context = library != nullptr ? &library->mainContext() : nullptr;
    switch (tab) {
        case Tab::home:
            return new HomeScreen(store, context, parent);
        case Tab::downloads:
            return new DownloadsScreen(store, parent);
        case Tab::library:
            return new LibraryScreen(store, context, parent);
        case Tab::settings:
            return new SettingsScreen(store, context, parent);
    }
    Q_UNREACHABLE();
    return nullptr;
}

}  // namespace kestro
