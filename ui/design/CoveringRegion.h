#pragma once

#include <QRegion>

class QPainterPath;

namespace kestro {

// The pixels that a shape touches at all, its anti-aliased edge included: a
// widget masked by this region still draws the shape's whole edge, and takes
// the mouse only over the shape.
QRegion coveringRegion(const QPainterPath& shape);

}  // namespace kestro
