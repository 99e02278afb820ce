#include "ui/screens/library/LibraryGridLayout.h"

#include "ui/design/Spacing.h"

#include <algorithm>
#include <cmath>

namespace kestro {

namespace {

constexpr qreal kThumbnailAspectRatio = 1.6;
// Space between the thumbnail box and the caption.
constexpr qreal kCaptionSpacing = Spacing::s10;

}  // namespace

LibraryGridLayout::LibraryGridLayout(qreal width, int count, qreal captionHeight)
    : count_(std::max(0, count)), captionHeight_(captionHeight) {
    const qreal available = std::max<qreal>(width, 0);
    columns_ =
        std::max(1, static_cast<int>(std::floor((available + kSpacing) / (kMinimumColumnWidth + kSpacing))));
    tileWidth_ = std::max<qreal>(0, (available - (columns_ - 1) * kSpacing) / columns_);
}

qreal LibraryGridLayout::thumbnailHeight() const {
    return tileWidth_ / kThumbnailAspectRatio;
}

qreal LibraryGridLayout::tileHeight() const {
    return thumbnailHeight() + kCaptionSpacing + captionHeight_;
}

int LibraryGridLayout::rows() const {
    return (count_ + columns_ - 1) / columns_;
}

qreal LibraryGridLayout::height() const {
    const int rowCount = rows();
    return rowCount == 0 ? 0 : rowCount * tileHeight() + (rowCount - 1) * kSpacing;
}

QRectF LibraryGridLayout::frame(int index) const {
    const int row = index / columns_;
    const int column = index % columns_;
    return {column * (tileWidth_ + kSpacing), row * rowPitch(), tileWidth_, tileHeight()};
}

std::pair<int, int> LibraryGridLayout::tilesBetween(qreal top, qreal bottom) const {
    const int rowCount = rows();
    if (rowCount == 0 || bottom <= top || bottom <= 0 || top >= height()) {
        return {0, 0};
    }
    // A row reaches into the band when its top is above the band's bottom
    // and its bottom below the band's top.
    const int firstRow = std::max(0, static_cast<int>(std::floor((top + kSpacing) / rowPitch())));
    const int lastRow = std::min(rowCount - 1, static_cast<int>(std::ceil(bottom / rowPitch())) - 1);
    if (lastRow < firstRow) {
        const int none = std::min(count_, firstRow * columns_);
        return {none, none};
    }
    return {firstRow * columns_, std::min(count_, (lastRow + 1) * columns_)};
}

std::optional<int> LibraryGridLayout::tileAt(const QPointF& point) const {
    if (count_ == 0 || point.x() < 0 || point.y() < 0) {
        return std::nullopt;
    }
    const int column = static_cast<int>(point.x() / (tileWidth_ + kSpacing));
    const int row = static_cast<int>(point.y() / rowPitch());
    if (column >= columns_) {
        return std::nullopt;
    }
    const int index = row * columns_ + column;
    if (index >= count_ || !frame(index).contains(point)) {
        return std::nullopt;
    }
    return index;
}

}  // namespace kestro
