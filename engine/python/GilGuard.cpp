#include "engine/python/GilGuard.h"

#include "engine/python/PythonLockFunctions.h"

namespace kestro {

GilGuard::GilGuard() {
    const PythonLockFunctions& functions = PythonLockFunctions::get();
    if (functions.isInitialized == nullptr || functions.isInitialized() == 0) {
        return;
    }
    taken_ = true;
    state_ = functions.gilStateEnsure != nullptr ? functions.gilStateEnsure() : 0;
}

GilGuard::~GilGuard() {
    const PythonLockFunctions& functions = PythonLockFunctions::get();
    if (taken_ && functions.gilStateRelease != nullptr) {
        functions.gilStateRelease(state_);
    }
}

}  // namespace kestro
