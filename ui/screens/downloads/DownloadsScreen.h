#pragma once

#include "ui/screens/downloads/DownloadRow.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QUuid>
#include <QWidget>

class QLabel;
class QScrollArea;

namespace kestro {

class DownloadList;
class Store;

// The screen of the window's downloads tab ("Queue"): every download the
// store still lists, from the moment it is queued until it is cleared. At
// the top the "Live" eyebrow with "Clear finished" (while a download has
// finished), the "Downloads" title and, while the list is not empty, the
// Active / Queued / Done counters; below them the list card with one row
// per download, hairlines between them, or a card that says nothing is
// queued. The column is at most 1,100 wide and keeps to the leading edge.
//
// The list card shows the rows of DownloadList: only those near what the
// user sees are built, a row keeps its widget while its download stays
// listed and near the view, and each row follows its own download's
// progress. The screen keeps nothing else: the counters and the clear button
// follow the store's list and every listed download's state. `store` must
// outlive the screen.
class DownloadsScreen : public QWidget {
    Q_OBJECT

public:
    static constexpr int kColumnMaximumWidth = 1100;

    explicit DownloadsScreen(Store& store, QWidget* parent = nullptr);
    // Play opens files with `openFile` (QDesktopServices::openUrl when empty).
    DownloadsScreen(Store& store, DownloadRow::FileOpener openFile, QWidget* parent = nullptr);
    ~DownloadsScreen() override;

    const DownloadList& list() const { return *list_; }
    // The built rows, in the store's order.
    QList<DownloadRow*> rows() const;
    // The built row of a listed download; null for any other id.
    DownloadRow* row(const QUuid& id) const;

    // "Clear finished": has the store clear every finished download.
    void clearFinished();

private:
    QWidget* makeHeader();
    QWidget* makeStatsStrip();
    QWidget* makeEmptyCard();

    void showList();
    // Follows the state of each listed download, for the counters.
    void watchStates();
    void showCounts();

    Store& store_;

    QScrollArea* scroll_ = nullptr;
    QWidget* clearButton_ = nullptr;
    QWidget* statsStrip_ = nullptr;
    QLabel* activeCount_ = nullptr;
    QLabel* queuedCount_ = nullptr;
    QLabel* doneCount_ = nullptr;
    QWidget* emptyCard_ = nullptr;
    QWidget* listCard_ = nullptr;
    DownloadList* list_ = nullptr;
    QHash<QUuid, QMetaObject::Connection> watched_;
};

}  // namespace kestro
