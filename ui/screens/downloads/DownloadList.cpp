#include "ui/screens/downloads/DownloadList.h"

#include "store/DownloadProgressState.h"
#include "ui/design/HairlineDivider.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <algorithm>
#include <limits>

namespace kestro {

namespace {

constexpr int kDividerHeight = 1;
// What a row with one line of title measures at the usual fonts: the list's
// height until a first row has been measured.
constexpr int kFirstEstimate = 116;
// Rows built and measured may turn out lower than the estimate, so that
// more of them fit in the view: the rows are placed again until none comes
// or goes, a few times at most.
constexpr int kPlacingPasses = 4;

// Hides a row that may still be in the middle of an event (the click that
// removed its download, the Tab that left it) and deletes it after.
void retire(QWidget* row) {
    if (row != nullptr) {
        row->hide();
        row->deleteLater();
    }
}

}  // namespace

DownloadList::DownloadList(Store& store, DownloadRow::FileOpener openFile, QWidget* parent)
    : QWidget(parent), store_(store), openFile_(std::move(openFile)), estimate_(kFirstEstimate) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

DownloadList::~DownloadList() = default;

void DownloadList::setItems(const ItemList& items) {
    ItemList listed;
    listed.reserve(items.size());
    QHash<QUuid, qsizetype> indexes;
    indexes.reserve(items.size());
    for (const auto& item : items) {
        if (!indexes.contains(item->id())) {
            indexes.insert(item->id(), listed.size());
            listed.append(item);
        }
    }
    for (auto entry = built_.begin(); entry != built_.end();) {
        if (indexes.contains(entry.key())) {
            ++entry;
            continue;
        }
        drop(entry.value());
        entry = built_.erase(entry);
    }
    for (auto height = heights_.begin(); height != heights_.end();) {
        height = indexes.contains(height.key()) ? std::next(height) : heights_.erase(height);
    }
    items_ = std::move(listed);
    indexes_ = std::move(indexes);
    placeRows();
}

void DownloadList::setScrollArea(QScrollArea* scroll) {
    scroll_ = scroll;
    viewport_ = scroll != nullptr ? scroll->viewport() : nullptr;
    if (scroll_ != nullptr) {
        // The view changes when the viewport changes its size, and moves
        // over the list when anything between the two moves, the scrolled
        // column included.
        scroll_->viewport()->installEventFilter(this);
        for (QWidget* between = parentWidget(); between != nullptr && between != scroll_->viewport();
             between = between->parentWidget()) {
            between->installEventFilter(this);
        }
    }
    placeRows();
}

QList<DownloadRow*> DownloadList::rows() const {
    QList<std::pair<qsizetype, DownloadRow*>> indexed;
    indexed.reserve(built_.size());
    for (auto entry = built_.begin(); entry != built_.end(); ++entry) {
        indexed.append({indexes_.value(entry.key()), entry->row});
    }
    std::sort(indexed.begin(), indexed.end());
    QList<DownloadRow*> shown;
    shown.reserve(indexed.size());
    for (const auto& [index, row] : indexed) {
        shown.append(row);
    }
    return shown;
}

DownloadRow* DownloadList::row(const QUuid& id) const {
    const auto found = built_.find(id);
    return found != built_.end() ? found->row : nullptr;
}

int DownloadList::heightForWidth(int) const {
    return tops_.isEmpty() ? 0 : tops_.last();
}

QSize DownloadList::sizeHint() const {
    return {width(), heightForWidth(width())};
}

QSize DownloadList::minimumSizeHint() const {
    return {0, 0};
}

bool DownloadList::event(QEvent* event) {
    // A built row asks to be laid out again: its height may have changed.
    if (event->type() == QEvent::LayoutRequest) {
        placeRows();
        return true;
    }
    return QWidget::event(event);
}

bool DownloadList::eventFilter(QObject* watched, QEvent* event) {
    // Only a resize of the viewport or a move of a widget between it and the
    // list changes the view. The type is checked first and the viewport is
    // known by a pointer of its own: the watched widgets also report their
    // children going while they are being destroyed, when the scroll area is
    // no longer one.
    const QEvent::Type type = event->type();
    if (type == QEvent::Resize || type == QEvent::Move) {
        const bool isViewport = viewport_ != nullptr && watched == viewport_;
        if (isViewport ? type == QEvent::Resize : type == QEvent::Move) {
            placeRows();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DownloadList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeRows();
}

void DownloadList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    placeRows();
}

QRect DownloadList::view() const {
    if (scroll_ == nullptr || !scroll_->viewport()->isAncestorOf(this)) {
        return rect();
    }
    const QWidget* viewport = scroll_->viewport();
    return {mapFrom(viewport, QPoint(0, 0)), viewport->size()};
}

int DownloadList::rowHeight(qsizetype index) const {
    return heights_.value(items_.at(index)->id(), estimate_);
}

void DownloadList::computeTops() {
    tops_.resize(items_.size() + 1);
    int top = 0;
    for (qsizetype index = 0; index < items_.size(); ++index) {
        tops_[index] = top;
        top += (index > 0 ? kDividerHeight : 0) + rowHeight(index);
    }
    tops_.last() = top;
}

std::pair<qsizetype, qsizetype> DownloadList::entriesBetween(int top, int bottom) const {
    if (items_.isEmpty() || bottom <= top) {
        return {0, 0};
    }
    const auto entries = tops_.begin() + items_.size();
    const qsizetype first =
        std::max<qsizetype>(std::upper_bound(tops_.begin(), entries, top) - tops_.begin() - 1, 0);
    const qsizetype last = std::lower_bound(tops_.begin(), entries, bottom) - tops_.begin();
    return {first, std::max(first, last)};
}

qsizetype DownloadList::nearestWithButton(qsizetype from, int step) const {
    for (qsizetype index = from + step; index >= 0 && index < items_.size(); index += step) {
        const DownloadProgressState& item = *items_.at(index);
        if (DownloadRow::actionFor(item.state(), item.localFileURL().has_value()) !=
            DownloadRow::Action::none) {
            return index;
        }
    }
    return -1;
}

QList<qsizetype> DownloadList::wantedEntries(const QRect& view) const {
    QList<qsizetype> wanted;
    if (items_.isEmpty() || !isVisible()) {
        return wanted;
    }
    const auto [first, last] = entriesBetween(view.top() - view.height(), view.bottom() + 1 + view.height());
    for (qsizetype index = first; index < last; ++index) {
        wanted.append(index);
    }
    // The row with the keyboard focus stays, scrolled away or not, with the
    // rows that Tab and Backtab go to from it.
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr || !isAncestorOf(focused)) {
        return wanted;
    }
    QWidget* entry = focused;
    while (entry->parentWidget() != this) {
        entry = entry->parentWidget();
    }
    const auto* focusedRow = qobject_cast<DownloadRow*>(entry);
    if (focusedRow == nullptr || !indexes_.contains(focusedRow->item()->id())) {
        return wanted;
    }
    const qsizetype index = indexes_.value(focusedRow->item()->id());
    for (const qsizetype kept : {nearestWithButton(index, -1), index, nearestWithButton(index, 1)}) {
        if (kept >= 0 && (kept < first || kept >= last)) {
            wanted.append(kept);
        }
    }
    std::sort(wanted.begin(), wanted.end());
    return wanted;
}

DownloadList::Built& DownloadList::build(qsizetype index) {
    const std::shared_ptr<DownloadProgressState>& item = items_.at(index);
    Built& built = built_[item->id()];
    if (built.row == nullptr) {
        built.row = new DownloadRow(item, store_, openFile_, this);
        built.row->setObjectName(QStringLiteral("downloadRow"));
        connect(built.row, &DownloadRow::actionChanged, this, &DownloadList::orderFocus);
    }
    return built;
}

void DownloadList::drop(Built& built) {
    if (built.row != nullptr) {
        built.row->disconnect(this);
    }
    retire(built.row);
    // A divider takes no input: it goes at once.
    delete built.divider;
    built = {};
}

bool DownloadList::measureBuilt() {
    bool changed = false;
    for (auto entry = built_.begin(); entry != built_.end(); ++entry) {
        const DownloadRow& row = *entry->row;
        int height = row.heightForWidth(width());
        if (height < 0) {
            height = row.sizeHint().height();
        }
        const auto known = heights_.find(entry.key());
        if (known == heights_.end() || known.value() != height) {
            heights_.insert(entry.key(), height);
            changed = true;
        }
    }
    if (!heights_.isEmpty()) {
        const int lowest = *std::min_element(heights_.cbegin(), heights_.cend());
        if (lowest != estimate_) {
            estimate_ = lowest;
            changed = true;
        }
    }
    return changed;
}

void DownloadList::placeRows() {
    if (placing_) {
        placeAgain_ = true;
        return;
    }
    placing_ = true;
    const int oldHeight = tops_.isEmpty() ? 0 : tops_.last();
    const bool sameWidth = width() == measuredWidth_;
    if (!sameWidth) {
        heights_.clear();
        measuredWidth_ = width();
    }
    computeTops();

    // The entry at the top of the view, and how far into it the view
    // begins: what the user sees stays there when rows above it turn out
    // taller or lower than they were counted.
    const QRect seen = view();
    qsizetype anchor = -1;
    int anchorOffset = 0;
    if (sameWidth && seen.top() > 0 && !items_.isEmpty()) {
        anchor = entriesBetween(seen.top(), seen.top() + 1).first;
        anchorOffset = seen.top() - tops_.at(anchor);
    }

    for (int pass = 0; pass < kPlacingPasses; ++pass) {
        placeAgain_ = false;
        const QList<qsizetype> wanted = wantedEntries(view());
        QSet<QUuid> keep;
        keep.reserve(wanted.size());
        for (const qsizetype index : wanted) {
            keep.insert(items_.at(index)->id());
        }
        for (auto entry = built_.begin(); entry != built_.end();) {
            if (keep.contains(entry.key())) {
                ++entry;
                continue;
            }
            drop(entry.value());
            entry = built_.erase(entry);
        }
        for (const qsizetype index : wanted) {
            build(index);
        }
        const bool changed = measureBuilt();
        computeTops();
        if (!changed && !placeAgain_) {
            break;
        }
    }
    layOutBuilt();
    orderFocus();
    placing_ = false;

    if (tops_.last() != oldHeight) {
        updateGeometry();
    }
    if (anchor >= 0 && anchor < items_.size() && scroll_ != nullptr) {
        const int shift = tops_.at(anchor) + anchorOffset - seen.top();
        if (shift != 0) {
            QScrollBar* bar = scroll_->verticalScrollBar();
            bar->setValue(bar->value() + shift);
        }
    }
}

void DownloadList::layOutBuilt() {
    for (auto entry = built_.begin(); entry != built_.end(); ++entry) {
        const qsizetype index = indexes_.value(entry.key());
        Built& built = entry.value();
        int top = tops_.at(index);
        if (index > 0) {
            if (built.divider == nullptr) {
                built.divider = new HairlineDivider(this);
            }
            built.divider->setGeometry(0, top, width(), kDividerHeight);
            if (built.divider->isHidden()) {
                built.divider->show();
            }
            top += kDividerHeight;
        } else if (built.divider != nullptr) {
            delete built.divider;
            built.divider = nullptr;
        }
        built.row->setGeometry(0, top, width(), rowHeight(index));
        if (built.row->isHidden()) {
            built.row->show();
        }
    }
}

void DownloadList::orderFocus() {
    QList<QWidget*> buttons;
    for (const DownloadRow* row : rows()) {
        if (QWidget* button = row->actionButton()) {
            buttons.append(button);
        }
    }
    if (buttons.isEmpty()) {
        return;
    }
    // A row built later than the widgets around it would come last.
    QWidget* before = previousInFocusChain();
    while (before != nullptr && before != this &&
           (isAncestorOf(before) || (before->focusPolicy() & Qt::TabFocus) == 0)) {
        before = before->previousInFocusChain();
    }
    if (before != nullptr && before != this) {
        QWidget::setTabOrder(before, buttons.first());
    }
    for (qsizetype index = 1; index < buttons.size(); ++index) {
        QWidget::setTabOrder(buttons.at(index - 1), buttons.at(index));
    }
}

}  // namespace kestro
