#pragma once

#include "platform/core/Outcome.h"

#include <QCoroTask>
#include <QEventLoop>

namespace kestro::test {

namespace detail {

template <typename T>
QCoro::Task<> capture(QCoro::Task<T> task, Outcome<T>& outcome, QEventLoop& loop, bool& done) {
    try {
        outcome = co_await std::move(task);
    } catch (...) {
        outcome = std::current_exception();
    }
    done = true;
    loop.quit();
}

inline QCoro::Task<> captureVoid(QCoro::Task<> task, std::exception_ptr& error, QEventLoop& loop,
                                 bool& done) {
    try {
        co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
    loop.quit();
}

}  // namespace detail

// Runs a nested event loop until the task ends and returns its result or
// rethrows its exception. (QCoro::waitFor never returns when the task throws.)
template <typename T>
T waitFor(QCoro::Task<T> task) {
    QEventLoop loop;
    Outcome<T> outcome;
    bool done = false;
    detail::capture(std::move(task), outcome, loop, done);
    if (!done) {
        loop.exec();
    }
    return unwrap(std::move(outcome));
}

inline void waitFor(QCoro::Task<> task) {
    QEventLoop loop;
    std::exception_ptr error;
    bool done = false;
    detail::captureVoid(std::move(task), error, loop, done);
    if (!done) {
        loop.exec();
    }
    if (error) {
        std::rethrow_exception(error);
    }
}

}  // namespace kestro::test
