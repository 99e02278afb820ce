#pragma once

#include <exception>
#include <utility>
#include <variant>

namespace kestro {

// A result handed across threads: the value, or the exception that took its
// place. QFuture carries it as a plain value, so the exception is rethrown
// where the result is used, on the awaiting thread.
template <typename T>
using Outcome = std::variant<T, std::exception_ptr>;

template <typename T>
T unwrap(Outcome<T>&& outcome) {
    if (auto* error = std::get_if<std::exception_ptr>(&outcome)) {
        std::rethrow_exception(*error);
    }
    return std::get<T>(std::move(outcome));
}

}  // namespace kestro
