#pragma once

#include <QDialog>

class QAbstractButton;
class QPlainTextEdit;

namespace kestro {

class ParagraphView;
class QuilloButton;
class ShrinkingLabel;
class Store;

// The batch-paste sheet: an editor for many links at once, the count of the
// links in it, "Paste" to replace its text with the clipboard's and
// "Queue N" to hand the text to the store, which starts one download per
// link. It starts empty, deletes itself when it closes and saves nothing.
class BatchPasteDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kWidth = 560;
    static constexpr int kHeight = 460;
    // How far the count line may shrink before it is cut off.
    static constexpr qreal kCountMinimumScale = 0.85;
    // The queue button's opacity while there is nothing to queue.
    static constexpr qreal kDisabledOpacity = 0.4;

    explicit BatchPasteDialog(Store& store, QWidget* parent = nullptr);

    // The sheet, not yet shown.
    static BatchPasteDialog* create(Store& store, QWidget* parent);

    // "1 link detected", "0 links detected", "2 links detected".
    static QString countText(qsizetype count);

    QPlainTextEdit& editor() const { return *editor_; }
    qsizetype linkCount() const { return linkCount_; }
    ShrinkingLabel& countLine() const { return *countLine_; }
    ParagraphView& hintLine() const { return *hintLine_; }
    QuilloButton& pasteButton() const { return *pasteButton_; }
    QuilloButton& queueButton() const { return *queueButton_; }
    QAbstractButton& closeButton() const { return *closeButton_; }

    void paste();
    void queue();

private:
    QWidget* makeHeader();
    QWidget* makeFooter();
    void recount();

    Store& store_;
    QPlainTextEdit* editor_ = nullptr;
    ShrinkingLabel* countLine_ = nullptr;
    ParagraphView* hintLine_ = nullptr;
    QuilloButton* pasteButton_ = nullptr;
    QuilloButton* queueButton_ = nullptr;
    QAbstractButton* closeButton_ = nullptr;
    qsizetype linkCount_ = 0;
};

}  // namespace kestro
