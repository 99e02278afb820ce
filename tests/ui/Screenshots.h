#pragma once

#include <QString>

class QImage;
class QWidget;

namespace kestro::test {

// Keeps a picture for people to look at: saves it as <name>.png in the
// build's screenshots folder (build/screenshots) and returns the file's path,
// empty when it could not be saved.
QString keepScreenshot(const QImage& image, const QString& name);

// The same for what a widget shows now.
QString keepScreenshot(QWidget& widget, const QString& name);

}  // namespace kestro::test
