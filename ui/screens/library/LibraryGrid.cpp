#include "ui/screens/library/LibraryGrid.h"

#include "store/LibraryItem.h"
#include "ui/design/FocusRing.h"
#include "ui/design/ThumbnailBox.h"
#include "ui/screens/library/LibraryGridAccessible.h"
#include "ui/screens/library/LibraryGridNavigation.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

namespace kestro {

namespace {

// Reads at once: a screen of small files is in within a few frames, and
// the rest of the machine keeps its cores.
constexpr int kReaders = 2;
// The pictures of dropped tiles kept, in kilobytes of fitted pixels: a few
// screens of tiles, for a search taken back or a scroll back up.
constexpr int kKeptThumbnailKilobytes = 32 * 1024;

}  // namespace

LibraryGrid::BuiltTile LibraryGrid::makeBuiltTile(const LibraryItem& item) {
    BuiltTile built;
    built.tile = LibraryTile::of(item);
    if (const KeptThumbnail* kept = keptThumbnails_.object(item.id())) {
        built.tile.thumbnail = kept->fitted;
        built.tile.thumbnailFitted = true;
        built.thumbnailRead = true;
        built.readWidth = kept->width;
    }
    return built;
}

LibraryGrid::LibraryGrid(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Preferred, not fixed: a layout takes a fixed height from the size hint,
    // made at whatever width the grid had then.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    readers_.setMaxThreadCount(kReaders);
    keptThumbnails_.setMaxCost(kKeptThumbnailKilobytes);

    // Focus by Tab only: the pane around the grid takes the clicks.
    setFocusPolicy(Qt::TabFocus);
    FocusRing::attach(*this, [this](const QWidget&) {
        QPainterPath shape;
        if (current_ >= 0) {
            shape.addRoundedRect(gridLayout().frame(current_), ThumbnailBox::kCornerRadius,
                                 ThumbnailBox::kCornerRadius);
        }
        return shape;
    });
    LibraryGridAccessible::install();
}

LibraryGrid::~LibraryGrid() {
    dropTiles();
    readers_.clear();
    readers_.waitForDone();
}

void LibraryGrid::dropTile(const QUuid& id, BuiltTile& built) {
    if (built.readDropped) {
        built.readDropped->store(true);
    }
    if (built.thumbnailRead && !built.tile.thumbnail.isNull()) {
        const auto kilobytes =
            static_cast<int>(std::max<qsizetype>(1, built.tile.thumbnail.sizeInBytes() / 1024));
        keptThumbnails_.insert(id, new KeptThumbnail{built.tile.thumbnail, built.readWidth}, kilobytes);
    }
}

void LibraryGrid::dropTiles(bool forgetPictures) {
    for (const BuiltTile& built : std::as_const(built_)) {
        if (built.readDropped) {
            built.readDropped->store(true);
        }
    }
    built_.clear();
    if (forgetPictures) {
        keptThumbnails_.clear();
    }
}

void LibraryGrid::readIfNeeded(const LibraryItem& item, BuiltTile& built, const LibraryGridLayout& layout) {
    const qreal width = layout.tileWidth();
    if (width <= 0 || (built.readDropped && built.readingWidth == width) ||
        (!built.readDropped && built.thumbnailRead && built.readWidth == width)) {
        return;
    }
    if (built.readDropped) {
        built.readDropped->store(true);
    }
    auto ticket = std::make_shared<std::atomic<bool>>(false);
    built.readDropped = ticket;
    built.readingWidth = width;
    const std::optional<QUrl> file = item.thumbnailFileURL();
    const QUuid id = item.id();
    const QSizeF box(width, layout.thumbnailHeight());
    const qreal ratio = devicePixelRatioF();
    readers_.start([this, file, box, ratio, id, ticket] {
        if (ticket->load()) {
            return;
        }
        // Decoded and fitted here, so that the window only copies it.
        const QImage picture = LibraryTile::readThumbnail(file, LibraryTile::fittedSize(box, ratio));
        if (ticket->load()) {
            return;
        }
        QImage thumbnail = picture.isNull() ? QImage() : LibraryTile::fitThumbnail(picture, box, ratio);
        // Queued to the grid's thread; the grid outlives every read (its
        // end waits for them) and a call queued to it goes with it.
        QMetaObject::invokeMethod(
            this,
            [this, id, ticket, thumbnail = std::move(thumbnail)]() mutable {
                readFinished(id, ticket, std::move(thumbnail));
            },
            Qt::QueuedConnection);
    });
}

void LibraryGrid::readFinished(const QUuid& id, const std::shared_ptr<std::atomic<bool>>& ticket,
                               QImage thumbnail) {
    const auto found = built_.find(id);
    if (found == built_.end() || found->readDropped != ticket) {
        return;
    }
    BuiltTile& built = found.value();
    const bool drawnAlike = thumbnail.isNull() && built.tile.thumbnail.isNull();
    built.tile.thumbnail = std::move(thumbnail);
    built.tile.thumbnailFitted = true;
    built.thumbnailRead = true;
    built.readWidth = built.readingWidth;
    built.readDropped.reset();
    ++thumbnailReads_;
    if (drawnAlike) {
        return;
    }
    built.rendered = QImage();
    // Only a tile in view is drawn again now; the others as they come into it.
    for (int index = builtRange_.first; index < builtRange_.second; ++index) {
        if (items_.at(index)->id() == id) {
            update(gridLayout().frame(index).toAlignedRect());
            return;
        }
    }
    update();
}

void LibraryGrid::setItems(QList<LibraryItem*> items, bool changed) {
    const bool sameCount = items.size() == items_.size();
    items_ = std::move(items);
    if (changed) {
        dropTiles(true);
    }
    if (!sameCount) {
        updateGeometry();
    }
    buildTiles();
    update();
    keepCurrent();
}

void LibraryGrid::setSelectedIDs(const QSet<QUuid>& ids) {
    if (ids != selectedIDs_) {
        selectedIDs_ = ids;
        update();
    }
}

void LibraryGrid::setViewport(QWidget* viewport) {
    viewport_ = viewport;
    buildTiles();
}

void LibraryGrid::viewportMoved() {
    buildTiles();
}

LibraryGridLayout LibraryGrid::layoutAt(int width) const {
    return {static_cast<qreal>(width), static_cast<int>(items_.size()), LibraryTile::captionHeight()};
}

LibraryGridLayout LibraryGrid::gridLayout() const {
    return layoutAt(width());
}

LibraryItem* LibraryGrid::itemAt(const QPointF& point) const {
    const std::optional<int> index = gridLayout().tileAt(point);
    return index ? items_.at(*index) : nullptr;
}

QHash<QUuid, QRectF> LibraryGrid::tileFrames() const {
    QHash<QUuid, QRectF> frames;
    frames.reserve(builtRange_.second - builtRange_.first);
    const LibraryGridLayout layout = gridLayout();
    const QPointF origin = pos();
    for (int index = builtRange_.first; index < builtRange_.second; ++index) {
        frames.insert(items_.at(index)->id(), layout.frame(index).translated(origin));
    }
    return frames;
}

void LibraryGrid::buildTiles() {
    std::pair<int, int> range{0, 0};
    const LibraryGridLayout layout = gridLayout();
    if (viewport_ != nullptr && !items_.isEmpty()) {
        const QRectF view(mapFrom(viewport_, QPoint(0, 0)), QSizeF(viewport_->size()));
        range = layout.tilesBetween(view.top() - view.height(), view.bottom() + view.height());
    }
    QSet<QUuid> near;
    near.reserve(range.second - range.first);
    for (int index = range.first; index < range.second; ++index) {
        near.insert(items_.at(index)->id());
    }
    for (auto tile = built_.begin(); tile != built_.end();) {
        if (near.contains(tile.key())) {
            ++tile;
            continue;
        }
        dropTile(tile.key(), tile.value());
        tile = built_.erase(tile);
    }
    // The pictures are read ahead of the view, so that most tiles are in
    // when they are first drawn.
    for (int index = range.first; index < range.second; ++index) {
        LibraryItem* item = items_.at(index);
        auto found = built_.find(item->id());
        if (found == built_.end()) {
            found = built_.insert(item->id(), makeBuiltTile(*item));
        }
        readIfNeeded(*item, found.value(), layout);
    }
    builtRange_ = range;
    Q_EMIT tileFramesChanged();
}

LibraryGrid::BuiltTile& LibraryGrid::builtTile(int index) {
    const LibraryItem* item = items_.at(index);
    auto found = built_.find(item->id());
    if (found == built_.end()) {
        found = built_.insert(item->id(), makeBuiltTile(*item));
    }
    return found.value();
}

int LibraryGrid::heightForWidth(int width) const {
    return static_cast<int>(std::ceil(layoutAt(width).height()));
}

QSize LibraryGrid::sizeHint() const {
    const int width = std::max(this->width(), static_cast<int>(LibraryGridLayout::kMinimumColumnWidth));
    return {width, heightForWidth(width)};
}

QSize LibraryGrid::minimumSizeHint() const {
    return {0, 0};
}

void LibraryGrid::paintEvent(QPaintEvent* event) {
    const LibraryGridLayout layout = gridLayout();
    const QRectF exposed(event->rect());
    const auto [first, last] = layout.tilesBetween(exposed.top(), exposed.bottom());
    if (first == last) {
        return;
    }
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    for (int index = first; index < last; ++index) {
        const QRectF frame = layout.frame(index);
        if (!frame.intersects(exposed)) {
            continue;
        }
        BuiltTile& built = builtTile(index);
        const qreal width = frame.width();
        readIfNeeded(*items_.at(index), built, layout);
        if (built.rendered.isNull() || built.renderedWidth != width ||
            built.rendered.devicePixelRatio() != ratio) {
            if (built.linesWidth != width) {
                built.titleLines = built.tile.titleLines(width);
                built.linesWidth = width;
            }
            // Until its thumbnail is in, the tile is drawn with the
            // placeholder; the read's arrival draws it again.
            built.rendered = QImage(QSize(static_cast<int>(std::ceil(width * ratio)),
                                          static_cast<int>(std::ceil(frame.height() * ratio))),
                                    QImage::Format_ARGB32_Premultiplied);
            built.rendered.setDevicePixelRatio(ratio);
            built.rendered.fill(Qt::transparent);
            QPainter tilePainter(&built.rendered);
            tilePainter.setRenderHint(QPainter::TextAntialiasing, true);
            const QRectF bounds(QPointF(0, 0), frame.size());
            if (built.tile.thumbnail.isNull()) {
                LibraryTile withPlaceholder = built.tile;
                withPlaceholder.thumbnail = placeholder(layout);
                withPlaceholder.thumbnailFitted = true;
                withPlaceholder.paint(tilePainter, bounds, built.titleLines, false);
            } else {
                built.tile.paint(tilePainter, bounds, built.titleLines, false);
            }
            built.renderedWidth = width;
            ++tileDrawings_;
        }
        painter.drawImage(frame.topLeft(), built.rendered);
        if (selectedIDs_.contains(items_.at(index)->id())) {
            LibraryTile::paintSelection(painter, frame);
        }
    }
}

void LibraryGrid::setCurrentItem(const LibraryItem* item) {
    const auto found = std::find(items_.cbegin(), items_.cend(), item);
    if (found != items_.cend()) {
        setCurrent(static_cast<int>(found - items_.cbegin()));
    }
}

void LibraryGrid::setCurrent(int index) {
    const QUuid id = index >= 0 ? items_.at(index)->id() : QUuid();
    if (index == current_ && id == currentID_) {
        return;
    }
    current_ = index;
    currentID_ = id;
    if (FocusRing* ring = FocusRing::of(*this)) {
        ring->refresh();
    }
    if (hasFocus()) {
        tellFocusedTile();
    }
}

void LibraryGrid::keepCurrent() {
    if (current_ < 0) {
        return;
    }
    const int count = static_cast<int>(items_.size());
    if (current_ < count && items_.at(current_)->id() == currentID_) {
        return;
    }
    for (int index = 0; index < count; ++index) {
        if (items_.at(index)->id() == currentID_) {
            setCurrent(index);
            return;
        }
    }
    setCurrent(std::min(current_, count - 1));
}

void LibraryGrid::tellFocusedTile() {
    if (current_ >= 0 && QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(current_);
        QAccessible::updateAccessibility(&event);
    }
}

void LibraryGrid::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    std::optional<LibraryGridNavigation::Move> move;
    switch (event->key()) {
        case Qt::Key_Left:
            move = LibraryGridNavigation::Move::left;
            break;
        case Qt::Key_Right:
            move = LibraryGridNavigation::Move::right;
            break;
        case Qt::Key_Up:
            move = LibraryGridNavigation::Move::up;
            break;
        case Qt::Key_Down:
            move = LibraryGridNavigation::Move::down;
            break;
        default:
            break;
    }
    if (move && modifiers == Qt::NoModifier) {
        if (!items_.isEmpty()) {
            setCurrent(LibraryGridNavigation::moved(gridLayout(), current_, *move));
            // However the focus came (a click on a tile), the keys now show
            // where they are.
            if (FocusRing* ring = FocusRing::of(*this)) {
                ring->showWhileFocused();
            }
            Q_EMIT currentTileMoved();
        }
        event->accept();
        return;
    }
    const int key = event->key();
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && current_ >= 0) {
        if (!event->isAutoRepeat()) {
            Q_EMIT tileActivated(items_.at(current_), modifiers & (Qt::ShiftModifier | Qt::ControlModifier));
        }
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void LibraryGrid::focusInEvent(QFocusEvent* event) {
    // Nothing the grid draws shows the focus (the ring is a widget of its
    // own), so unlike QWidget's this draws nothing again.
    if (current_ < 0 && !items_.isEmpty()) {
        setCurrent(0);
    }
    tellFocusedTile();
    if (FocusRing::showsFor(event->reason())) {
        Q_EMIT currentTileMoved();
    }
}

void LibraryGrid::focusOutEvent(QFocusEvent*) {
}

QVariant LibraryGrid::inputMethodQuery(Qt::InputMethodQuery query) const {
    // What a scroll area brings into view for the focused grid.
    if (query == Qt::ImCursorRectangle && current_ >= 0) {
        return gridLayout().frame(current_).toAlignedRect();
    }
    return QWidget::inputMethodQuery(query);
}

const QImage& LibraryGrid::placeholder(const LibraryGridLayout& layout) {
    const QSizeF box(layout.tileWidth(), layout.thumbnailHeight());
    const qreal ratio = devicePixelRatioF();
    if (placeholder_.size() != LibraryTile::fittedSize(box, ratio) ||
        placeholder_.devicePixelRatio() != ratio) {
        placeholder_ = LibraryTile::fitThumbnail(QImage(), box, ratio);
    }
    return placeholder_;
}

void LibraryGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    buildTiles();
}

void LibraryGrid::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    buildTiles();
}

}  // namespace kestro
