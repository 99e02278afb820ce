#pragma once

#include <QImage>
#include <QRectF>
#include <QUrl>
#include <QWidget>
#include <optional>

class QPainter;

namespace kestro {

// A record's picture in a box 16 wide to 10 high that takes the width it is
// given, clipped to a rounded rectangle of radius 12: the image scaled to
// fill the box (what overflows is cut off), or, without one, a sunken box
// with a filled play glyph at its centre.
class ThumbnailBox : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal kAspectRatio = 1.6;
    static constexpr qreal kCornerRadius = 12;

    // A null image shows the placeholder.
    explicit ThumbnailBox(QImage image, QWidget* parent = nullptr);

    bool showsPlaceholder() const { return image_.isNull(); }
    // A null image shows the placeholder again.
    void setImage(QImage image);
    const QImage& image() const { return image_; }

    // kCornerRadius unless set.
    void setCornerRadius(qreal radius);

    // The image in the file, or a null image when there is no file, it
    // cannot be read or its bytes are not an image.
    static QImage load(const std::optional<QUrl>& file);

    // Draws the box into bounds. Leaves the painter as it was.
    static void paint(QPainter& painter, const QRectF& bounds, const QImage& image,
                      qreal cornerRadius = kCornerRadius);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
    qreal cornerRadius_ = kCornerRadius;
};

}  // namespace kestro
