#include "platform/network/NetworkPathMonitor.h"

#include "platform/core/PlatformLog.h"

namespace kestro {

using Feature = QNetworkInformation::Feature;
using Reachability = QNetworkInformation::Reachability;
using TransportMedium = QNetworkInformation::TransportMedium;

NetworkPathMonitor::NetworkPathMonitor(std::string queueLabel) : queue_(std::move(queueLabel)) {
}

NetworkPathMonitor::~NetworkPathMonitor() {
    cancel();
}

QNetworkInformation* NetworkPathMonitor::loadBackend() {
    if (QNetworkInformation* loaded = QNetworkInformation::instance()) {
        return loaded;
    }
    // NetworkManager's backend knows all three but needs the system bus;
    // glib's knows reachability only and works everywhere.
    if (!QNetworkInformation::loadBackendByFeatures(Feature::Reachability | Feature::TransportMedium |
                                                    Feature::Metered)) {
        QNetworkInformation::loadBackendByFeatures(Feature::Reachability);
    }
    return QNetworkInformation::instance();
}

NetworkPath NetworkPathMonitor::pathFor(Reachability reachability, TransportMedium medium, bool metered) {
    // A backend that cannot tell leaves the application online, as it starts.
    const bool satisfied = reachability != Reachability::Disconnected && reachability != Reachability::Local;
    return NetworkPath{satisfied, metered || medium == TransportMedium::Cellular,
                       medium == TransportMedium::WiFi};
}

void NetworkPathMonitor::start(Handler handler) {
    QNetworkInformation* information = loadBackend();
    if (information == nullptr) {
        qCInfo(lcPlatform, "[kestro] no network information backend; reachability is not watched");
        return;
    }
    queue_.async([this, handler = std::move(handler)]() mutable { handler_ = std::move(handler); });

    receiver_ = std::make_unique<QObject>();
    QObject::connect(information, &QNetworkInformation::reachabilityChanged, receiver_.get(),
                     [this](Reachability reachability) {
                         update([reachability](Report& report) { report.reachability = reachability; });
                     });
    QObject::connect(
        information, &QNetworkInformation::transportMediumChanged, receiver_.get(),
        [this](TransportMedium medium) { update([medium](Report& report) { report.medium = medium; }); });
    QObject::connect(
        information, &QNetworkInformation::isMeteredChanged, receiver_.get(),
        [this](bool metered) { update([metered](Report& report) { report.metered = metered; }); });

    // The first path is the one in place now.
    const Report now{information->reachability(), information->transportMedium(), information->isMetered()};
    update([now](Report& report) { report = now; });
}

void NetworkPathMonitor::cancel() {
    receiver_.reset();
    if (queue_.isCurrent()) {
        handler_ = nullptr;
    } else {
        queue_.sync([this] { handler_ = nullptr; });
    }
}

void NetworkPathMonitor::update(const std::function<void(Report&)>& change) {
    queue_.async([this, change] {
        if (!handler_) {
            return;
        }
        change(report_);
        const NetworkPath path = pathFor(report_.reachability, report_.medium, report_.metered);
        if (delivered_ == path) {
            return;
        }
        delivered_ = path;
        handler_(path);
    });
}

}  // namespace kestro
