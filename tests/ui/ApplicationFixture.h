#pragma once

#include "store/CompletionNotifier.h"
#include "store/DownloadStorage.h"
#include "store/LibrarySchema.h"
#include "store/Store.h"
#include "tests/support/FakeDownloadEngine.h"
#include "ui/app/Application.h"
#include "ui/window/MainView.h"
#include "ui/window/MainWindow.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <memory>

namespace kestro::test {

// Kestro's application as a user meets it, on the fake engine: the real
// store, windows and commands, the library and cookie folder in a temporary
// folder, completion notices sent to no bus.
class ApplicationFixture : public ::testing::Test {
protected:
    ApplicationFixture()
        : storage(folder.path()),
          notifier(QDBusConnection(QStringLiteral("nowhere"))),
          app(configuration()) {}

    ~ApplicationFixture() override {
        // A start-up still on its way resumes on the store: let it land
        // before the store goes.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }

    Store& store() { return app.store(); }
    MainWindow& window() { return app.mainWindow(); }
    MainView& view() { return app.mainWindow().view(); }

    // Shows the main window and waits until it has the focus and the
    // engine has started (or failed to).
    void showWindow() {
        app.showMainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return store().engineReady() || store().showEngineError(); }));
    }

    Application::Configuration configuration() {
        return {.services = {&engine, &storage, &notifier, {}},
                .libraryFile = LibrarySchema::storeFileIn(folder.path()),
                .updateFeed = {}};
    }

    QTemporaryDir folder;
    FakeDownloadEngine engine;
    DownloadStorage storage;
    CompletionNotifier notifier;
    Application app;
};

}  // namespace kestro::test
