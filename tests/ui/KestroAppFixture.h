#pragma once

#include "store/CompletionNotifier.h"
#include "store/DownloadStorage.h"
#include "store/LibrarySchema.h"
#include "store/MacAppStore.h"
#include "tests/ui/ScriptedEngine.h"
#include "ui/KestroMacApp.h"
#include "ui/MacMainWindow.h"
#include "ui/RootWindow.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <memory>

namespace kestro::test {

// Kestro's application as a user meets it, on a scripted engine: the real
// store, windows and commands, the library and cookie folder in a temporary
// folder, completion notices sent to no bus.
class KestroAppFixture : public ::testing::Test {
protected:
    KestroAppFixture()
        : storage(folder.path()),
          notifier(QDBusConnection(QStringLiteral("nowhere"))),
          app(configuration()) {}

    ~KestroAppFixture() override {
        // A start-up still on its way resumes on the store: let it land
        // before the store goes.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }

    MacAppStore& store() { return app.store(); }
    MacMainWindow& window() { return app.mainWindow(); }
    RootWindow& root() { return app.mainWindow().root(); }

    // Shows the main window and waits until it has the focus and the
    // engine has started (or failed to).
    void showWindow() {
        app.showMainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return store().engineReady() || store().showEngineError(); }));
    }

    KestroMacApp::Configuration configuration() {
        return {.services = {&engine, &storage, &notifier, {}},
                .libraryFile = LibrarySchema::storeFileIn(folder.path()),
                .updateFeed = {}};
    }

    QTemporaryDir folder;
    ScriptedEngine engine;
    DownloadStorage storage;
    CompletionNotifier notifier;
    KestroMacApp app;
};

}  // namespace kestro::test
