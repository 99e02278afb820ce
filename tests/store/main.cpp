#include <gtest/gtest.h>

#include <QGuiApplication>

// Store tests run with an event loop on the main thread and, for images, the
// offscreen platform (no display needed).
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
