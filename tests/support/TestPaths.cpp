#include "tests/support/TestPaths.h"

namespace kestro::test {

QString systemPython() {
    return QStringLiteral("/usr/bin/python3");
}

QString supportFile(const QString& name) {
    return QStringLiteral(KESTRO_TEST_SUPPORT_DIR "/") + name;
}

}  // namespace kestro::test
