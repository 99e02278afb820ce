#include "engine/python/PythonLockFunctions.h"

#include <dlfcn.h>

namespace kestro {

namespace {

template <typename Function>
Function lookUp(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

}  // namespace

const PythonLockFunctions& PythonLockFunctions::get() {
    // PyGILState_STATE is a C enum of int size, PyThreadState* a pointer:
    // the declarations above match the interpreter's ABI.
    static const PythonLockFunctions functions{
        lookUp<int (*)()>("Py_IsInitialized"),
        lookUp<int (*)()>("PyGILState_Ensure"),
        lookUp<void (*)(int)>("PyGILState_Release"),
        lookUp<void* (*)()>("PyEval_SaveThread"),
    };
    return functions;
}

}  // namespace kestro
