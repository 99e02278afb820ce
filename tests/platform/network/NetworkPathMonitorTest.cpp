#include "platform/network/NetworkPathMonitor.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

using namespace kestro;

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
