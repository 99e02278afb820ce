#include "ui/screens/library/LibraryGridNavigation.h"

#include "ui/screens/library/LibraryGridLayout.h"

namespace kestro {

int LibraryGridNavigation::moved(const LibraryGridLayout& layout, int current, Move move) {
    const int count = layout.count();
    if (count == 0) {
        return -1;
    }
    if (current < 0 || current >= count) {
        return 0;
    }
    const int columns = layout.columns();
    switch (move) {
        case Move::left:
            return current > 0 ? current - 1 : current;
        case Move::right:
            return current + 1 < count ? current + 1 : current;
        case Move::up:
            return current >= columns ? current - columns : current;
        case Move::down:
            if (current + columns < count) {
                return current + columns;
            }
            // The row below is shorter than this column: its last tile.
            return current / columns < (count - 1) / columns ? count - 1 : current;
    }
    return current;
}

}  // namespace kestro
