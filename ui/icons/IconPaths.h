#pragma once

#include <QPainterPath>

namespace kestro {

// Every glyph Kestro draws with LineIcon, on its 24 × 24 grid (x to the
// right, y down) and meant to be stroked at about 1.6 unless said otherwise.
// Each call builds a new path.
class IconPaths {
public:
    IconPaths() = delete;

    // An arrow pointing right.
    static QPainterPath arrowRight();
    // Two links of a chain.
    static QPainterPath link();
    // A clipboard with its clip.
    static QPainterPath clipboard();
    // A cross.
    static QPainterPath close();
    // A play triangle (meant to be filled).
    static QPainterPath play();
    // A square divided into a grid of tiles.
    static QPainterPath tileGrid();
    // Four rounded squares in two rows of two (meant to be filled).
    static QPainterPath squareGrid();
    // A house with a door.
    static QPainterPath home();
    // A downward arrow in a circle.
    static QPainterPath downloads();
    // A square with two cards stacked behind it.
    static QPainterPath library();
    // Three sliders, each a line with a knob.
    static QPainterPath settings();
    // A check mark.
    static QPainterPath checkmark();
    // A globe struck through.
    static QPainterPath offline();
    // A disc with a cross cut out of it (meant to be filled).
    static QPainterPath cancelCircle();
    // A circular arrow turning clockwise, its head at the top.
    static QPainterPath retry();
    // A solid disc with a downward arrow cut out of it (meant to be filled).
    static QPainterPath downloadCircle();
    // A globe: its outline, one meridian and the equator.
    static QPainterPath globe();

    // A magnifying glass: a ring with a handle to the lower right.
    static QPainterPath magnifyingGlass();
    // A bin with its lid and handle.
    static QPainterPath trash();
    // A folder with a tab.
    static QPainterPath folder();
    // Two upright bars (meant to be filled).
    static QPainterPath pause();
    // A loudspeaker with two sound waves.
    static QPainterPath speaker();
    // A loudspeaker with a cross beside it.
    static QPainterPath speakerMuted();
    // Four corners pointing outwards.
    static QPainterPath enterFullScreen();
    // Four corners pointing inwards.
    static QPainterPath exitFullScreen();
};

}  // namespace kestro
