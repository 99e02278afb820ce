#pragma once

#include "ui/screens/downloads/DownloadRow.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <memory>

class QScrollArea;

namespace kestro {

class DownloadProgressState;
class HairlineDivider;
class Store;

// The rows of the downloads list, one per download in the order given, a
// hairline above each but the first, as tall as all of them together. Only
// the rows near what the user sees are built: those in the scroll area's
// view and a view's height above and below it, and the row holding the
// keyboard focus with the nearest row on either side that has a button, so
// that Tab and Backtab go on from it. The others are only counted in the
// list's height, at the height their row was last measured at this width,
// else at the lowest measured height (most rows have one line of title).
// When rows above the view are measured again the view is scrolled by as
// much, so what the user sees stays put.
//
// Built rows are keyed by the download's id: a row keeps its widget for as
// long as its download stays in the list and near the view, and follows its
// own download's progress. Their buttons take Tab in the list's order, after
// the last widget before the list that takes it. `store` must outlive the
// list.
class DownloadList : public QWidget {
    Q_OBJECT

public:
    using ItemList = QList<std::shared_ptr<DownloadProgressState>>;

    DownloadList(Store& store, DownloadRow::FileOpener openFile, QWidget* parent = nullptr);
    ~DownloadList() override;

    // The downloads to list, in order; one listed twice is listed once.
    void setItems(const ItemList& items);
    qsizetype count() const { return items_.size(); }

    // The scroll area the list lies in. Without one every row is built.
    void setScrollArea(QScrollArea* scroll);

    // The built rows, in the list's order.
    QList<DownloadRow*> rows() const;
    // The built row of a listed download; null for any other id and for a
    // download whose row is not built.
    DownloadRow* row(const QUuid& id) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Built {
        DownloadRow* row = nullptr;
        // Above the row; none for the first.
        HairlineDivider* divider = nullptr;
    };

    // Builds the rows that are wanted now and drops the others, measures the
    // built ones and places them.
    void placeRows();
    // The entries wanted built, in order, for the view given in the list's
    // coordinates.
    QList<qsizetype> wantedEntries(const QRect& view) const;
    // The nearest entry past `from`, going `step` (1 or -1), whose row has a
    // button; -1 when there is none.
    qsizetype nearestWithButton(qsizetype from, int step) const;
    Built& build(qsizetype index);
    void drop(Built& built);
    // Measures the built rows; true when a height changed.
    bool measureBuilt();
    void computeTops();
    void layOutBuilt();
    // The part of the list the scroll area shows, in the list's coordinates.
    QRect view() const;
    // The entries whose span meets [top, bottom), as [first, last).
    std::pair<qsizetype, qsizetype> entriesBetween(int top, int bottom) const;
    int rowHeight(qsizetype index) const;
    // The built rows' buttons take Tab one after the other in the list's order.
    void orderFocus();

    Store& store_;
    DownloadRow::FileOpener openFile_;
    QPointer<QScrollArea> scroll_;
    QPointer<QWidget> viewport_;

    ItemList items_;
    QHash<QUuid, qsizetype> indexes_;
    QHash<QUuid, Built> built_;
    // Row heights measured at measuredWidth_, by download id; a dropped row's
    // stays.
    QHash<QUuid, int> heights_;
    int measuredWidth_ = -1;
    int estimate_;
    // The top of each entry (its divider, then its row) and, last, the
    // list's height.
    QList<int> tops_;
    bool placing_ = false;
    bool placeAgain_ = false;
};

}  // namespace kestro
