#pragma once

class QColor;
class QWidget;

namespace kestro {

// Fills `widget` behind its children with `color` (its palette's window
// colour, drawn by Qt's auto-fill).
void fillBackground(QWidget& widget, const QColor& color);

// The same with the canvas colour that screens, sheets and panels sit on.
void fillWithCanvas(QWidget& widget);

}  // namespace kestro
