#pragma once

#include <QtGlobal>

namespace kestro {

// The sizes Kestro sets type at, for Fonts, from the smallest print to a
// screen's title. A screen that sets type at another size names that size in
// its own file.
class TypeScale {
public:
    TypeScale() = delete;

    // Eyebrows, tags, badges and the second line under a name.
    static constexpr qreal caption = 11;
    // Sublines, statuses, figures and small action labels.
    static constexpr qreal footnote = 12;
    // Most of the interface: rows, fields, messages and their buttons.
    static constexpr qreal body = 13;
    // Tile titles, the search field and the empty cards' text.
    static constexpr qreal bodyLarge = 14;
    // Every QuilloButtonStyle label, card and sheet headings.
    static constexpr qreal headline = 16;
    // Section headers and the figures of the downloads' stats.
    static constexpr qreal sectionTitle = 20;
    // Sheet titles and the titles of cards and panes.
    static constexpr qreal title = 22;
    // The title at the top of a screen.
    static constexpr qreal screenTitle = 38;
};

}  // namespace kestro
