#include "ui/window/TabScreen.h"

#include "store/Library.h"
#include "store/LiveCookieRecords.h"
#include "store/LiveLibraryItems.h"
#include "ui/screens/downloads/DownloadsScreen.h"
#include "ui/screens/home/HomeScreen.h"
#include "ui/screens/library/LibraryScreen.h"
#include "ui/screens/settings/SettingsScreen.h"

#include <QWidget>

namespace kestro {

QWidget* TabScreen::create(Tab tab, Store& store, Library* library, QWidget* parent) {
    switch (tab) {
        case Tab::home:
            return new HomeScreen(store, library != nullptr ? library->liveItems() : nullptr, parent);
        case Tab::downloads:
            return new DownloadsScreen(store, parent);
        case Tab::library:
            return new LibraryScreen(store, library != nullptr ? library->liveItems() : nullptr, parent);
        case Tab::settings:
            return new SettingsScreen(store, library != nullptr ? library->liveCookieRecords() : nullptr,
                                      parent);
    }
    Q_UNREACHABLE();
    return nullptr;
}

}  // namespace kestro
