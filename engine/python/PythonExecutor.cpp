#include "engine/python/PythonExecutor.h"

#include "engine/EngineLog.h"

namespace kestro {

PythonExecutor& PythonExecutor::primary() {
    // Never destroyed: jobs may still be running when the process exits.
    static auto* executor = new PythonExecutor("com.kestro.python.primary");
    return *executor;
}

PythonExecutor& PythonExecutor::probe() {
    static auto* executor = new PythonExecutor("com.kestro.python.probe");
    return *executor;
}

void PythonExecutor::submit(std::function<void()> work) {
    queue_.async([work = std::move(work)] {
        // A job reports its own failures; one that escapes must not end the
        // process or the queue's worker.
        try {
            withGIL(work);
        } catch (const std::exception& error) {
            qCWarning(lcEngine).noquote() << "[kestro] python job failed:" << QString::fromUtf8(error.what());
        }
    });
}

}  // namespace kestro
