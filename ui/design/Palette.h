#pragma once

#include <QColor>

namespace kestro {

// The thirteen colours every screen draws with, by name. Screens never write
// colour values of their own. Each colour is opaque sRGB, made once on first
// use (from any thread) and kept for the life of the process. The window is
// always light, so there are no dark variants.
class Palette {
public:
    Palette() = delete;

    // Window, screen and sheet backgrounds.
    static const QColor& canvas();
    // Cards, the batch editor, the secondary button's fill.
    static const QColor& surface();
    // Thumbnail placeholders and wells, the pressed ghost button.
    static const QColor& surfaceSunken();
    // Dividers, card and button outlines.
    static const QColor& hairline();
    // Primary text and icons.
    static const QColor& ink();
    static const QColor& inkSecondary();
    // Muted text, eyebrows, hints, placeholder glyphs.
    static const QColor& inkMuted();
    // Neutral status (queued, cancelled).
    static const QColor& neutral();
    // Primary buttons, running status, the pick glyph.
    static const QColor& accent();
    // Text on accent.
    static const QColor& onAccent();
    // Done status, the success button, engine ready.
    static const QColor& success();
    // Processing status, engine booting.
    static const QColor& warning();
    // Failed status, the delete glyph.
    static const QColor& danger();
};

}  // namespace kestro
