#pragma once

#include <QPalette>

namespace kestro {

// Kestro's windows are always light, whatever the desktop's theme: the Fusion
// style with a palette made of Kestro's own colours, so that widgets the
// screens do not paint themselves (menus, dialogs, text fields) match them,
// and scroll bars drawn in Kestro's slim look.
class LightAppearance {
public:
    LightAppearance() = delete;

    // The light palette, in the colours of Palette.
    static QPalette palette();

    // Gives the running QApplication the Fusion style with slim scroll bars
    // and the light palette.
    static void apply();
};

}  // namespace kestro
