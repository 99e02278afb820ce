#pragma once

#include "store/Tab.h"

class QWidget;

namespace kestro {

class Store;
class ModelContainer;

// The screen of each tab, as the detail column and the settings window show
// it; made afresh each time it is shown.
class TabScreen {
public:
    TabScreen() = delete;

    // The tab's screen. `library` is the window's own container on the
    // library (null when it could not be opened).
    static QWidget* create(Tab tab, Store& store, ModelContainer* library, QWidget* parent);
};

}  // namespace kestro
