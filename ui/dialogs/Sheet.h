#pragma once

class QDialog;
class QSize;
class QWidget;

namespace kestro {

// A sheet over the main window: a window-modal dialog of a fixed size on
// the canvas, not yet shown, that deletes itself when it closes.
QDialog* newSheet(const QSize& size, QWidget* parent);

}  // namespace kestro
