#include "ui/window/TabScreen.h"

#include "platform/persistence/ModelContainer.h"
#include "ui/design/Background.h"
#include "ui/screens/downloads/DownloadsScreen.h"
#include "ui/screens/home/HomeScreen.h"
#include "ui/screens/library/LibraryScreen.h"

#include <QWidget>

namespace kestro {

QWidget* TabScreen::create(Tab tab, Store& store, ModelContainer* library, QWidget* parent) {
    switch (tab) {
        case Tab::home:
            return new HomeScreen(store, library != nullptr ? &library->mainContext() : nullptr, parent);
        case Tab::downloads:
            return new DownloadsScreen(store, parent);
        case Tab::library:
            return new LibraryScreen(store, library != nullptr ? &library->mainContext() : nullptr, parent);
        case Tab::settings:
            break;
    }
    return placeholder(parent);
}

QWidget* TabScreen::placeholder(QWidget* parent) {
    auto* canvas = new QWidget(parent);
    fillWithCanvas(*canvas);
    return canvas;
}

}  // namespace kestro
