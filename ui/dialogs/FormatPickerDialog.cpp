#include "ui/dialogs/FormatPickerDialog.h"

#include "engine/Format.h"
#include "store/FormatPickRequest.h"
#include "ui/dialogs/Sheet.h"

#include <QDialog>

namespace kestro {

QDialog* FormatPickerDialog::create(const FormatPickRequest& request, const QString& defaultsTo,
                                    const std::function<void(const Format&)>& onPick, QWidget* parent) {
    Q_UNUSED(request);
    Q_UNUSED(defaultsTo);
    Q_UNUSED(onPick);
    return newSheet(QSize(kWidth, kHeight), parent);
}

}  // namespace kestro
