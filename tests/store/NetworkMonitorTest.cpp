#include "store/NetworkMonitor.h"

#include <gtest/gtest.h>

#include "platform/core/SerialQueue.h"
#include "platform/network/NetworkPathSource.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>
#include <optional>

using namespace kestro;

namespace {

// Delivers the paths a test gives it on a queue of its own, as the system's
// monitor does, but exactly when the test says so.
class ScriptedPathSource final : public NetworkPathSource {
public:
    void start(Handler handler) override {
        queue_.sync([&] { handler_ = std::move(handler); });
    }
    void cancel() override {
        queue_.sync([&] { handler_ = nullptr; });
    }

    // Runs the handler on the queue and returns once it has.
    void deliver(const NetworkPath& path) {
        queue_.sync([&] {
            if (handler_) {
                handler_(path);
            }
        });
    }

private:
    Handler handler_;
    SerialQueue queue_{"com.kestro.test.netmon"};
};

struct Observed {
    int online = 0;
    int metered = 0;
    int wifi = 0;
    bool onMainThread = true;

    friend bool operator==(const Observed&, const Observed&) = default;
};

// Counts each flag's notifications and checks where they arrive.
void observe(NetworkMonitor& monitor, Observed& observed) {
    auto count = [&observed](int Observed::*field) {
        return [&observed, field] {
            ++(observed.*field);
            observed.onMainThread = observed.onMainThread && QThread::currentThread() == qApp->thread();
        };
    };
    QObject::connect(&monitor, &NetworkMonitor::isOnlineChanged, count(&Observed::online));
    QObject::connect(&monitor, &NetworkMonitor::isMeteredChanged, count(&Observed::metered));
    QObject::connect(&monitor, &NetworkMonitor::isWiFiChanged, count(&Observed::wifi));
}

}  // namespace

TEST(NetworkMonitor, StartsOnlineUntilTheFirstPathArrives) {
    // The system's monitor: its first path is at best queued for the main
    // thread while the constructor returns.
    NetworkMonitor monitor;
    EXPECT_TRUE(monitor.isOnline());
    EXPECT_FALSE(monitor.isMetered());
    EXPECT_TRUE(monitor.isWiFi());
}

TEST(NetworkMonitor, AppliesEachPathOnTheMainThreadAndNotifiesOnlyChanges) {
    auto source = std::make_unique<ScriptedPathSource>();
    ScriptedPathSource& paths = *source;
    NetworkMonitor monitor(std::move(source));
    Observed observed;
    observe(monitor, observed);

    const struct {
        NetworkPath path;
        Observed notifications;  // cumulative
    } steps[] = {
        {{true, false, true}, {0, 0, 0}},                                     // the initial values again
        {{false, false, true}, {1, 0, 0}},                                    // offline
        {{false, false, true}, {1, 0, 0}},                                    // the same path again
        {{false, true, false}, {1, 1, 1}}, {{true, true, false}, {2, 1, 1}},  // back online
    };
    for (const auto& [path, notifications] : steps) {
        paths.deliver(path);
        // The handler has posted its job; run it.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(monitor.isOnline(), path.isOnline);
        EXPECT_EQ(monitor.isMetered(), path.isMetered);
        EXPECT_EQ(monitor.isWiFi(), path.usesWiFi);
        EXPECT_EQ(observed, notifications)
            << "online " << observed.online << ", metered " << observed.metered << ", wifi " << observed.wifi;
    }
}

TEST(NetworkMonitor, APathFromAnotherThreadLandsOnTheMainThread) {
    auto source = std::make_unique<ScriptedPathSource>();
    ScriptedPathSource& paths = *source;
    NetworkMonitor monitor(std::move(source));
    Observed observed;
    observe(monitor, observed);
    QSignalSpy online(&monitor, &NetworkMonitor::isOnlineChanged);

    std::thread elsewhere([&] { paths.deliver({false, false, true}); });
    elsewhere.join();
    ASSERT_TRUE(online.wait(10000));
    EXPECT_FALSE(monitor.isOnline());
    EXPECT_TRUE(observed.onMainThread);
}

TEST(NetworkMonitor, APathForAMonitorThatIsGoneChangesNothing) {
    // The second monitor is made in the storage of the first, so a job that
    // reached the gone monitor by its address would land on the new one.
    std::optional<NetworkMonitor> monitor;
    auto source = std::make_unique<ScriptedPathSource>();
    ScriptedPathSource& gone = *source;
    monitor.emplace(std::move(source));
    gone.deliver({false, true, false});  // posted to the main thread, not yet run
    monitor.reset();

    source = std::make_unique<ScriptedPathSource>();
    ScriptedPathSource& paths = *source;
    monitor.emplace(std::move(source));
    Observed observed;
    observe(*monitor, observed);
    paths.deliver({true, false, false});  // posted after the gone monitor's job

    // Runs both jobs in their order: the first finds no monitor, the second
    // changes only the Wi-Fi flag of the new one.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(monitor->isOnline());
    EXPECT_FALSE(monitor->isMetered());
    EXPECT_FALSE(monitor->isWiFi());
    EXPECT_EQ(observed, (Observed{0, 0, 1, true}))
        << "online " << observed.online << ", metered " << observed.metered << ", wifi " << observed.wifi;
}
