#pragma once

#include "store/Tab.h"

class QWidget;

namespace kestro {

class Library;
class Store;

// The screen of each tab, as the detail column and the settings window show
// it; made afresh each time it is shown.
class TabScreen {
public:
    TabScreen() = delete;

    // The tab's screen, with the live views it reads from `library`, the
    // library as the window holds it open (null when it could not be).
    static QWidget* create(Tab tab, Store& store, Library* library, QWidget* parent);
};

}  // namespace kestro
