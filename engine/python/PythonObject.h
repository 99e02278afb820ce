#pragma once

// Python.h stays out of headers; this matches its own declaration.
typedef struct _object PyObject;  // NOLINT(bugprone-reserved-identifier): Python's own name

namespace kestro {

// An owned strong reference to a Python object. Copies share the object (one
// more reference each); the reference is dropped when a handle goes, with
// the interpreter lock taken for it if the dropping thread does not hold it.
class PythonObject {
public:
    PythonObject() = default;

    // Takes a new reference of its own to an object the caller only borrows.
    static PythonObject borrowed(PyObject* object);
    // Takes over a new reference the caller owns (a C API call's result).
    static PythonObject stolen(PyObject* object);

    PythonObject(const PythonObject& other);
    PythonObject(PythonObject&& other) noexcept;
    PythonObject& operator=(PythonObject other) noexcept;
    ~PythonObject();

    PyObject* get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    explicit PythonObject(PyObject* object) : object_(object) {}

    PyObject* object_ = nullptr;
};

}  // namespace kestro
