#pragma once

#include "platform/network/NetworkPath.h"

#include <functional>

namespace kestro {

// A source of network path updates that delivers them on a thread of its own.
class NetworkPathSource {
public:
    using Handler = std::function<void(const NetworkPath&)>;

    virtual ~NetworkPathSource() = default;

    // Begins monitoring: `handler` runs on the source's own thread, once per
    // new path. Call once.
    virtual void start(Handler handler) = 0;

    // Stops monitoring. When it returns the handler is not running and never
    // runs again. Call on the thread that called start().
    virtual void cancel() = 0;
};

}  // namespace kestro
