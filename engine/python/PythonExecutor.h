#pragma once

#include "platform/core/SerialQueue.h"

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/python/GilGuard.h"

namespace kestro {

// Runs Python work on a serial queue. There are two, shared for the life of
// the process: `primary` runs the engine's bootstrap and every download,
// `probe` runs page probes. Every job holds the interpreter lock while it runs.
class PythonExecutor final {
public:
    static PythonExecutor& primary();
    static PythonExecutor& probe();

    SerialQueue& queue() { return queue_; }

    // Queues the work to run inside withGIL and returns at once.
    void submit(std::function<void()> work);

    // Runs the body on the calling thread, holding the interpreter lock
    // around it once the interpreter exists.
    static void withGIL(const std::function<void()>& body) {
        GilGuard guard;
        body();
    }

    // The same for a body that may fail: its result is returned, its
    // exception reaches the caller after the lock has been given back.
    template <typename Body>
    static std::invoke_result_t<Body> withGILThrowing(Body&& body) {
        GilGuard guard;
        return std::forward<Body>(body)();
    }

private:
    explicit PythonExecutor(const char* label) : queue_(label) {}

    SerialQueue queue_;
};

}  // namespace kestro
