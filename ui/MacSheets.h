#pragma once

#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace kestro {

class MacAppStore;
struct Format;
struct FormatPickRequest;

// The main window's two sheets, made for the root window to present: each
// is a dialog, not yet shown, that deletes itself when it closes. The root
// window writes the store when a sheet goes away, however it goes.
class MacSheets {
public:
    MacSheets() = delete;

    static constexpr int kFormatPickerWidth = 720;
    static constexpr int kFormatPickerHeight = 540;
    static constexpr int kBatchPasteWidth = 560;
    static constexpr int kBatchPasteHeight = 460;

    // The format picker for a probed link: it offers the request's formats,
    // starting from `defaultsTo`, and calls `onPick` with the chosen one.
    // Until the picker exists this is an empty sheet of its size.
    static QDialog* formatPicker(const FormatPickRequest& request, const QString& defaultsTo,
                                 std::function<void(const Format&)> onPick, QWidget* parent);

    // The batch-paste sheet, which hands its links to the store. Until the
    // sheet exists this is an empty sheet of its size.
    static QDialog* batchPaste(MacAppStore& store, QWidget* parent);

    // An empty sheet of the given size on the canvas.
    static QDialog* placeholder(int width, int height, QWidget* parent);
};

}  // namespace kestro
