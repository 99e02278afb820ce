#include "ui/dialogs/Sheet.h"

#include "ui/design/Background.h"

#include <QDialog>

namespace kestro {

void makeSheet(QDialog& dialog, const QSize& size) {
    dialog.setAttribute(Qt::WA_DeleteOnClose);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setFixedSize(size);
    fillWithCanvas(dialog);
}

}  // namespace kestro
