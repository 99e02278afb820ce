#pragma once

#include <QSize>

class QWidget;

namespace kestro::test {

// Shows the widget as a window, at `size` when one is given, and waits
// until the window system has exposed it. Returns whether it was; the
// caller asserts on it.
[[nodiscard]] bool showAndWait(QWidget& widget);
[[nodiscard]] bool showAndWait(QWidget& widget, const QSize& size);

}  // namespace kestro::test
