#pragma once

#include "engine/DownloadEvent.h"

#include <QObject>
#include <QPointer>
#include <coroutine>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace kestro {

namespace detail {

// The state shared by the two ends of one stream.
class DownloadEventChannel {
public:
    void yield(DownloadEvent event);
    void finish(std::exception_ptr error);
    void setOnTermination(std::function<void()> handler);
    void giveUp();

    // Consumer side: true when an event or the end can be taken without waiting.
    bool readyOrWait(std::coroutine_handle<> waiter, QObject* context);
    std::optional<DownloadEvent> take();

private:
    void terminate(std::unique_lock<std::mutex>& lock);
    void wakeWaiter(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::deque<DownloadEvent> events_;
    bool ended_ = false;
    bool terminated_ = false;
    std::exception_ptr error_;
    std::function<void()> onTermination_;
    std::coroutine_handle<> waiter_;
    QObject* waiterContext_ = nullptr;
};

}  // namespace detail

// The feeding end of a download's event stream, handed to the engine. Safe to
// use from any thread; copies feed the same stream.
class DownloadEventSink {
public:
    explicit DownloadEventSink(std::shared_ptr<detail::DownloadEventChannel> channel)
        : channel_(std::move(channel)) {}

    // Buffers the event (the buffer is unbounded; nothing is dropped) unless
    // the stream has ended or was given up.
    void yield(DownloadEvent event) const { channel_->yield(std::move(event)); }
    // Ends the stream, normally or with the error the consumer will see.
    void finish(std::exception_ptr error = nullptr) const { channel_->finish(std::move(error)); }
    // Runs once when the stream terminates: ended by the engine, or given up
    // by its consumer. Set after termination, it runs at once.
    void setOnTermination(std::function<void()> handler) const {
        channel_->setOnTermination(std::move(handler));
    }

private:
    std::shared_ptr<detail::DownloadEventChannel> channel_;
};

// The consuming end of a download's event stream, read on the thread that
// made it (the main thread) with `co_await stream.next()`. Destroying it
// before the end gives the stream up.
class DownloadEventStream {
public:
    // Makes a stream and hands its feeding end to `build` at once.
    static DownloadEventStream make(const std::function<void(DownloadEventSink)>& build);

    DownloadEventStream(DownloadEventStream&&) noexcept = default;
    DownloadEventStream& operator=(DownloadEventStream&&) noexcept = default;
    ~DownloadEventStream();

    class NextAwaiter {
    public:
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<> waiter) {
            return !channel_->readyOrWait(waiter, context_);
        }
        // The next event; absent after a normal end; throws the end's error.
        std::optional<DownloadEvent> await_resume() { return channel_->take(); }

    private:
        friend class DownloadEventStream;
        NextAwaiter(detail::DownloadEventChannel* channel, QObject* context)
            : channel_(channel), context_(context) {}

        detail::DownloadEventChannel* channel_;
        QObject* context_;
    };

    NextAwaiter next() { return NextAwaiter(channel_.get(), context_.get()); }

private:
    DownloadEventStream();

    std::shared_ptr<detail::DownloadEventChannel> channel_;
    // Lives on the consumer's thread; wake-ups are delivered through it and
    // die with it.
    std::unique_ptr<QObject> context_;
};

}  // namespace kestro
