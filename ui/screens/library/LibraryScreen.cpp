#include "ui/screens/library/LibraryScreen.h"

#include "platform/desktop/FileReveal.h"
#include "store/LibraryItem.h"
#include "store/LiveLibraryItems.h"
#include "store/Store.h"
#include "ui/design/Background.h"
#include "ui/design/Palette.h"
#include "ui/screens/library/LibraryGridPane.h"
#include "ui/screens/library/LibraryPaneContent.h"
#include "ui/screens/library/LibraryPlayerPane.h"
#include "ui/screens/library/LibrarySelection.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QShortcut>
#include <QSplitter>

namespace kestro {

namespace {

QList<QUuid> idsOf(const QList<LibraryItem*>& items) {
    QList<QUuid> ids;
    ids.reserve(items.size());
    for (const LibraryItem* item : items) {
        ids.append(item->id());
    }
    return ids;
}

}  // namespace

LibraryScreen::LibraryScreen(Store& store, std::unique_ptr<LiveLibraryItems> items, QWidget* parent)
    : LibraryScreen(store, std::move(items), {}, parent) {
}

LibraryScreen::LibraryScreen(Store& store, std::unique_ptr<LiveLibraryItems> items, FileActions actions,
                             QWidget* parent)
    : QWidget(parent),
      store_(store),
      actions_(std::move(actions)),
      items_(std::move(items)),
      selection_(new LibrarySelection({
                                          .visibleIDs = [this] { return idsOf(visibleItems()); },
                                          .allIDs = [this] { return idsOf(allItems()); },
                                          .deleteItem = [this](const QUuid& id) { deleteById(id); },
                                      },
                                      this)),
      split_(new QSplitter(Qt::Horizontal, this)),
      gridPane_(new LibraryGridPane(*selection_)),
      playerPane_(new LibraryPlayerPane({
          .reveal = [this](const QUrl& file) { reveal(file); },
          .open = [this](const QUrl& file) { open(file); },
          .trash = [this](LibraryItem& item) { trashShownItem(item); },
          .deleteSelected = [this] { selection_->deleteSelected(); },
      })) {
    fillWithCanvas(*this);
    placePanes();

    connect(gridPane_, &LibraryGridPane::searchChanged, this, [this](const QString& text) {
        search_.setText(text);
        showItems();
    });
    connect(gridPane_, &LibraryGridPane::contextMenuRequested, this, &LibraryScreen::showContextMenu);
    connect(selection_, &LibrarySelection::selectionChanged, this, &LibraryScreen::showPane);

    if (items_ != nullptr) {
        // Changes come row by row (a delete of many removes them one at a
        // time); the grid follows once they are all in.
        connect(items_.get(), &LiveLibraryItems::rowsChanged, this, [this] { scheduleShowItems(false); });
        connect(items_.get(), &LiveLibraryItems::recordsChanged, this, [this] { scheduleShowItems(true); });
    }

    addSelectionShortcuts();
    showItems();
    showPane();
}

LibraryScreen::~LibraryScreen() = default;

void LibraryScreen::placePanes() {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split_);

    gridPane_->setObjectName(QStringLiteral("gridPane"));
    gridPane_->setMinimumWidth(kGridMinimumWidth);
    playerPane_->setObjectName(QStringLiteral("playerPane"));
    split_->setChildrenCollapsible(false);
    split_->setHandleWidth(1);
    split_->setStyleSheet(
        QStringLiteral("QSplitter::handle { background: %1; }").arg(Palette::hairline().name()));
    split_->addWidget(gridPane_);
    split_->addWidget(playerPane_);
    split_->setStretchFactor(0, 1);
    split_->setStretchFactor(1, 1);
}

