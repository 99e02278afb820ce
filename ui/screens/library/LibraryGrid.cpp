#include "ui/screens/library/LibraryGrid.h"

#include "store/LibraryItem.h"

#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace kestro {

namespace {

// A built picture is read again when its tile has grown this much wider.
constexpr qreal kRereadGrowth = 1.25;
// Thumbnails are read for the tiles one paint shows until this much time
// has gone; the rest show the placeholder until the next turn of the
// event loop reads them, so a frame never waits for a whole screen of files.
constexpr qint64 kReadBudgetMs = 6;

}  // namespace

LibraryGrid::BuiltTile LibraryGrid::makeBuiltTile(const LibraryItem& item) {
    BuiltTile built;
    built.tile = LibraryTile::of(item);
    return built;
}

LibraryGrid::LibraryGrid(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Preferred, not fixed: a layout takes a fixed height from the size hint,
    // made at whatever width the grid had then.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

LibraryGrid::~LibraryGrid() = default;

void LibraryGrid::setItems(QList<LibraryItem*> items, bool changed) {
    const bool sameCount = items.size() == items_.size();
    items_ = std::move(items);
    if (changed) {
        built_.clear();
    }
    if (!sameCount) {
        updateGeometry();
    }
    buildTiles();
    update();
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
    if (viewport_ != nullptr && !items_.isEmpty()) {
        const QRectF view(mapFrom(viewport_, QPoint(0, 0)), QSizeF(viewport_->size()));
        range = gridLayout().tilesBetween(view.top() - view.height(), view.bottom() + view.height());
    }
    QSet<QUuid> near;
    near.reserve(range.second - range.first);
    for (int index = range.first; index < range.second; ++index) {
        near.insert(items_.at(index)->id());
    }
    for (auto tile = built_.begin(); tile != built_.end();) {
        tile = near.contains(tile.key()) ? std::next(tile) : built_.erase(tile);
    }
    for (int index = range.first; index < range.second; ++index) {
        LibraryItem* item = items_.at(index);
        if (!built_.contains(item->id())) {
            built_.insert(item->id(), makeBuiltTile(*item));
        }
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
    QElapsedTimer reading;
    reading.start();
    bool deferred = false;
    for (int index = first; index < last; ++index) {
        const QRectF frame = layout.frame(index);
        if (!frame.intersects(exposed)) {
            continue;
        }
        BuiltTile& built = builtTile(index);
        const qreal width = frame.width();
        if (!built.thumbnailRead || width > built.readWidth * kRereadGrowth) {
            if (reading.elapsed() < kReadBudgetMs) {
                const QSize box(static_cast<int>(std::ceil(width * ratio)),
                                static_cast<int>(std::ceil(layout.thumbnailHeight() * ratio)));
                built.tile.thumbnail = LibraryTile::readThumbnail(items_.at(index)->thumbnailFileURL(), box);
                built.thumbnailRead = true;
                built.readWidth = width;
                built.rendered = QImage();
                ++thumbnailReads_;
            } else {
                deferred = true;
            }
        }
        if (built.rendered.isNull() || built.renderedWidth != width ||
            built.rendered.devicePixelRatio() != ratio) {
            if (built.linesWidth != width) {
                built.titleLines = built.tile.titleLines(width);
                built.linesWidth = width;
            }
            built.rendered = QImage(QSize(static_cast<int>(std::ceil(width * ratio)),
                                          static_cast<int>(std::ceil(frame.height() * ratio))),
                                    QImage::Format_ARGB32_Premultiplied);
            built.rendered.setDevicePixelRatio(ratio);
            built.rendered.fill(Qt::transparent);
            QPainter tilePainter(&built.rendered);
            tilePainter.setRenderHint(QPainter::TextAntialiasing, true);
            built.tile.paint(tilePainter, QRectF(QPointF(0, 0), frame.size()), built.titleLines, false);
            built.renderedWidth = width;
            if (!built.thumbnailRead) {
                // Drawn with the placeholder for now; drawn again once read.
                built.renderedWidth = -1;
            }
        }
        painter.drawImage(frame.topLeft(), built.rendered);
        if (selectedIDs_.contains(items_.at(index)->id())) {
            LibraryTile::paintSelection(painter, frame);
        }
    }
    if (deferred && !readPending_) {
        // What the budget left is read on the next turns, a budget at a time.
        readPending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                readPending_ = false;
                update();
            },
            Qt::QueuedConnection);
    }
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
