#include "engine/python/PythonError.h"

#include "engine/python/PythonApi.h"

#include <Python.h>

namespace kestro {

PythonError::PythonError(QString message) : PythonError(std::move(message), {}, {}) {
}

PythonError::PythonError(QString text, PythonObject value, PythonObject traceback)
    : text_(std::move(text)),
      utf8_(text_.toUtf8()),
      value_(std::move(value)),
      traceback_(std::move(traceback)) {
}

PythonError PythonError::fetchPending(const QString& fallback) {
    if (PyErr_Occurred() == nullptr) {
        return PythonError(fallback);
    }
    PyObject* type = nullptr;
    PyObject* value = nullptr;
    PyObject* traceback = nullptr;
    PyErr_Fetch(&type, &value, &traceback);
    PyErr_NormalizeException(&type, &value, &traceback);
    PythonObject ownedType = PythonObject::stolen(type);
    PythonObject ownedValue = PythonObject::stolen(value);
    PythonObject ownedTraceback = PythonObject::stolen(traceback);

    // Without a value the type stands for the exception.
    PythonObject carried = ownedValue ? ownedValue : ownedType;
    QString text = py::asText(carried).value_or(py::str(carried));
    return PythonError(std::move(text), std::move(carried), std::move(ownedTraceback));
}

}  // namespace kestro
