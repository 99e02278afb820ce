#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

// Each test program links one of three builds of this main, which differ
// only in the application object: QCoreApplication for the platform and
// engine tests (an event loop on the main thread, for sockets, D-Bus
// replies and the interpreter's results), QGuiApplication for the store's
// (images) and QApplication for the widgets'. The last two paint on the
// offscreen platform, so no display is needed.
#if defined(KESTRO_TEST_WIDGETS)
#include <QApplication>
using TestApplication = QApplication;
#elif defined(KESTRO_TEST_GUI)
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

// The home, data, config, cache and runtime folders point into a temporary
// folder before any Qt or Python object exists, so nothing a test runs
// touches the user's own files, library, settings, caches or running Kestro.
// Nothing here starts the interpreter: a program's first test may still see
// a process without one.
int main(int argc, char** argv) {
    QTemporaryDir home;
    kestro::test::pointUserFoldersAt(home.path());
#if defined(KESTRO_TEST_WIDGETS) || defined(KESTRO_TEST_GUI)
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
