#include "ui/dialogs/BatchPasteDialog.h"

#include "store/Store.h"
#include "ui/dialogs/Sheet.h"

#include <QDialog>

namespace kestro {

QDialog* BatchPasteDialog::create(Store& store, QWidget* parent) {
    Q_UNUSED(store);
    return newSheet(QSize(kWidth, kHeight), parent);
}

}  // namespace kestro
