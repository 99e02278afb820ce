#pragma once

#include <QString>
#include <exception>

namespace kestro {

// The user-facing text of a failure: an EngineError's description, else the
// error's own text.
QString errorDescription(const std::exception& error);

}  // namespace kestro