void LibraryScreen::addSelectionShortcuts() {
    const auto addShortcut = [this](const QKeySequence& keys, void (LibrarySelection::*action)()) {
        auto* shortcut = new QShortcut(keys, this);
        // Wherever the focus is in the window, from the moment the screen
        // shows.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, selection_, action);
        shortcutKeys_.append(keys);
    };
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_A), &LibrarySelection::selectAll);
    addShortcut(QKeySequence(Qt::Key_Delete), &LibrarySelection::deleteSelected);
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), &LibrarySelection::deleteSelected);
    // The search field keeps them for its text: a line edit claims Ctrl+A
    // and Delete itself, not Ctrl+Delete (delete to the end of the word).
    gridPane_->searchField().installEventFilter(this);
}

bool LibraryScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &gridPane_->searchField() && event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (shortcutKeys_.contains(QKeySequence(key->keyCombination()))) {
            event->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QList<LibraryItem*> LibraryScreen::allItems() const {
    return items_ != nullptr ? items_->items() : QList<LibraryItem*>();
}

QList<LibraryItem*> LibraryScreen::visibleItems() const {
    return search_.filter(allItems());
}

void LibraryScreen::setSearch(const QString& text) {
    gridPane_->searchField().setText(text);
}

void LibraryScreen::scheduleShowItems(bool changed) {
    // Titles may have changed, or items gone: the search makes its keys again.
    search_.forgetItems();
    recordsChanged_ = recordsChanged_ || changed;
    if (showPending_) {
        return;
    }
    showPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            showPending_ = false;
            showItems();
            showPane();
        },
        Qt::QueuedConnection);
}

void LibraryScreen::showItems() {
    const bool empty = items_ == nullptr || items_->rowCount() == 0;
    gridPane_->showItems(empty, visibleItems(), recordsChanged_);
    recordsChanged_ = false;
    if (search_.text().isEmpty()) {
        // Once the grid is drawn, the search makes its keys, so that the
        // first keystroke finds them made.
        QMetaObject::invokeMethod(
            this, [this] { search_.prepare(allItems()); }, Qt::QueuedConnection);
    }
}

void LibraryScreen::showPane() {
    playerPane_->showContent(LibraryPaneContent::of(allItems(), selection_->selectedIDs()));
}

void LibraryScreen::deleteItem(LibraryItem& item) {
    if (items_ != nullptr) {
        items_->deleteItem(item, store_.storage());
    }
}

void LibraryScreen::trashShownItem(LibraryItem& item) {
    const QUuid id = item.id();
    deleteItem(item);
    QSet<QUuid> rest = selection_->selectedIDs();
    rest.remove(id);
    selection_->setSelectedIDs(rest);
}

void LibraryScreen::deleteById(const QUuid& id) {
    for (LibraryItem* item : allItems()) {
        if (item->id() == id) {
            deleteItem(*item);
            return;
        }
    }
}

QMenu* LibraryScreen::makeContextMenu(LibraryItem& item, QWidget* parent) {
    auto* menu = new QMenu(parent);
    if (const std::optional<QUrl> file = item.localFileURL()) {
        menu->addAction(QStringLiteral("Show in Folder"), this, [this, url = *file] { reveal(url); });
        menu->addAction(QStringLiteral("Open"), this, [this, url = *file] { open(url); });
    }
    const QSet<QUuid>& selected = selection_->selectedIDs();
    if (selected.size() > 1 && selected.contains(item.id())) {
        menu->addAction(QStringLiteral("Delete %1 items").arg(selected.size()), selection_,
                        &LibrarySelection::deleteSelected);
    } else {
        menu->addAction(QStringLiteral("Delete"), this, [this, target = QPointer<LibraryItem>(&item)] {
            if (target != nullptr) {
                deleteItem(*target);
            }
        });
    }
    return menu;
}

void LibraryScreen::showContextMenu(LibraryItem* item, const QPoint& globalPosition) {
    QMenu* menu = makeContextMenu(*item, this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
}

void LibraryScreen::reveal(const QUrl& file) const {
    if (actions_.reveal) {
        actions_.reveal(file);
        return;
    }
    revealFile(file, [](const QUrl& folder) { QDesktopServices::openUrl(folder); });
}

void LibraryScreen::open(const QUrl& file) const {
    if (actions_.open) {
        actions_.open(file);
        return;
    }
    QDesktopServices::openUrl(file);
}

}  // namespace kestro
