#pragma once

#include "platform/core/BundleLayout.h"

namespace kestro {

// The embedded interpreter's one-time start.
class PythonHost {
public:
    // Prepares the interpreter's environment from the bundle and starts it,
    // once per process; later calls return at once and change nothing.
    // Returns true when this call started the interpreter: the calling
    // thread then holds the interpreter lock. Throws PythonError when the
    // interpreter cannot start or its sys module cannot be read.
    static bool bootstrapPython(const BundleLayout& bundle);

    // Sets the interpreter's environment variables from the bundle, as
    // bootstrapPython() does first. Set on the thread that builds the window
    // before the interpreter starts on another, they are already in the
    // environment when bootstrapPython() sets them again: their values are
    // replaced in place, and the environment is never rearranged while
    // other threads read it.
    static void prepareEnvironment(const BundleLayout& bundle);

    static bool isStarted();
};

}  // namespace kestro
