#include "store/ErrorDescription.h"

#include "engine/EngineError.h"

namespace kestro {

QString errorDescription(const std::exception& error) {
    if (const auto* engineError = dynamic_cast<const EngineError*>(&error)) {
        return engineError->description();
    }
    return QString::fromUtf8(error.what());
}

}  // namespace kestro
