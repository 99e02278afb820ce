#include "tests/support/StoreRig.h"

namespace kestro::test {

StoreRig::StoreRig(DownloadEngine& engine, const QDBusConnection& bus)
    : storage(folder.path()), notifier(bus), store(services(engine)) {
}

Store::Services StoreRig::services() {
    return services(store.engine());
}

Store::Services StoreRig::services(DownloadEngine& engine) {
    return Store::Services{
        .engine = &engine,
        .storage = &storage,
        .notifier = &notifier,
        .feedback = DesktopFeedback{
            .isApplicationActive = [this] { return applicationActive; },
            .beep = [this] { ++beeps; },
            .signalLevelChange = [this] { ++levelChangeSignals; },
        },
    };
}

}  // namespace kestro::test
