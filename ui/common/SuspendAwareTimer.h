#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

namespace kestro {

// A single-shot timer whose wait goes on while the computer sleeps. Qt's
// timers run on the monotonic clock, which stops during a suspend; this one
// also notes its deadline on the boot clock (BootClock), and when the
// application becomes active again a timer whose deadline has passed there
// fires at once.
class SuspendAwareTimer : public QObject {
    Q_OBJECT

public:
    // The clock the deadline is read on: the boot clock unless a test gives another.
    using Clock = std::function<std::chrono::nanoseconds()>;

    explicit SuspendAwareTimer(QObject* parent = nullptr, Clock clock = {});

    std::chrono::milliseconds interval() const { return interval_; }
    void setInterval(std::chrono::milliseconds interval) { interval_ = interval; }

    // Starts the wait afresh; a running wait is dropped without firing.
    void start();
    // Drops the running wait without firing.
    void stop();
    bool isActive() const { return timer_.isActive(); }

    // Fires now when the running wait's deadline has passed on the clock.
    // Called each time the application becomes active.
    void catchUp();

    // Calls action once after the wait, unless context is gone by then.
    static void singleShot(std::chrono::milliseconds wait, QObject* context, std::function<void()> action);

Q_SIGNALS:
    void timeout();

private:
    void fire();

    QTimer timer_;
    Clock clock_;
    std::chrono::milliseconds interval_{0};
    std::chrono::nanoseconds deadline_{0};
};

}  // namespace kestro
