#pragma once

#include <QImage>
#include <QMargins>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace kestro {

// A soft shadow under a rounded rectangle: the shape in black, blurred by a
// Gaussian, moved down and drawn at a low opacity. It is worked out in the
// pixels of the surface it is drawn on, so it stays as sharp at a device
// pixel ratio of 2 as at 1.
class DropShadow {
public:
    // A rounded rectangle with the given corner radius. `blur` is how far the
    // shadow reaches beyond the shape (twice the Gaussian's sigma), `offsetY`
    // how far it falls below it, `opacity` how dark it is where the shape
    // covers it wholly.
    static constexpr DropShadow roundedRect(qreal cornerRadius, int blur, int offsetY, qreal opacity) {
        return {cornerRadius, false, blur, offsetY, opacity};
    }
    // A capsule: a rounded rectangle whose radius is half its height.
    static constexpr DropShadow capsule(int blur, int offsetY, qreal opacity) {
        return {0, true, blur, offsetY, opacity};
    }

    int blur() const { return blur_; }
    int offsetY() const { return offsetY_; }
    qreal opacity() const { return opacity_; }
    qreal cornerRadius(qreal height) const { return capsule_ ? height / 2 : cornerRadius_; }

    // The shape laid on bounds.
    QPainterPath outline(const QRectF& bounds) const;

    // The room the shadow draws into around the shape: the blur at the
    // sides, the blur less the offset above (never below nothing), the blur
    // and the offset below.
    QMargins margins() const;

    // The shadow of a shape of the given logical size on a transparent image
    // at the device pixel ratio, whose logical size is the shape plus
    // margins(): the shape itself lies at (margins().left(), margins().top()).
    QImage render(const QSizeF& shape, qreal devicePixelRatio = 1.0) const;

    // Draws the shadow of the shape around it, within margins(), in the
    // pixels of the surface the painter draws on. Leaves the painter as it
    // was. Main thread only: it keeps the shadows it has worked out.
    void paint(QPainter& painter, const QRectF& shape) const;

private:
    constexpr DropShadow(qreal cornerRadius, bool capsule, int blur, int offsetY, qreal opacity)
        : cornerRadius_(cornerRadius), capsule_(capsule), blur_(blur), offsetY_(offsetY), opacity_(opacity) {}

    qreal cornerRadius_;
    bool capsule_;
    int blur_;
    int offsetY_;
    qreal opacity_;
};

}  // namespace kestro
