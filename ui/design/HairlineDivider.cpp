#include "ui/design/HairlineDivider.h"

#include "ui/design/Palette.h"

#include <QPainter>

namespace kestro {

HairlineDivider::HairlineDivider(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(1);
}

QSize HairlineDivider::sizeHint() const {
    return {0, 1};
}

void HairlineDivider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Palette::hairline());
}

}  // namespace kestro
