#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace kestro {

// A serial work queue: one named worker thread that runs jobs one at a time,
// in the order they were queued. The worker starts with the queue and is
// joined when the queue is destroyed, after the jobs already queued have run.
class SerialQueue {
public:
    explicit SerialQueue(std::string label);
    ~SerialQueue();

    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    const std::string& label() const { return label_; }

    // Queues the job and returns at once.
    void async(std::function<void()> job);

    // Queues the job and blocks the caller until it has run. Must not be
    // called from the queue's own worker.
    void sync(const std::function<void()>& job);

    // True when the calling thread is this queue's worker.
    bool isCurrent() const;

private:
    void run();

    std::string label_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace kestro
