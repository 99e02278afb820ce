#pragma once

#include "engine/python/PythonObject.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>

// The interpreter operations the engine is built on. Every function here must
// be called with the interpreter lock held. Functions that can fail throw
// PythonError carrying the raised exception; the optional readers never fail
// and clear any error they cause.
namespace kestro::py {

// One argument of a call: an empty label means positional.
struct Argument {
    const char* label;
    PythonObject value;
};

// A native function Python can call with positional arguments. An exception
// it throws is raised in the interpreter as `Exception(what())`.
using NativeFunction = std::function<PythonObject(const QList<PythonObject>& arguments)>;

PythonObject importModule(const char* name);
PythonObject attribute(const PythonObject& object, const char* name);

std::optional<PythonObject> item(const PythonObject& mapping, const char* key);
std::optional<PythonObject> item(const PythonObject& mapping, const PythonObject& key);
void setItem(const PythonObject& dictionary, const char* key, const PythonObject& value);

PythonObject call(const PythonObject& callable, std::initializer_list<Argument> arguments = {});

PythonObject none();
PythonObject toPython(const QString& text);
PythonObject toPython(bool value);
PythonObject fromInteger(std::int64_t value);
PythonObject newDictionary();
PythonObject newList(const QList<PythonObject>& elements);

// A Python str's text; absent for anything else.
std::optional<QString> asText(const PythonObject& object);
// An int (or an object that converts through __index__) within 64 bits.
std::optional<std::int64_t> asInteger(const PythonObject& object);
// A float, an int, or an object with __float__.
std::optional<double> asFloat(const PythonObject& object);
// The same conversions of a mapping's item; absent when the key is missing
// or the mapping cannot be indexed.
std::optional<QString> textAt(const PythonObject& mapping, const char* key);
std::optional<std::int64_t> integerAt(const PythonObject& mapping, const char* key);
std::optional<double> floatAt(const PythonObject& mapping, const char* key);

// str(object); the empty text when that fails.
QString str(const PythonObject& object);

// The elements of an iterable in order; absent when the object cannot be
// iterated. An error in the middle of the iteration ends the list there.
std::optional<QList<PythonObject>> elements(const PythonObject& object);
// The keys of a mapping in its own order; absent for anything else.
std::optional<QList<PythonObject>> mappingKeys(const PythonObject& object);

PythonObject nativeCallable(NativeFunction function);

}  // namespace kestro::py
