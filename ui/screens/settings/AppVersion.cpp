#include "ui/screens/settings/AppVersion.h"

#include <QCoreApplication>

namespace kestro {

QString AppVersion::of(const QString& version) {
    return version.isEmpty() ? kFallback : version;
}

QString AppVersion::current() {
    return of(QCoreApplication::applicationVersion());
}

}  // namespace kestro
