#include "ui/window/MainView.h"

#include "engine/Format.h"
#include "store/Store.h"
#include "ui/banners/BannerLayer.h"
#include "ui/design/Background.h"
#include "ui/design/Palette.h"
#include "ui/dialogs/BatchPasteDialog.h"
#include "ui/dialogs/FormatPickerDialog.h"
#include "ui/window/Sidebar.h"
#include "ui/window/TabScreen.h"

#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace kestro {

namespace {

// Closes a presented dialog without telling whoever listens to its end,
// and forgets it.
template <typename Dialog>
void dismissQuietly(QPointer<Dialog>& dialog, QObject* listener) {
    if (dialog == nullptr) {
        return;
    }
    Dialog* closing = dialog;
    dialog = nullptr;
    QObject::disconnect(closing, &QDialog::finished, listener, nullptr);
    closing->reject();
}

}  // namespace

MainView::MainView(Store& store, Library* library, QWidget* parent)
    : QWidget(parent),
      store_(store),
      library_(library),
      sidebar_(new Sidebar),
      splitView_(new QSplitter(Qt::Horizontal, this)),
      detailColumn_(new QWidget),
      detailLayout_(new QVBoxLayout(detailColumn_)) {
    setMinimumSize(kMinimumSize);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitView_);

    // Balanced: the sidebar takes its width from the detail column, which
    // gives way when the window narrows.
    splitView_->setChildrenCollapsible(false);
    splitView_->setHandleWidth(1);
    splitView_->setStyleSheet(
        QStringLiteral("QSplitter::handle { background: %1; }").arg(Palette::hairline().name()));
    splitView_->addWidget(sidebar_);
    splitView_->addWidget(detailColumn_);
    splitView_->setStretchFactor(0, 0);
    splitView_->setStretchFactor(1, 1);
    splitView_->setSizes({Sidebar::kIdealWidth, kMinimumSize.width() - Sidebar::kIdealWidth});

    fillWithCanvas(*detailColumn_);
    detailLayout_->setContentsMargins(0, 0, 0, 0);
    detailLayout_->setSpacing(0);

    bannerLayer_ = makeBannerLayer(store_, this);
    placeBannerLayer();

    connect(sidebar_, &Sidebar::tabChosen, &store_, &Store::setSelectedTab);
    connect(&store_, &Store::selectedTabChanged, this, &MainView::showSelectedTab);
    connect(&store_, &Store::activeDownloadsChanged, this, &MainView::watchDownloads);
    connect(&store_, &Store::engineReadyChanged, this,
            [this] { sidebar_->setEngineReady(store_.engineReady()); });
    connect(&store_, &Store::pendingFormatPickChanged, this, &MainView::presentFormatPicker);
    connect(&store_, &Store::showBatchPasteChanged, this, &MainView::presentBatchPaste);
    connect(&store_, &Store::showEngineErrorChanged, this, &MainView::presentEngineError);
    connect(&store_, &Store::engineErrorChanged, this, &MainView::presentEngineError);

    showSelectedTab();
    watchDownloads();
    sidebar_->setEngineReady(store_.engineReady());
}

MainView::~MainView() = default;

QWidget* MainView::makeBannerLayer(Store& store, QWidget* parent) {
    return new BannerLayer(store, parent);
}

void MainView::placeBannerLayer() {
    if (bannerLayer_ != nullptr) {
        bannerLayer_->setGeometry(rect());
        bannerLayer_->raise();
    }
}

void MainView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // What the store asked for before the window was up.
    presentFormatPicker();
    presentBatchPaste();
    presentEngineError();
}

void MainView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeBannerLayer();
}

void MainView::showSelectedTab() {
    const Tab tab = store_.selectedTab();
    sidebar_->setSelection(tab);
    if (detail_ != nullptr) {
        // Deleted once control is back in the event loop: the screen may be
        // what asked for the change.
        detailLayout_->removeWidget(detail_);
        detail_->hide();
        detail_->deleteLater();
    }
    detail_ = TabScreen::create(tab, store_, library_, detailColumn_);
    detailLayout_->addWidget(detail_);
    detail_->show();
}

void MainView::watchDownloads() {
    delete downloadWatch_;
    downloadWatch_ = new QObject(this);
    for (const auto& item : store_.activeDownloads()) {
        connect(item.get(), &DownloadProgressState::stateChanged, downloadWatch_, [this] { updateBadge(); });
    }
    updateBadge();
}

void MainView::updateBadge() {
    sidebar_->setActiveBadge(store_.activeCount());
}

void MainView::presentFormatPicker() {
    const std::optional<FormatPickRequest>& request = store_.pendingFormatPick();
    if (!request) {
        dismissQuietly(formatPicker_, this);
        return;
    }
    if (formatPicker_ != nullptr && formatPickerRequest_ == request->id) {
        return;
    }
    // A new request replaces the sheet shown for the one before.
    dismissQuietly(formatPicker_, this);
    const auto onPick = [store = QPointer<Store>(&store_), url = request->url](const Format& format) {
        if (store) {
            store->startDownload(url, format);
        }
    };
    formatPicker_ = FormatPickerDialog::create(*request, onPick, this);
    formatPickerRequest_ = request->id;
    connect(formatPicker_, &QDialog::finished, this, [this] {
        formatPicker_ = nullptr;
        store_.setPendingFormatPick(std::nullopt);
    });
    formatPicker_->open();
}

void MainView::presentBatchPaste() {
    if (!store_.showBatchPaste()) {
        dismissQuietly(batchPasteSheet_, this);
        return;
    }
    if (batchPasteSheet_ != nullptr) {
        return;
    }
    batchPasteSheet_ = BatchPasteDialog::create(store_, this);
    connect(batchPasteSheet_, &QDialog::finished, this, [this] {
        batchPasteSheet_ = nullptr;
        store_.setShowBatchPaste(false);
    });
    batchPasteSheet_->open();
}

void MainView::presentEngineError() {
    const std::optional<QString>& error = store_.engineError();
    if (!store_.showEngineError() || !error) {
        dismissQuietly(engineErrorAlert_, this);
        return;
    }
    if (engineErrorAlert_ == nullptr) {
        engineErrorAlert_ = new QMessageBox(QMessageBox::Warning, QStringLiteral("Engine error"), QString(),
                                            QMessageBox::NoButton, this);
        engineErrorAlert_->setAttribute(Qt::WA_DeleteOnClose);
        engineErrorAlert_->setWindowModality(Qt::WindowModal);
        engineErrorAlert_->setTextFormat(Qt::PlainText);
        QPushButton* ok = engineErrorAlert_->addButton(QStringLiteral("OK"), QMessageBox::RejectRole);
        engineErrorAlert_->setDefaultButton(ok);
        engineErrorAlert_->setEscapeButton(ok);
        connect(engineErrorAlert_, &QDialog::finished, this, [this] {
            engineErrorAlert_ = nullptr;
            store_.setShowEngineError(false);
        });
        engineErrorAlert_->setText(*error);
        engineErrorAlert_->open();
        return;
    }
    engineErrorAlert_->setText(*error);
}

}  // namespace kestro
