#pragma once

#include "ui/screens/library/LibrarySearch.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

class QMenu;
class QSplitter;

namespace kestro {

class LibraryGridPane;
class LibraryItem;
class LibraryPlayerPane;
class LibrarySelection;
class LiveLibraryItems;
class Store;

// The screen of the window's library tab: everything saved, as a grid of
// tiles with a search field (LibraryGridPane) beside the pane that plays
// the selected item (LibraryPlayerPane), split by a divider the user can
// move. The items are the window's live view of the library, newest
// completion first; the visible items are those that pass the search, and
// the selection (LibrarySelection) works on them. A tile's context menu
// offers "Show in Folder", "Open" and "Delete" (or "Delete N items" on a
// tile of a larger selection); Ctrl+A selects every visible item, Delete
// and Ctrl+Delete remove the selection, wherever the focus is in the window
// (in the search field they edit its text).
//
// The main view makes a new screen each time the library tab is selected,
// so search, selection and marquee start afresh. `store` must outlive the
// screen; without items (the library could not be opened) the screen shows
// the empty card.
class LibraryScreen : public QWidget {
    Q_OBJECT

public:
    using FileAction = std::function<void(const QUrl& file)>;
    // What "Show in Folder" and "Open" do with a file; empty ones reveal it
    // in the file manager and open it with its default application.
    struct FileActions {
        FileAction reveal;
        FileAction open;
    };

    static constexpr int kGridMinimumWidth = 360;

    LibraryScreen(Store& store, std::unique_ptr<LiveLibraryItems> items, QWidget* parent = nullptr);
    LibraryScreen(Store& store, std::unique_ptr<LiveLibraryItems> items, FileActions actions,
                  QWidget* parent = nullptr);
    ~LibraryScreen() override;

    // Every record, newest completion first; null without a library.
    LiveLibraryItems* items() const { return items_.get(); }
    // The records that pass the search, in the same order; made afresh at each call.
    QList<LibraryItem*> visibleItems() const;
    const QString& search() const { return search_.text(); }
    // Puts the text in the search field.
    void setSearch(const QString& text);

    LibrarySelection& selection() const { return *selection_; }
    LibraryGridPane& gridPane() const { return *gridPane_; }
    LibraryPlayerPane& playerPane() const { return *playerPane_; }
    QSplitter& splitView() const { return *split_; }

    // Moves the item's file to the trash and deletes its record and its
    // search entry; the selection is left as it is.
    void deleteItem(LibraryItem& item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placePanes();
    void addSelectionShortcuts();
    QList<LibraryItem*> allItems() const;
    void scheduleShowItems(bool changed);
    void showItems();
    void showPane();
    // The context menu of the tile of `item`, owned by `parent`.
    QMenu* makeContextMenu(LibraryItem& item, QWidget* parent);
    void showContextMenu(LibraryItem* item, const QPoint& globalPosition);
    // The pane's trash button: deletes the item and drops it from the selection.
    void trashShownItem(LibraryItem& item);
    void deleteById(const QUuid& id);
    void reveal(const QUrl& file) const;
    void open(const QUrl& file) const;

    Store& store_;
    FileActions actions_;
    std::unique_ptr<LiveLibraryItems> items_;
    LibrarySearch search_;
    LibrarySelection* selection_;
    QSplitter* split_;
    LibraryGridPane* gridPane_;
    LibraryPlayerPane* playerPane_;
    // The keys of the selection's shortcuts.
    QList<QKeySequence> shortcutKeys_;
    bool showPending_ = false;
    bool recordsChanged_ = false;
};

}  // namespace kestro
