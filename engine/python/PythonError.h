#pragma once

#include "engine/python/PythonObject.h"

#include <QByteArray>
#include <QString>
#include <exception>

namespace kestro {

// A failed interpreter operation. It carries the Python exception that was
// pending when it was made (value and traceback), or, when there was none,
// a message of its own. The text is read when the error is made, while the
// interpreter lock is held, so it can be read anywhere later.
class PythonError : public std::exception {
public:
    explicit PythonError(QString message);

    // Takes the pending Python exception; without one, the error carries the
    // fallback message. Call with the interpreter lock held.
    static PythonError fetchPending(const QString& fallback);

    bool carriesException() const { return static_cast<bool>(value_); }
    const PythonObject& exceptionValue() const { return value_; }
    const PythonObject& traceback() const { return traceback_; }

    // The exception value's text (the value itself when it is a str, else
    // str() of it), or the message.
    const QString& text() const { return text_; }

    const char* what() const noexcept override { return utf8_.constData(); }

private:
    PythonError(QString text, PythonObject value, PythonObject traceback);

    QString text_;
    QByteArray utf8_;
    PythonObject value_;
    PythonObject traceback_;
};

}  // namespace kestro
