#pragma once

#include "engine/YtDlpService.h"
#include "engine/python/PythonObject.h"

#include <Python.h>

#include <stdexcept>

namespace kestro::test {

// Starts the engine's interpreter once for the test program.
inline void ensureEngine() {
    YtDlpService::shared().ensureBootstrapped();
}

// Evaluates a Python expression; call with the interpreter lock held.
inline PythonObject evaluate(const char* expression) {
    PyObject* globals = PyDict_New();
    PyDict_SetItemString(globals, "__builtins__", PyEval_GetBuiltins());
    PyObject* result = PyRun_String(expression, Py_eval_input, globals, globals);
    Py_DECREF(globals);
    if (result == nullptr) {
        PyErr_Print();
        throw std::runtime_error(std::string("could not evaluate ") + expression);
    }
    return PythonObject::stolen(result);
}

}  // namespace kestro::test
