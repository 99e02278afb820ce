#include "tests/support/TestPaths.h"

namespace kestro::test {

QString systemPython() {
    return QStringLiteral("/usr/bin/python3");
}

QString supportFile(const QString& name) {
    return QStringLiteral(KESTRO_TEST_SUPPORT_DIR "/") + name;
}

void pointUserFoldersAt(const QString& home) {
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toUtf8());
    qputenv("XDG_STATE_HOME", (home + QStringLiteral("/.local/state")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", home.toUtf8());
}

}  // namespace kestro::test
