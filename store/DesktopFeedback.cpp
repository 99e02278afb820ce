#include "store/DesktopFeedback.h"

#include <QGuiApplication>

namespace kestro {

DesktopFeedback DesktopFeedback::system() {
    return DesktopFeedback{
        .isApplicationActive = [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; },
        .beep = [] {},
        .signalLevelChange = [] {},
    };
}

}  // namespace kestro
