#include "ui/dialogs/Sheet.h"

#include "ui/design/Background.h"

#include <QDialog>

namespace kestro {

QDialog* newSheet(const QSize& size, QWidget* parent) {
    auto* sheet = new QDialog(parent);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setFixedSize(size);
    fillWithCanvas(*sheet);
    return sheet;
}

}  // namespace kestro
