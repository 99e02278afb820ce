#include "ui/TabScreen.h"

#include "platform/ModelContainer.h"
#include "ui/HomeMacView.h"
#include "ui/Palette.h"

#include <QWidget>

namespace kestro {

QWidget* TabScreen::create(MacTab tab, MacAppStore& store, ModelContainer* library, QWidget* parent) {
    switch (tab) {
        case MacTab::home:
            return new HomeMacView(store, library != nullptr ? &library->mainContext() : nullptr, parent);
        case MacTab::downloads:
        case MacTab::library:
        case MacTab::settings:
            break;
    }
    return placeholder(parent);
}

QWidget* TabScreen::placeholder(QWidget* parent) {
    auto* canvas = new QWidget(parent);
    canvas->setAutoFillBackground(true);
    QPalette colors = canvas->palette();
    colors.setColor(QPalette::Window, Palette::canvas());
    canvas->setPalette(colors);
    return canvas;
}

}  // namespace kestro
