#pragma once

#include "bench/BenchClock.h"

#include <QObject>
#include <QTimer>

namespace kestro::bench {

// The longest gap between ticks of a 1 ms timer on the main thread: how long
// the event loop was kept from running. A window stutters past 16 ms.
class StallMeter {
public:
    StallMeter() {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const auto now = Clock::now();
            longest_ = std::max(longest_, std::chrono::duration<double, std::milli>(now - last_).count());
            last_ = now;
        });
        last_ = Clock::now();
        timer_.start(1);
    }
    double longestMs() const { return longest_; }

private:
    QTimer timer_;
    Clock::time_point last_;
    double longest_ = 0;
};

}  // namespace kestro::bench
