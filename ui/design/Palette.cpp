#include "ui/design/Palette.h"

namespace kestro {

namespace {

// Components from 0 to 1; function-local statics make each colour once,
// safely from any thread.
QColor rgb(float red, float green, float blue) {
    return QColor::fromRgbF(red, green, blue);
}

}  // namespace

const QColor& Palette::canvas() {
    static const QColor color = rgb(0.965f, 0.953f, 0.937f);
    return color;
}

const QColor& Palette::surface() {
    static const QColor color(Qt::white);
    return color;
}

const QColor& Palette::surfaceSunken() {
    static const QColor color = rgb(0.953f, 0.937f, 0.918f);
    return color;
}

const QColor& Palette::hairline() {
    static const QColor color = rgb(0.882f, 0.871f, 0.851f);
    return color;
}

const QColor& Palette::ink() {
    static const QColor color = rgb(0.063f, 0.078f, 0.110f);
    return color;
}

const QColor& Palette::inkSecondary() {
    static const QColor color = rgb(0.231f, 0.255f, 0.298f);
    return color;
}

const QColor& Palette::inkMuted() {
    static const QColor color = rgb(0.451f, 0.482f, 0.541f);
    return color;
}

const QColor& Palette::neutral() {
    static const QColor color = rgb(0.447f, 0.447f, 0.447f);
    return color;
}

const QColor& Palette::accent() {
    static const QColor color = rgb(0.435f, 0.392f, 0.898f);
    return color;
}

const QColor& Palette::onAccent() {
    static const QColor color(Qt::white);
    return color;
}

const QColor& Palette::success() {
    static const QColor color = rgb(0.078f, 0.498f, 0.318f);
    return color;
}

const QColor& Palette::warning() {
    static const QColor color = rgb(0.890f, 0.522f, 0.075f);
    return color;
}

const QColor& Palette::danger() {
    static const QColor color = rgb(0.812f, 0.224f, 0.220f);
    return color;
}

}  // namespace kestro
