#include <gtest/gtest.h>

#include <QCoreApplication>

// Engine tests need an event loop on the main thread: results of the Python
// queues come back to it.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
