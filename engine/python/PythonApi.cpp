#include "engine/python/PythonApi.h"

#include "engine/python/PythonError.h"

#include <Python.h>

#include <memory>

namespace kestro::py {

namespace {

PythonObject checked(PyObject* result, const QString& fallback) {
    if (result == nullptr) {
        throw PythonError::fetchPending(fallback);
    }
    return PythonObject::stolen(result);
}

std::optional<PythonObject> optionalResult(PyObject* result) {
    if (result == nullptr) {
        PyErr_Clear();
        return std::nullopt;
    }
    return PythonObject::stolen(result);
}

constexpr const char* kCapsuleName = "kestro.NativeFunction";

void destroyCapsule(PyObject* capsule) {
    delete static_cast<NativeFunction*>(PyCapsule_GetPointer(capsule, kCapsuleName));
}

PyObject* trampoline(PyObject* capsule, PyObject* args) {
    auto* function = static_cast<NativeFunction*>(PyCapsule_GetPointer(capsule, kCapsuleName));
    if (function == nullptr) {
        return nullptr;
    }
    QList<PythonObject> arguments;
    const Py_ssize_t count = args != nullptr ? PyTuple_Size(args) : 0;
    arguments.reserve(count);
    for (Py_ssize_t i = 0; i < count; ++i) {
        arguments.append(PythonObject::borrowed(PyTuple_GetItem(args, i)));
    }
    try {
        PythonObject result = (*function)(arguments);
        PyObject* raw = result ? result.get() : Py_None;
        Py_INCREF(raw);
        return raw;
    } catch (const std::exception& error) {
        PyErr_SetString(PyExc_Exception, error.what());
    } catch (...) {
        PyErr_SetString(PyExc_Exception, "native callable failed");
    }
    return nullptr;
}

PyMethodDef trampolineDefinition{"kestro_native", trampoline, METH_VARARGS, nullptr};

}  // namespace

PythonObject importModule(const char* name) {
    return checked(PyImport_ImportModule(name),
                   QStringLiteral("could not import module %1").arg(QString::fromUtf8(name)));
}

PythonObject attribute(const PythonObject& object, const char* name) {
    return checked(PyObject_GetAttrString(object.get(), name),
                   QStringLiteral("missing attribute %1").arg(QString::fromUtf8(name)));
}

std::optional<PythonObject> item(const PythonObject& mapping, const char* key) {
    if (!mapping) {
        return std::nullopt;
    }
    const PythonObject keyObject = PythonObject::stolen(PyUnicode_FromString(key));
    return item(mapping, keyObject);
}

std::optional<PythonObject> item(const PythonObject& mapping, const PythonObject& key) {
    if (!mapping || !key) {
        PyErr_Clear();
        return std::nullopt;
    }
    return optionalResult(PyObject_GetItem(mapping.get(), key.get()));
}

void setItem(const PythonObject& dictionary, const char* key, const PythonObject& value) {
    const PythonObject keyObject = PythonObject::stolen(PyUnicode_FromString(key));
    PyObject_SetItem(dictionary.get(), keyObject.get(), value ? value.get() : Py_None);
}

PythonObject call(const PythonObject& callable, std::initializer_list<Argument> arguments) {
    QList<PythonObject> positional;
    PythonObject keywords;
    for (const Argument& argument : arguments) {
        if (argument.label == nullptr || argument.label[0] == '\0') {
            positional.append(argument.value);
            continue;
        }
        if (!keywords) {
            keywords = newDictionary();
        }
        setItem(keywords, argument.label, argument.value);
    }
    const PythonObject tuple = PythonObject::stolen(PyTuple_New(positional.size()));
    for (qsizetype i = 0; i < positional.size(); ++i) {
        PyObject* element = positional[i] ? positional[i].get() : Py_None;
        Py_INCREF(element);
        PyTuple_SetItem(tuple.get(), i, element);  // steals the new reference
    }
    return checked(PyObject_Call(callable.get(), tuple.get(), keywords.get()), QStringLiteral("call failed"));
}

PythonObject none() {
    return PythonObject::borrowed(Py_None);
}

PythonObject toPython(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return checked(PyUnicode_DecodeUTF8(utf8.constData(), utf8.size(), nullptr),
                   QStringLiteral("could not convert text"));
}

PythonObject toPython(bool value) {
    return PythonObject::stolen(PyBool_FromLong(value ? 1 : 0));
}

PythonObject fromInteger(std::int64_t value) {
    return checked(PyLong_FromLongLong(value), QStringLiteral("could not convert an integer"));
}

PythonObject newDictionary() {
    return checked(PyDict_New(), QStringLiteral("could not make a dictionary"));
}

PythonObject newList(const QList<PythonObject>& elements) {
    PythonObject list = checked(PyList_New(0), QStringLiteral("could not make a list"));
    for (const PythonObject& element : elements) {
        PyList_Append(list.get(), element ? element.get() : Py_None);
    }
    return list;
}

std::optional<QString> asText(const PythonObject& object) {
    if (!object || !PyUnicode_Check(object.get())) {
        return std::nullopt;
    }
    Py_ssize_t size = 0;
    const char* utf8 = PyUnicode_AsUTF8AndSize(object.get(), &size);
    if (utf8 == nullptr) {
        PyErr_Clear();
        return std::nullopt;
    }
    return QString::fromUtf8(utf8, size);
}

std::optional<std::int64_t> asInteger(const PythonObject& object) {
    if (!object) {
        return std::nullopt;
    }
    const long long value = PyLong_AsLongLong(object.get());
    if (value == -1 && PyErr_Occurred() != nullptr) {
        PyErr_Clear();
        return std::nullopt;
    }
    return static_cast<std::int64_t>(value);
}

std::optional<double> asFloat(const PythonObject& object) {
    if (!object) {
        return std::nullopt;
    }
    const double value = PyFloat_AsDouble(object.get());
    if (value == -1.0 && PyErr_Occurred() != nullptr) {
        PyErr_Clear();
        return std::nullopt;
    }
    return value;
}

std::optional<QString> textAt(const PythonObject& mapping, const char* key) {
    const std::optional<PythonObject> value = item(mapping, key);
    return value ? asText(*value) : std::nullopt;
}

std::optional<std::int64_t> integerAt(const PythonObject& mapping, const char* key) {
    const std::optional<PythonObject> value = item(mapping, key);
    return value ? asInteger(*value) : std::nullopt;
}

std::optional<double> floatAt(const PythonObject& mapping, const char* key) {
    const std::optional<PythonObject> value = item(mapping, key);
    return value ? asFloat(*value) : std::nullopt;
}

QString str(const PythonObject& object) {
    const std::optional<PythonObject> text = optionalResult(PyObject_Str(object ? object.get() : Py_None));
    return text ? asText(*text).value_or(QString()) : QString();
}

std::optional<QList<PythonObject>> elements(const PythonObject& object) {
    if (!object) {
        return std::nullopt;
    }
    const std::optional<PythonObject> iterator = optionalResult(PyObject_GetIter(object.get()));
    if (!iterator) {
        return std::nullopt;
    }
    QList<PythonObject> result;
    while (PyObject* next = PyIter_Next(iterator->get())) {
        result.append(PythonObject::stolen(next));
    }
    PyErr_Clear();
    return result;
}

std::optional<QList<PythonObject>> mappingKeys(const PythonObject& object) {
    if (!object || !PyMapping_Check(object.get())) {
        return std::nullopt;
    }
    const std::optional<PythonObject> keys = optionalResult(PyMapping_Keys(object.get()));
    return keys ? elements(*keys) : std::nullopt;
}

PythonObject nativeCallable(NativeFunction function) {
    auto owned = std::make_unique<NativeFunction>(std::move(function));
    PythonObject capsule = checked(PyCapsule_New(owned.get(), kCapsuleName, destroyCapsule),
                                   QStringLiteral("could not wrap a native function"));
    static_cast<void>(owned.release());  // the capsule owns it now
    return checked(PyCFunction_NewEx(&trampolineDefinition, capsule.get(), nullptr),
                   QStringLiteral("could not make a native callable"));
}

}  // namespace kestro::py
