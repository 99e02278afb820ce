#pragma once

namespace kestro {

class LibraryGridLayout;

// Where the arrow keys take the library grid's current tile: left and right
// step through the tiles in reading order, up and down go a row up or down
// in the same column (down from a column that the last row does not reach
// goes to the last tile). A move past the grid's edge stays where it is;
// without a current tile (-1) any move goes to the first.
class LibraryGridNavigation {
public:
    enum class Move { left, right, up, down };

    LibraryGridNavigation() = delete;

    // The tile after `move` from `current` in `layout`; -1 when there is none.
    static int moved(const LibraryGridLayout& layout, int current, Move move);
};

}  // namespace kestro
