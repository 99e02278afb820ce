#pragma once

#include <chrono>

namespace kestro {

// The time since the computer started, counting the time it slept
// (CLOCK_BOOTTIME). Qt's timers and std::chrono::steady_clock run on
// CLOCK_MONOTONIC, which stops while the computer is suspended.
class BootClock {
public:
    BootClock() = delete;

    static std::chrono::nanoseconds now();
};

}  // namespace kestro
