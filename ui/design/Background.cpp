#include "ui/design/Background.h"

#include "ui/design/Palette.h"

#include <QPalette>
#include <QWidget>

namespace kestro {

void fillBackground(QWidget& widget, const QColor& color) {
    QPalette colors = widget.palette();
    colors.setColor(QPalette::Window, color);
    widget.setPalette(colors);
    widget.setAutoFillBackground(true);
}

void fillWithCanvas(QWidget& widget) {
    fillBackground(widget, Palette::canvas());
}

}  // namespace kestro
