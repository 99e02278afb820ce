#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTemporaryDir>

// Store tests run with an event loop on the main thread and, for images, the
// offscreen platform (no display needed). The home and XDG folders point
// into a temporary folder, so nothing touches the user's own Documents,
// library or settings.
int main(int argc, char** argv) {
    QTemporaryDir home;
    kestro::test::pointUserFoldersAt(home.path());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
