#pragma once

#include "store/CompletionNotifier.h"
#include "store/DownloadStorage.h"
#include "store/Store.h"
#include "tests/support/FakeDownloadEngine.h"

#include <QDBusConnection>
#include <QString>
#include <QTemporaryDir>

namespace kestro::test {

// A store on services of its own, for a test or a benchmark: the storage
// (cookie folder, library and search index) in a temporary folder,
// completion notices on the given bus (by default on none), and a quiet
// desktop that is active while `applicationActive` says so and counts its
// beeps and tactile signals instead of making them. A fixture derives from
// it (after ::testing::Test) to name the parts as its own.
class StoreRig {
public:
    explicit StoreRig(DownloadEngine& engine,
                      const QDBusConnection& bus = QDBusConnection(QStringLiteral("nowhere")));

    // These services, for another store on the same folder (a restart), on
    // the rig's engine or on another one.
    Store::Services services();
    Store::Services services(DownloadEngine& engine);

    QTemporaryDir folder;
    bool applicationActive = true;
    int beeps = 0;
    int levelChangeSignals = 0;
    DownloadStorage storage;
    CompletionNotifier notifier;
    Store store;
};

namespace detail {

// The fake engine, made before the rig that runs on it.
struct FakeEngineHolder {
    FakeDownloadEngine engine;
};

}  // namespace detail

// The store rig on a fake engine of its own, `engine`, for the tests that
// decide what the engine answers and when.
class FakeEngineStoreRig : public detail::FakeEngineHolder, public StoreRig {
public:
    FakeEngineStoreRig() : StoreRig(engine) {}
};

}  // namespace kestro::test
