#include "ui/MacMainWindow.h"

#include "store/MacAppStore.h"
#include "ui/DroppedLink.h"
#include "ui/RootWindow.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace kestro {

MacMainWindow::MacMainWindow(MacAppStore& store, ModelContainer* library, QWidget* parent)
    : QMainWindow(parent), store_(store), root_(new RootWindow(store, library, this)) {
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("Kestro"));
    setCentralWidget(root_);
    setAcceptDrops(true);
    resize(RootWindow::kMinimumSize);
}

MacMainWindow::~MacMainWindow() = default;

void MacMainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    startUpJob(&store_);
}

QCoro::Task<> MacMainWindow::startUpJob(QPointer<MacAppStore> store) {
    if (store) {
        co_await store->bootstrapEngine();
    }
}

void MacMainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData() != nullptr && droppedLink(*event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void MacMainWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData() != nullptr && droppedLink(*event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void MacMainWindow::dropEvent(QDropEvent* event) {
    const std::optional<QUrl> link =
        event->mimeData() != nullptr ? droppedLink(*event->mimeData()) : std::nullopt;
    if (!link) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    formatPickJob(&store_, *link);
}

QCoro::Task<> MacMainWindow::formatPickJob(QPointer<MacAppStore> store, QUrl url) {
    if (store) {
        co_await store->requestFormatPick(std::move(url));
    }
}

}  // namespace kestro
