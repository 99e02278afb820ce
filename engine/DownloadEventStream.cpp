#include "engine/DownloadEventStream.h"

#include <QMetaObject>

namespace kestro {

namespace detail {

void DownloadEventChannel::yield(DownloadEvent event) {
    std::unique_lock lock(mutex_);
    if (ended_ || terminated_) {
        return;
    }
    events_.push_back(std::move(event));
    wakeWaiter(lock);
}

void DownloadEventChannel::finish(std::exception_ptr error) {
    std::unique_lock lock(mutex_);
    if (ended_) {
        return;
    }
    ended_ = true;
    error_ = std::move(error);
    wakeWaiter(lock);
    terminate(lock);
}

void DownloadEventChannel::giveUp() {
    std::unique_lock lock(mutex_);
    waiter_ = nullptr;
    waiterContext_ = nullptr;
    events_.clear();
    terminate(lock);
}

void DownloadEventChannel::setOnTermination(std::function<void()> handler) {
    std::unique_lock lock(mutex_);
    if (terminated_) {
        lock.unlock();
        handler();
        return;
    }
    onTermination_ = std::move(handler);
}

void DownloadEventChannel::terminate(std::unique_lock<std::mutex>& lock) {
    if (terminated_) {
        return;
    }
    terminated_ = true;
    std::function<void()> handler = std::move(onTermination_);
    onTermination_ = nullptr;
    lock.unlock();
    if (handler) {
        handler();
    }
}

void DownloadEventChannel::wakeWaiter(std::unique_lock<std::mutex>& lock) {
    if (!waiter_) {
        return;
    }
    const std::coroutine_handle<> waiter = std::exchange(waiter_, nullptr);
    QObject* context = std::exchange(waiterContext_, nullptr);
    // Posted while the lock is held: the consumer cannot destroy the context
    // between our check and the post, and a context destroyed later takes the
    // posted wake-up with it.
    QMetaObject::invokeMethod(
        context, [waiter] { waiter.resume(); }, Qt::QueuedConnection);
    (void)lock;
}

bool DownloadEventChannel::readyOrWait(std::coroutine_handle<> waiter, QObject* context) {
    std::lock_guard lock(mutex_);
    if (!events_.empty() || ended_) {
        return true;
    }
    waiter_ = waiter;
    waiterContext_ = context;
    return false;
}

std::optional<DownloadEvent> DownloadEventChannel::take() {
    std::lock_guard lock(mutex_);
    if (!events_.empty()) {
        DownloadEvent event = std::move(events_.front());
        events_.pop_front();
        return event;
    }
    if (ended_ && error_) {
        std::rethrow_exception(error_);
    }
    return std::nullopt;
}

}  // namespace detail

DownloadEventStream::DownloadEventStream()
    : channel_(std::make_shared<detail::DownloadEventChannel>()), context_(std::make_unique<QObject>()) {
}

DownloadEventStream DownloadEventStream::make(const std::function<void(DownloadEventSink)>& build) {
    DownloadEventStream stream;
    build(DownloadEventSink(stream.channel_));
    return stream;
}

DownloadEventStream::~DownloadEventStream() {
    if (channel_) {
        channel_->giveUp();
    }
}

}  // namespace kestro
