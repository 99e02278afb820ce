#pragma once

#include "ui/icons/LineIcon.h"

#include <QColor>
#include <QWidget>

namespace kestro {

// A filled circle with a line icon at its centre.
class IconBadge : public QWidget {
    Q_OBJECT

public:
    IconBadge(int diameter, const QColor& fill, LineIcon icon, const QSize& iconFrame,
              const QColor& iconColor, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
    LineIcon icon_;
    QSize iconFrame_;
    QColor iconColor_;
};

}  // namespace kestro
