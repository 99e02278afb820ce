#pragma once

#include "ui/screens/downloads/DownloadRow.h"

#include <QHash>
#include <QList>
#include <QUuid>
#include <QWidget>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace kestro {

class HairlineDivider;
class Store;

// The screen of the window's downloads tab ("Queue"): every download the
// store still lists, from the moment it is queued until it is cleared. At
// the top the "Live" eyebrow with "Clear finished" (while a download has
// finished), the "Downloads" title and, while the list is not empty, the
// Active / Queued / Done counters; below them the list card with one row
// per download, hairlines between them, or a card that says nothing is
// queued. The column is at most 1,100 wide and keeps to the leading edge.
//
// Rows are keyed by the download's id: a change of the store's list adds
// and removes rows and keeps the others, widgets and all, in the store's
// order; each row follows its own download's progress. The screen keeps
// nothing else: the counters and the clear button follow the store's list
// and every listed download's state. `store` must outlive the screen.
class DownloadsScreen : public QWidget {
    Q_OBJECT

public:
    static constexpr int kColumnMaximumWidth = 1100;
    // Rows and dividers per page of the list card.
    static constexpr int kPageEntries = 64;

    explicit DownloadsScreen(Store& store, QWidget* parent = nullptr);
    // Play opens files with `openFile` (QDesktopServices::openUrl when empty).
    DownloadsScreen(Store& store, DownloadRow::FileOpener openFile, QWidget* parent = nullptr);
    ~DownloadsScreen() override;

    // The rows, in the store's order.
    QList<DownloadRow*> rows() const;
    // The row of a listed download; null for any other id.
    DownloadRow* row(const QUuid& id) const { return rows_.value(id); }

    // "Clear finished": has the store clear every finished download.
    void clearFinished();

private:
    QWidget* makeHeader();
    QWidget* makeStatsStrip();
    QWidget* makeEmptyCard();

    void showList();
    void placeEntries(const QList<QWidget*>& entries);
    void showCounts();
    DownloadRow* makeRow(const std::shared_ptr<DownloadProgressState>& item);

    Store& store_;
    DownloadRow::FileOpener openFile_;

    QScrollArea* scroll_ = nullptr;
    QWidget* clearButton_ = nullptr;
    QWidget* statsStrip_ = nullptr;
    QLabel* activeCount_ = nullptr;
    QLabel* queuedCount_ = nullptr;
    QLabel* doneCount_ = nullptr;
    QWidget* emptyCard_ = nullptr;
    QWidget* listCard_ = nullptr;
    QVBoxLayout* list_ = nullptr;

    QHash<QUuid, DownloadRow*> rows_;
    // One divider above each row but the first, reused as the list changes.
    QList<HairlineDivider*> dividers_;
    // The list card holds its rows and dividers in pages of kPageEntries,
    // in order: Qt walks a widget's siblings whenever it repaints, so a
    // list of a thousand rows in one parent would make each progress report
    // cost in proportion to the list.
    QList<QWidget*> pages_;
};

}  // namespace kestro
