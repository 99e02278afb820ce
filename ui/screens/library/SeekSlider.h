#pragma once

#include <QSlider>

namespace kestro {

// The player's position slider. A press on the groove moves the handle there
// at once, as in every video player (a stock slider only steps a page toward
// the press), and the press goes on as a drag of the handle. Every move by
// the user is reported through sliderMoved.
class SeekSlider : public QSlider {
    Q_OBJECT

public:
    explicit SeekSlider(QWidget* parent = nullptr);

    // The value under a point on the groove, as the handle's centre would take it.
    int valueAt(const QPoint& point) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace kestro
