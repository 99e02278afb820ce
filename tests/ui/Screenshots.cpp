#include "tests/ui/Screenshots.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace kestro::test {

QString keepScreenshot(const QImage& image, const QString& name) {
    const QDir folder(QStringLiteral(KESTRO_SCREENSHOT_DIR));
    if (!folder.mkpath(QStringLiteral("."))) {
        return {};
    }
    const QString file = folder.filePath(name + QStringLiteral(".png"));
    return image.save(file, "PNG") ? file : QString();
}

QString keepScreenshot(QWidget& widget, const QString& name) {
    return keepScreenshot(widget.grab().toImage(), name);
}

}  // namespace kestro::test
