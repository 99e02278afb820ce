#include "platform/core/BootClock.h"

#include <ctime>

namespace kestro {

std::chrono::nanoseconds BootClock::now() {
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
        // Kernels older than 2.6.39 lack it; the monotonic clock is the next best.
        return std::chrono::steady_clock::now().time_since_epoch();
    }
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

}  // namespace kestro
