#pragma once

#include "platform/core/SerialQueue.h"
#include "platform/network/NetworkPathSource.h"

#include <QNetworkInformation>
#include <QObject>
#include <memory>
#include <optional>
#include <string>

namespace kestro {

// Network paths from QNetworkInformation, computed and delivered on a serial
// queue of the monitor's own. Create, start and cancel on the main thread,
// where Qt reports its network changes. Without a reachability backend it
// delivers nothing.
class NetworkPathMonitor final : public NetworkPathSource {
public:
    explicit NetworkPathMonitor(std::string queueLabel = "com.kestro.netmon");
    ~NetworkPathMonitor() override;

    NetworkPathMonitor(const NetworkPathMonitor&) = delete;
    NetworkPathMonitor& operator=(const NetworkPathMonitor&) = delete;

    void start(Handler handler) override;
    void cancel() override;

    // Loads Qt's network information backend unless one is loaded: one that
    // also knows the transport and metering when the system offers it, else
    // any that knows reachability. Null when there is none.
    static QNetworkInformation* loadBackend();

    // The path that Qt's report amounts to.
    static NetworkPath pathFor(QNetworkInformation::Reachability reachability,
                               QNetworkInformation::TransportMedium medium, bool metered);

private:
    // Qt's last report, kept and read on the queue only.
    struct Report {
        QNetworkInformation::Reachability reachability = QNetworkInformation::Reachability::Unknown;
        QNetworkInformation::TransportMedium medium = QNetworkInformation::TransportMedium::Unknown;
        bool metered = false;
    };

    // On the queue: updates the report and delivers the path when it is new.
    void update(const std::function<void(Report&)>& change);

    // Receives Qt's signals on the main thread; gone once cancelled.
    std::unique_ptr<QObject> receiver_;
    Handler handler_;
    Report report_;
    std::optional<NetworkPath> delivered_;
    // Last, so that it stops before the fields its jobs use go away.
    SerialQueue queue_;
};

}  // namespace kestro
