#pragma once

#include "store/Tab.h"

#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QSize>
#include <QUuid>
#include <QWidget>

class QSplitter;
class QVBoxLayout;

namespace kestro {

class Library;
class Sidebar;
class Store;

// The main window's content: the sidebar and the selected tab's screen side
// by side, the banners over both, and the sheets and the alert that the
// store asks for. Everything it shows comes from the store, and everything
// the user does here writes a store field or calls a store operation.
class MainView : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize kMinimumSize{980, 680};

    // `library` is the library as the window holds it open, whose live views
    // the screens read (null when it could not be opened).
    MainView(Store& store, Library* library, QWidget* parent = nullptr);
    ~MainView() override;

    Sidebar& sidebar() const { return *sidebar_; }
    QSplitter& splitView() const { return *splitView_; }
    // The selected tab's screen.
    QWidget* detail() const { return detail_; }
    // The banner layer, laid over the whole split view and kept raised.
    QWidget* bannerLayer() const { return bannerLayer_; }

    // What is presented at the moment; null when it is not.
    QDialog* formatPicker() const { return formatPicker_; }
    QDialog* batchPasteSheet() const { return batchPasteSheet_; }
    QMessageBox* engineErrorAlert() const { return engineErrorAlert_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The banners over the split view, on the store.
    static QWidget* makeBannerLayer(Store& store, QWidget* parent);
    void placeBannerLayer();

    void showSelectedTab();
    void watchDownloads();
    void updateBadge();

    void presentFormatPicker();
    void presentBatchPaste();
    void presentEngineError();

    Store& store_;
    Library* library_;
    Sidebar* sidebar_;
    QSplitter* splitView_;
    QWidget* detailColumn_;
    QVBoxLayout* detailLayout_;
    QPointer<QWidget> detail_;
    QPointer<QWidget> bannerLayer_;
    // Holds the connections to the states of the downloads in flight.
    QPointer<QObject> downloadWatch_;

    QPointer<QDialog> formatPicker_;
    QUuid formatPickerRequest_;
    QPointer<QDialog> batchPasteSheet_;
    QPointer<QMessageBox> engineErrorAlert_;
};

}  // namespace kestro
