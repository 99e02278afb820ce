#include "ui/screens/library/LibraryTile.h"

#include "store/LibraryItem.h"
#include "store/ShownText.h"
#include "ui/design/Fonts.h"
#include "ui/design/Palette.h"
#include "ui/design/ParagraphView.h"
#include "ui/design/Spacing.h"
#include "ui/design/ThumbnailBox.h"
#include "ui/design/TypeScale.h"
#include "ui/screens/library/LibraryRules.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace kestro {

namespace {

constexpr qreal kCaptionSpacing = Spacing::s10;
// Off the spacing scale, the tile's own: the title and its subtitle read as
// one caption, and the duration badge is slim.
constexpr qreal kCaptionLineGap = 3;
constexpr int kTitleLines = 2;
constexpr qreal kBadgeInset = Spacing::s8;
constexpr qreal kBadgeHorizontalPadding = Spacing::s6;
constexpr qreal kBadgeVerticalPadding = 3;
constexpr qreal kBadgeCornerRadius = 4;

const QFont& titleFont() {
    static const QFont font = Fonts::system(TypeScale::bodyLarge, QFont::DemiBold);
    return font;
}

const QFont& subtitleFont() {
    static const QFont font = Fonts::system(TypeScale::caption);
    return font;
}

const QFont& badgeFont() {
    static const QFont font = Fonts::system(TypeScale::caption, QFont::DemiBold);
    return font;
}

void drawBadge(QPainter& painter, const QRectF& box, const QString& text) {
    const QFontMetricsF metrics(badgeFont());
    const QSizeF size(metrics.horizontalAdvance(text) + 2 * kBadgeHorizontalPadding,
                      metrics.height() + 2 * kBadgeVerticalPadding);
    const QRectF badge(box.right() - kBadgeInset - size.width(), box.bottom() - kBadgeInset - size.height(),
                       size.width(), size.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 179));
    painter.drawRoundedRect(badge, kBadgeCornerRadius, kBadgeCornerRadius);
    painter.setFont(badgeFont());
    painter.setPen(Qt::white);
    painter.drawText(badge, Qt::AlignCenter | Qt::TextSingleLine, text);
}

// A border of `width` inside the box's edge.
void drawBorder(QPainter& painter, const QRectF& box, const QColor& color, qreal width) {
    const qreal half = width / 2;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, width));
    painter.drawRoundedRect(box.adjusted(half, half, -half, -half), ThumbnailBox::kCornerRadius - half,
                            ThumbnailBox::kCornerRadius - half);
}

QRectF thumbnailBox(const QRectF& bounds) {
    return {bounds.topLeft(), QSizeF(bounds.width(), bounds.width() / ThumbnailBox::kAspectRatio)};
}

}  // namespace

void LibraryTile::paintSelection(QPainter& painter, const QRectF& bounds) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    drawBorder(painter, thumbnailBox(bounds), Palette::accent(), 2);
    painter.restore();
}

LibraryTile LibraryTile::of(const LibraryItem& item) {
    LibraryTile tile;
    tile.title = shownText(item.title());
    tile.subtitle = shownText(LibraryRules::subtitle(item));
    if (const std::optional<double> seconds = item.durationSeconds()) {
        tile.duration = LibraryRules::formatDuration(*seconds);
    }
    return tile;
}

qreal LibraryTile::captionHeight() {
    return ParagraphView::height(kTitleLines, titleFont(), 0) + kCaptionLineGap +
           ParagraphView::height(1, subtitleFont(), 0);
}

QImage LibraryTile::readThumbnail(const std::optional<QUrl>& file, const QSize& box) {
    if (!file || !file->isLocalFile()) {
        return {};
    }
    const QString path = file->toLocalFile();
    // Thumbnails are small sidecar pictures; a huge file is not one, and
    // reading it would hold the window up.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMaximumThumbnailBytes) {
        return {};
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (full.isValid() && !box.isEmpty()) {
        // Decoded no larger than what fills the box: JPEG decodes straight
        // to the smaller size.
        const QSize filled = full.scaled(box, Qt::KeepAspectRatioByExpanding);
        if (filled.width() < full.width()) {
            reader.setScaledSize(filled);
        }
    }
    return reader.read();
}

QSize LibraryTile::fittedSize(const QSizeF& box, qreal ratio) {
    return {static_cast<int>(std::ceil(box.width() * ratio)),
            static_cast<int>(std::ceil(box.height() * ratio))};
}

QImage LibraryTile::fitThumbnail(const QImage& picture, const QSizeF& box, qreal ratio) {
    QImage fitted(fittedSize(box, ratio), QImage::Format_ARGB32_Premultiplied);
    if (fitted.isNull()) {
        return fitted;
    }
    fitted.setDevicePixelRatio(ratio);
    fitted.fill(Qt::transparent);
    QPainter painter(&fitted);
    ThumbnailBox::paint(painter, QRectF(QPointF(0, 0), box), picture);
    return fitted;
}

QStringList LibraryTile::titleLines(qreal width) const {
    return ParagraphView::lines(title, titleFont(), width, kTitleLines);
}

void LibraryTile::paint(QPainter& painter, const QRectF& bounds, const QStringList& titleLines,
                        bool selected) const {
    painter.save();
    const QRectF box = thumbnailBox(bounds);
    if (thumbnailFitted &&
        thumbnail.size() == fittedSize(box.size(), painter.device()->devicePixelRatioF())) {
        painter.drawImage(box.topLeft(), thumbnail);
    } else {
        ThumbnailBox::paint(painter, box, thumbnail);
    }

    painter.setRenderHint(QPainter::Antialiasing, true);
    if (duration) {
        QPainterPath clip;
        clip.addRoundedRect(box, ThumbnailBox::kCornerRadius, ThumbnailBox::kCornerRadius);
        painter.setClipPath(clip, Qt::IntersectClip);
        drawBadge(painter, box, *duration);
        painter.setClipping(false);
    }
    drawBorder(painter, box, Palette::hairline(), 1);
    if (selected) {
        drawBorder(painter, box, Palette::accent(), 2);
    }

    const QFontMetricsF titleMetrics(titleFont());
    qreal y = box.bottom() + kCaptionSpacing;
    painter.setFont(titleFont());
    painter.setPen(Palette::ink());
    for (const QString& line : titleLines) {
        painter.drawText(QPointF(bounds.left(), y + titleMetrics.ascent()), line);
        y += titleMetrics.lineSpacing();
    }
    // The subtitle follows the title's last line.
    y = box.bottom() + kCaptionSpacing +
        ParagraphView::height(static_cast<int>(std::max<qsizetype>(1, titleLines.size())), titleFont(), 0) +
        kCaptionLineGap;
    const QFontMetricsF subtitleMetrics(subtitleFont());
    painter.setFont(subtitleFont());
    painter.setPen(Palette::inkMuted());
    painter.drawText(QPointF(bounds.left(), y + subtitleMetrics.ascent()),
                     subtitleMetrics.elidedText(subtitle, Qt::ElideRight, bounds.width()));
    painter.restore();
}

}  // namespace kestro
