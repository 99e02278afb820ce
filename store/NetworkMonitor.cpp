#include "store/NetworkMonitor.h"

#include "platform/network/NetworkPathMonitor.h"

#include <QCoreApplication>
#include <QPointer>

namespace kestro {

namespace {

void assign(NetworkMonitor* owner, bool& field, bool value, void (NetworkMonitor::*changed)()) {
    if (field == value) {
        return;
    }
    field = value;
    Q_EMIT(owner->*changed)();
}

}  // namespace

NetworkMonitor::NetworkMonitor(QObject* parent)
    : NetworkMonitor(std::make_unique<NetworkPathMonitor>(), parent) {
}

NetworkMonitor::NetworkMonitor(std::unique_ptr<NetworkPathSource> monitor, QObject* parent)
    : QObject(parent), monitor_(std::move(monitor)) {
    // The handler runs on the monitor's thread. It holds this object weakly
    // and only ever reads the pointer on the main thread, in the job it posts.
    const QPointer<NetworkMonitor> weak(this);
    monitor_->start([weak](const NetworkPath& path) {
        QCoreApplication* application = QCoreApplication::instance();
        if (application == nullptr) {
            return;
        }
        QMetaObject::invokeMethod(
            application,
            [weak, path] {
                if (NetworkMonitor* alive = weak.data()) {
                    alive->apply(path);
                }
            },
            Qt::QueuedConnection);
    });
}

NetworkMonitor::~NetworkMonitor() {
    monitor_->cancel();
}

void NetworkMonitor::apply(const NetworkPath& path) {
    assign(this, isOnline_, path.isOnline, &NetworkMonitor::isOnlineChanged);
    assign(this, isMetered_, path.isMetered, &NetworkMonitor::isMeteredChanged);
    assign(this, isWiFi_, path.usesWiFi, &NetworkMonitor::isWiFiChanged);
}

}  // namespace kestro
