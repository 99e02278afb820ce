#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <type_traits>
#include <utility>

namespace kestro {

// Runs a member coroutine of `owner` unless the owner is gone by then, and
// is the one way to start a member coroutine that nobody awaits: the task
// may be dropped, the run goes on by itself (its result, if any, is dropped
// too). The arguments are copied into the run, so they outlive the
// caller's. The check is made once, at the start; a member that touches its
// object after it suspends checks a `QPointer<Owner> self(this)` taken
// before.
template <typename Owner, typename Result, typename... Params, typename... Args>
QCoro::Task<> runIfAlive(std::type_identity_t<QPointer<Owner>> owner,
                         QCoro::Task<Result> (Owner::*member)(Params...), Args... args) {
    if (owner) {
        co_await (owner.data()->*member)(std::move(args)...);
    }
}

}  // namespace kestro
