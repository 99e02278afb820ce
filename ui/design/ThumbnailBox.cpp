#include "ui/design/ThumbnailBox.h"

#include "ui/design/Palette.h"
#include "ui/icons/IconPaths.h"
#include "ui/icons/LineIcon.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace kestro {

namespace {

constexpr qreal kPlaceholderGlyph = 22;

}  // namespace

ThumbnailBox::ThumbnailBox(QImage image, QWidget* parent) : QWidget(parent), image_(std::move(image)) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QImage ThumbnailBox::load(const std::optional<QUrl>& file) {
    if (!file || !file->isLocalFile()) {
        return {};
    }
    QFile source(file->toLocalFile());
    if (!source.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QImage::fromData(source.readAll());
}

void ThumbnailBox::setImage(QImage image) {
    image_ = std::move(image);
    update();
}

void ThumbnailBox::setCornerRadius(qreal radius) {
    cornerRadius_ = radius;
    update();
}

void ThumbnailBox::paint(QPainter& painter, const QRectF& bounds, const QImage& image, qreal cornerRadius) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    QPainterPath clip;
    clip.addRoundedRect(bounds, cornerRadius, cornerRadius);
    painter.setClipPath(clip, Qt::IntersectClip);
    if (!image.isNull()) {
        // Scaled to fill, keeping its proportions, centred.
        const QSizeF filled = QSizeF(image.size()).scaled(bounds.size(), Qt::KeepAspectRatioByExpanding);
        QRectF target(QPointF(0, 0), filled);
        target.moveCenter(bounds.center());
        painter.drawImage(target, image);
    } else {
        painter.fillRect(bounds, Palette::surfaceSunken());
        QRectF glyph(QPointF(0, 0), QSizeF(kPlaceholderGlyph, kPlaceholderGlyph));
        glyph.moveCenter(bounds.center());
        LineIcon(IconPaths::play(), 1.6, true).paint(painter, glyph, Palette::inkMuted());
    }
    painter.restore();
}

int ThumbnailBox::heightForWidth(int width) const {
    return static_cast<int>(std::round(width / kAspectRatio));
}

QSize ThumbnailBox::sizeHint() const {
    return {256, heightForWidth(256)};
}

QSize ThumbnailBox::minimumSizeHint() const {
    return {0, 0};
}

void ThumbnailBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, QRectF(rect()), image_, cornerRadius_);
}

}  // namespace kestro
