#include "ui/MacSheets.h"

#include "engine/Format.h"
#include "store/FormatPickRequest.h"
#include "ui/Palette.h"

#include <QDialog>

namespace kestro {

QDialog* MacSheets::formatPicker(const FormatPickRequest& request, const QString& defaultsTo,
                                 std::function<void(const Format&)> onPick, QWidget* parent) {
    Q_UNUSED(request);
    Q_UNUSED(defaultsTo);
    Q_UNUSED(onPick);
    return placeholder(kFormatPickerWidth, kFormatPickerHeight, parent);
}

QDialog* MacSheets::batchPaste(MacAppStore& store, QWidget* parent) {
    Q_UNUSED(store);
    return placeholder(kBatchPasteWidth, kBatchPasteHeight, parent);
}

QDialog* MacSheets::placeholder(int width, int height, QWidget* parent) {
    auto* sheet = new QDialog(parent);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setFixedSize(width, height);
    sheet->setAutoFillBackground(true);
    QPalette colors = sheet->palette();
    colors.setColor(QPalette::Window, Palette::canvas());
    sheet->setPalette(colors);
    return sheet;
}

}  // namespace kestro
