#pragma once

#include <QPainterPath>

namespace kestro {

// The sidebar's glyphs, drawn like LineIcon's on its 24 × 24 grid and meant
// to be stroked at 1.6: Kestro's own renderings of the desktop symbols the
// design names ("house", "arrow.down.circle", "square.stack",
// "slider.horizontal.3"). Each call builds a new path.
class SidebarSymbols {
public:
    SidebarSymbols() = delete;

    // A house with a door.
    static QPainterPath house();
    // A downward arrow in a circle.
    static QPainterPath arrowDownCircle();
    // A square with two cards stacked behind it.
    static QPainterPath squareStack();
    // Three sliders, each a line with a knob.
    static QPainterPath sliderHorizontal3();
};

}  // namespace kestro
