#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

// Widget tests paint on the offscreen platform: no display needed. The home,
// data, config, cache and runtime folders point into a temporary folder, so
// nothing touches the user's own library, settings or running Kestro.
int main(int argc, char** argv) {
    QTemporaryDir home;
    kestro::test::pointUserFoldersAt(home.path());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
