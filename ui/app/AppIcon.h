#pragma once

#include <QIcon>
#include <QImage>

namespace kestro {

// Kestro's application icon, drawn from the same SVG that the desktop entry
// installs into the icon theme (resources/kestro.svg, built into the
// program). Needs a QGuiApplication.
class AppIcon {
public:
    AppIcon() = delete;

    // The icon on a transparent square of `size` logical pixels; a null
    // image when the drawing cannot be read.
    static QImage render(int size, qreal devicePixelRatio = 1.0);

    // The icon for windows, in the sizes desktops ask for.
    static QIcon icon();
};

}  // namespace kestro
