#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace kestro {

// The engine's error. Its description is the text the user sees.
class EngineError : public std::exception {
public:
    enum class Kind { bootstrapFailed, probeFailed, downloadFailed, noFormats, drmProtected };

    static EngineError bootstrapFailed(const QString& message) { return {Kind::bootstrapFailed, message}; }
    static EngineError probeFailed(const QString& message) { return {Kind::probeFailed, message}; }
    static EngineError downloadFailed(const QString& message) { return {Kind::downloadFailed, message}; }
    static EngineError noFormats() { return {Kind::noFormats, {}}; }
    static EngineError drmProtected() { return {Kind::drmProtected, {}}; }

    Kind kind() const { return kind_; }
    const QString& message() const { return message_; }
    const QString& description() const { return description_; }

    const char* what() const noexcept override { return utf8_.constData(); }

private:
    EngineError(Kind kind, QString message);

    Kind kind_;
    QString message_;
    QString description_;
    QByteArray utf8_;
};

}  // namespace kestro
