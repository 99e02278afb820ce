#include "engine/python/PythonObject.h"

#include <Python.h>

#include <utility>

namespace kestro {

PythonObject PythonObject::borrowed(PyObject* object) {
    Py_XINCREF(object);
    return PythonObject(object);
}

PythonObject PythonObject::stolen(PyObject* object) {
    return PythonObject(object);
}

PythonObject::PythonObject(const PythonObject& other) : object_(other.object_) {
    Py_XINCREF(object_);
}

PythonObject::PythonObject(PythonObject&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {
}

PythonObject& PythonObject::operator=(PythonObject other) noexcept {
    std::swap(object_, other.object_);
    return *this;
}

PythonObject::~PythonObject() {
    if (object_ == nullptr) {
        return;
    }
    if (PyGILState_Check()) {
        Py_DECREF(object_);
        return;
    }
    const PyGILState_STATE state = PyGILState_Ensure();
    Py_DECREF(object_);
    PyGILState_Release(state);
}

}  // namespace kestro
