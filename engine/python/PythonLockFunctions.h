#pragma once

namespace kestro {

// The interpreter's lock functions, looked up by name among the images
// already loaded into the process, each once on first use. A function that
// is not found stays null and every step that would call it is skipped.
struct PythonLockFunctions {
    int (*isInitialized)() = nullptr;
    int (*gilStateEnsure)() = nullptr;  // returns a PyGILState_STATE
    void (*gilStateRelease)(int state) = nullptr;
    void* (*saveThread)() = nullptr;  // returns a PyThreadState*

    static const PythonLockFunctions& get();
};

}  // namespace kestro
