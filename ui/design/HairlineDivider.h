#pragma once

#include <QWidget>

namespace kestro {

// A rule 1 high across all the width it is given, in the hairline colour.
class HairlineDivider : public QWidget {
    Q_OBJECT

public:
    explicit HairlineDivider(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kestro
