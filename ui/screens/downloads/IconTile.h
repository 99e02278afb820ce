#pragma once

#include "ui/icons/LineIcon.h"

#include <QColor>
#include <QWidget>

namespace kestro {

// A square tile with a line icon at its centre: the tile filled
// surfaceSunken with rounded corners, the icon in its own frame and colour.
class IconTile : public QWidget {
    Q_OBJECT

public:
    IconTile(int side, qreal cornerRadius, LineIcon icon, int iconSide, const QColor& iconColor,
             QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal cornerRadius_;
    LineIcon icon_;
    int iconSide_;
    QColor iconColor_;
};

}  // namespace kestro
