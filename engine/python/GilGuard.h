#pragma once

namespace kestro {

// Holds the interpreter lock for its scope once the interpreter is running;
// before that it does nothing, so work can run alone.
class GilGuard {
public:
    GilGuard();
    ~GilGuard();

    GilGuard(const GilGuard&) = delete;
    GilGuard& operator=(const GilGuard&) = delete;

    bool holdsLock() const { return taken_; }

private:
    bool taken_ = false;
    int state_ = 0;
};

}  // namespace kestro
