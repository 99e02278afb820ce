#pragma once

#include "platform/network/NetworkPath.h"
#include "platform/network/NetworkPathSource.h"

#include <QObject>
#include <memory>

namespace kestro {

// Whether the network is reachable, republished on the main thread from a
// path monitor that reports on its own thread. Starts out online, expensive
// false and Wi-Fi true, and keeps those values until the first path arrives
// (for good when the system offers no reachability information). Every
// setter notifies only on a change.
class NetworkMonitor : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isOnline READ isOnline NOTIFY isOnlineChanged)
    Q_PROPERTY(bool isMetered READ isMetered NOTIFY isMeteredChanged)
    Q_PROPERTY(bool isWiFi READ isWiFi NOTIFY isWiFiChanged)

public:
    // Watches the system's network (QNetworkInformation).
    explicit NetworkMonitor(QObject* parent = nullptr);
    // Watches the given source; it is started here and cancelled on destruction.
    explicit NetworkMonitor(std::unique_ptr<NetworkPathSource> monitor, QObject* parent = nullptr);
    ~NetworkMonitor() override;

    bool isOnline() const { return isOnline_; }
    bool isMetered() const { return isMetered_; }
    bool isWiFi() const { return isWiFi_; }

Q_SIGNALS:
    void isOnlineChanged();
    void isMeteredChanged();
    void isWiFiChanged();

private:
    // On the main thread: stores the path's three values in their order.
    void apply(const NetworkPath& path);

    bool isOnline_ = true;
    bool isMetered_ = false;
    bool isWiFi_ = true;
    std::unique_ptr<NetworkPathSource> monitor_;
};

}  // namespace kestro
