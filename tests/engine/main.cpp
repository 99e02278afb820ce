#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

// Engine tests need an event loop on the main thread: results of the Python
// queues come back to it. The home and XDG folders point into a temporary
// folder, so yt-dlp's cache and anything else the interpreter writes stay out
// of the user's own folders.
int main(int argc, char** argv) {
    QTemporaryDir home;
    kestro::test::pointUserFoldersAt(home.path());
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
