#include "tests/support/ShowAndWait.h"

#include <QTest>
#include <QWidget>

namespace kestro::test {

bool showAndWait(QWidget& widget) {
    widget.show();
    return QTest::qWaitForWindowExposed(&widget);
}

bool showAndWait(QWidget& widget, const QSize& size) {
    widget.resize(size);
    return showAndWait(widget);
}

}  // namespace kestro::test
