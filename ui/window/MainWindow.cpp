#include "ui/window/MainWindow.h"

#include "platform/core/RunIfAlive.h"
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
    runIfAlive(&store_, &Store::bootstrapEngine);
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
    runIfAlive(&store_, &Store::requestFormatPick, *link);
}

}  // namespace kestro
