#include "store/NetworkMonitor.h"

#include <gtest/gtest.h>

#include "platform/NetworkPathMonitor.h"
#include "platform/SerialQueue.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>
#include <future>
#include <thread>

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
    int expensive = 0;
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
    QObject::connect(&monitor, &NetworkMonitor::isExpensiveChanged, count(&Observed::expensive));
    QObject::connect(&monitor, &NetworkMonitor::isWiFiChanged, count(&Observed::wifi));
}

}  // namespace

TEST(NetworkMonitor, StartsOnlineUntilTheFirstPathArrives) {
    // The system's monitor: its first path is at best queued for the main
    // thread while the constructor returns.
    NetworkMonitor monitor;
    EXPECT_TRUE(monitor.isOnline());
    EXPECT_FALSE(monitor.isExpensive());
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
        {{true, false, true}, {0, 0, 0}},   // the initial values again
        {{false, false, true}, {1, 0, 0}},  // offline
        {{false, false, true}, {1, 0, 0}},  // the same path again
        {{false, true, false}, {1, 1, 1}},
        {{true, true, false}, {2, 1, 1}},   // back online
    };
    for (const auto& [path, notifications] : steps) {
        paths.deliver(path);
        // The handler has posted its job; run it.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(monitor.isOnline(), path.isSatisfied);
        EXPECT_EQ(monitor.isExpensive(), path.isExpensive);
        EXPECT_EQ(monitor.isWiFi(), path.usesWiFi);
        EXPECT_EQ(observed, notifications) << "online " << observed.online << ", expensive "
                                           << observed.expensive << ", wifi " << observed.wifi;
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
    auto source = std::make_unique<ScriptedPathSource>();
    ScriptedPathSource& paths = *source;
    auto monitor = std::make_unique<NetworkMonitor>(std::move(source));
    paths.deliver({false, true, false});  // posted to the main thread, not yet run
    monitor.reset();
    QCoreApplication::sendPostedEvents();  // runs the job; it finds no monitor
    SUCCEED();
}

TEST(NetworkPathMonitor, DeliversTheSystemsPathOnItsOwnQueue) {
    QNetworkInformation* information = NetworkPathMonitor::loadBackend();
    if (information == nullptr) {
        GTEST_SKIP() << "no network information backend on this machine";
    }
    const NetworkPath expected = NetworkPathMonitor::pathFor(
        information->reachability(), information->transportMedium(), information->isMetered());

    std::promise<std::pair<std::thread::id, NetworkPath>> first;
    std::once_flag once;
    NetworkPathMonitor monitor("com.kestro.test.netmon.real");
    monitor.start([&](const NetworkPath& path) {
        std::call_once(once, [&] { first.set_value({std::this_thread::get_id(), path}); });
    });
    std::future<std::pair<std::thread::id, NetworkPath>> delivered = first.get_future();
    ASSERT_EQ(delivered.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const auto [thread, path] = delivered.get();
    EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_EQ(path, expected);
    monitor.cancel();
}

TEST(NetworkPathMonitor, ReadsQtsReportAsAPath) {
    using R = QNetworkInformation::Reachability;
    using T = QNetworkInformation::TransportMedium;
    const struct {
        R reachability;
        T medium;
        bool metered;
        NetworkPath path;
    } cases[] = {
        {R::Online, T::WiFi, false, {true, false, true}},
        {R::Site, T::Ethernet, false, {true, false, false}},
        {R::Unknown, T::Unknown, false, {true, false, false}},
        {R::Local, T::WiFi, false, {false, false, true}},
        {R::Disconnected, T::Unknown, false, {false, false, false}},
        {R::Online, T::Cellular, false, {true, true, false}},
        {R::Online, T::WiFi, true, {true, true, true}},
    };
    for (const auto& [reachability, medium, metered, path] : cases) {
        EXPECT_EQ(NetworkPathMonitor::pathFor(reachability, medium, metered), path)
            << static_cast<int>(reachability) << ' ' << static_cast<int>(medium) << ' ' << metered;
    }
}
