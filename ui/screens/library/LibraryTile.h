#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

class QPainter;

namespace kestro {

class LibraryItem;

// One tile of the library grid, as a value the grid paints: the thumbnail
// box (the picture or the placeholder, the duration badge at its bottom
// trailing corner, a 2-wide accent border when selected, else a hairline)
// and under it the title on at most two lines and the subtitle on one.
struct LibraryTile {
    QString title;
    QString subtitle;
    // The badge's text; no badge without one.
    std::optional<QString> duration;
    // Null for the placeholder.
    QImage thumbnail;
    // The thumbnail is the box as drawn (fitThumbnail): drawn as it is when
    // it has the box's size.
    bool thumbnailFitted = false;

    // The tile of a record, without its thumbnail (read when it is first
    // drawn, see readThumbnail).
    static LibraryTile of(const LibraryItem& item);

    // What the caption adds under the thumbnail box: two title lines, the
    // gap and one subtitle line.
    static qreal captionHeight();

    // The picture in a thumbnail file, decoded at about the size that
    // fills `box` (never larger than the picture itself); a null image when
    // there is no file, it is not a local file, it cannot be read, it is
    // larger than kMaximumThumbnailBytes or its bytes are not an image.
    static QImage readThumbnail(const std::optional<QUrl>& file, const QSize& box);
    static constexpr qint64 kMaximumThumbnailBytes = 32LL * 1000 * 1000;

    // The thumbnail box of a tile as paint() draws it, the picture scaled to
    // fill it (the placeholder when the picture is null) with its rounded
    // corners, at `ratio` device pixels a point: a tile with it draws the
    // box as a plain copy. Safe on any thread.
    static QImage fitThumbnail(const QImage& picture, const QSizeF& box, qreal ratio);
    // The size in device pixels of a fitted box.
    static QSize fittedSize(const QSizeF& box, qreal ratio);

    // Draws the tile into bounds (a frame of LibraryGridLayout): the box at
    // its top, 16 to 10 of its width, and the caption below. `titleLines`
    // are the title's lines at the bounds' width (titleLines()). Leaves the
    // painter as it was.
    void paint(QPainter& painter, const QRectF& bounds, const QStringList& titleLines, bool selected) const;

    // The selection's 2-wide accent border inside the thumbnail box of a
    // tile drawn into bounds (over its hairline).
    static void paintSelection(QPainter& painter, const QRectF& bounds);

    // The title as it shows at `width`: at most two lines, the second
    // elided when the title goes on.
    QStringList titleLines(qreal width) const;
};

}  // namespace kestro
