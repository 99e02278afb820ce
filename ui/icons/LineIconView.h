#pragma once

#include "ui/icons/LineIcon.h"

#include <QWidget>

namespace kestro {

// A LineIcon placed among widgets. It draws in its foreground colour
// (QPalette::WindowText unless setColor says otherwise) and fills whatever
// size its caller gives it; mouse events pass through to the widget below.
class LineIconView : public QWidget {
    Q_OBJECT

public:
    explicit LineIconView(LineIcon icon, QWidget* parent = nullptr);
    // Fixed to a frame and drawn in color, as most screens place icons.
    LineIconView(LineIcon icon, const QSize& frame, const QColor& color, QWidget* parent = nullptr);

    const LineIcon& icon() const { return icon_; }
    void setIcon(LineIcon icon);

    QColor color() const;
    void setColor(const QColor& color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LineIcon icon_;
};

}  // namespace kestro
