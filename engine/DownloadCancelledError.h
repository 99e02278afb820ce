#pragma once

#include <exception>

namespace kestro {

// Ends the event stream of a download that was cancelled. Not an
// EngineError: the store tells a cancellation from a failure by it.
class DownloadCancelledError : public std::exception {
public:
    const char* what() const noexcept override { return "Cancelled"; }
};

}  // namespace kestro
