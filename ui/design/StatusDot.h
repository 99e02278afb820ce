#pragma once

#include <QColor>
#include <QWidget>

namespace kestro {

// A filled circle 8 across in its colour.
class StatusDot : public QWidget {
    Q_OBJECT

public:
    static constexpr int kDiameter = 8;

    explicit StatusDot(QColor color, QWidget* parent = nullptr);

    const QColor& color() const { return color_; }
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};

}  // namespace kestro
