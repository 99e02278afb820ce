#pragma once

class QDialog;
class QSize;

namespace kestro {

// Makes a dialog a sheet over the main window: window-modal, of a fixed
// size, on the canvas, deleting itself when it closes.
void makeSheet(QDialog& dialog, const QSize& size);

}  // namespace kestro
