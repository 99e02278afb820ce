#pragma once

#include <QMargins>

namespace kestro {

// The steps that margins, paddings and the gaps between views are made of,
// in logical pixels: every 2 up to 20, then 24, 28, 32 and 40. A step is
// named by its size, so a layout reads as the design gives it and can be
// checked against it at a glance; the scale is closed, so a value off it
// stands out, and a screen that needs one names it in its own file.
class Spacing {
public:
    Spacing() = delete;

    static constexpr int s2 = 2;
    static constexpr int s4 = 4;
    static constexpr int s6 = 6;
    static constexpr int s8 = 8;
    static constexpr int s10 = 10;
    static constexpr int s12 = 12;
    static constexpr int s14 = 14;
    static constexpr int s16 = 16;
    static constexpr int s18 = 18;
    static constexpr int s20 = 20;
    static constexpr int s24 = 24;
    static constexpr int s28 = 28;
    static constexpr int s32 = 32;
    static constexpr int s40 = 40;

    // Above and below the label of a capsule button, whose text is small:
    // capsules are slimmer than the steps would make them.
    static constexpr int capsuleVertical = 7;

    // The same margin on all four sides.
    static constexpr QMargins all(int margin) { return {margin, margin, margin, margin}; }
    // One margin on the left and right, another above and below.
    static constexpr QMargins sides(int horizontal, int vertical) {
        return {horizontal, vertical, horizontal, vertical};
    }
};

}  // namespace kestro
