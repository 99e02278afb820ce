#include "ui/common/SuspendAwareTimer.h"

#include "platform/core/BootClock.h"

#include <QGuiApplication>

namespace kestro {

SuspendAwareTimer::SuspendAwareTimer(QObject* parent, Clock clock)
    : QObject(parent), clock_(clock ? std::move(clock) : Clock(&BootClock::now)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &SuspendAwareTimer::fire);
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    if (state == Qt::ApplicationActive) {
                        catchUp();
                    }
                });
    }
}

void SuspendAwareTimer::start() {
    deadline_ = clock_() + interval_;
    timer_.start(interval_);
}

void SuspendAwareTimer::stop() {
    timer_.stop();
}

void SuspendAwareTimer::catchUp() {
    if (timer_.isActive() && clock_() >= deadline_) {
        fire();
    }
}

void SuspendAwareTimer::fire() {
    timer_.stop();
    Q_EMIT timeout();
}

void SuspendAwareTimer::singleShot(std::chrono::milliseconds wait, QObject* context,
                                   std::function<void()> action) {
    auto* timer = new SuspendAwareTimer(context);
    timer->setInterval(wait);
    connect(timer, &SuspendAwareTimer::timeout, timer, [timer, action = std::move(action)] {
        timer->deleteLater();
        action();
    });
    timer->start();
}

}  // namespace kestro
