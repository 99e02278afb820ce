#pragma once

class QScrollArea;
class QWidget;

namespace kestro {

// Fills `screen` with a vertical scroll area on the canvas that holds
// `column` at its leading edge and top: the column takes the viewport's width
// up to its own maximum, and a wider window leaves the rest empty. Returns
// the scroll area, owned by `screen`. The scroll area never takes the
// keyboard focus itself. Call once, on a screen without a layout.
QScrollArea* placeScrollingColumn(QWidget& screen, QWidget* column);

}  // namespace kestro
