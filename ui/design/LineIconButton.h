#pragma once

#include "ui/icons/LineIcon.h"

#include <QAbstractButton>
#include <QColor>

namespace kestro {

// A button without decoration that shows one line icon, in its frame,
// centred in a box of its own (the box is the button's size and what takes
// the clicks).
class LineIconButton : public QAbstractButton {
    Q_OBJECT

public:
    LineIconButton(LineIcon icon, const QSize& iconFrame, const QColor& color, const QSize& box,
                   QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LineIcon icon_;
    QSize iconFrame_;
    QColor color_;
    QSize box_;
};

}  // namespace kestro
