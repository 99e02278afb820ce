#include "ui/window/MainWindow.h"

#include "store/Store.h"
#include "ui/window/DroppedLink.h"
#include "ui/window/MainView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace kestro {

MainWindow::MainWindow(Store& store, Library* library, QWidget* parent)
    : QMainWindow(parent), store_(store), view_(new MainView(store, library, this)) {
    setObjectName(QStringLiteral("main"));
    showTitle();
    connect(&store_, &Store::selectedTabChanged, this, &MainWindow::showTitle);
    setCentralWidget(view_);
    setAcceptDrops(true);
    resize(MainView::kMinimumSize);
}

MainWindow::~MainWindow() = default;

QString MainWindow::titleFor(Tab tab) {
    return tab == Tab::home ? QStringLiteral(" ") : QStringLiteral("Kestro");
}

void MainWindow::showTitle() {
    setWindowTitle(titleFor(store_.selectedTab()));
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    startUpJob(&store_);
}

QCoro::Task<> MainWindow::startUpJob(QPointer<Store> store) {
    if (store) {
        co_await store->bootstrapEngine();
    }
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData() != nullptr && droppedLink(*event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData() != nullptr && droppedLink(*event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    const std::optional<QUrl> link =
        event->mimeData() != nullptr ? droppedLink(*event->mimeData()) : std::nullopt;
    if (!link) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    formatPickJob(&store_, *link);
}

QCoro::Task<> MainWindow::formatPickJob(QPointer<Store> store, QUrl url) {
    if (store) {
        co_await store->requestFormatPick(std::move(url));
    }
}

}  // namespace kestro
