#pragma once

class QDialog;
class QWidget;

namespace kestro {

class Store;

// The batch-paste sheet, made for the main view to present: a sheet, not yet
// shown, that deletes itself when it closes and hands its links to the store.
class BatchPasteDialog {
public:
    BatchPasteDialog() = delete;

    static constexpr int kWidth = 560;
    static constexpr int kHeight = 460;

    static QDialog* create(Store& store, QWidget* parent);
};

}  // namespace kestro
