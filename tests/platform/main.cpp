#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

// Platform tests need an event loop on the main thread (sockets, D-Bus
// replies, network reports). The home, data, config and runtime folders point
// into a temporary folder, so nothing touches the user's own files or a
// running Kestro.
int main(int argc, char** argv) {
    QTemporaryDir home;
    kestro::test::pointUserFoldersAt(home.path());
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
