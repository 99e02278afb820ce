#include "platform/core/SerialQueue.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace kestro;

TEST(SerialQueue, RunsJobsOneAtATimeInTheOrderTheyWereQueued) {
    std::vector<int> order;  // written by the worker only
    std::atomic<int> running{0};
    bool overlapped = false;
    {
        SerialQueue queue("com.kestro.test.fifo");
        // Several threads queue at once; each thread's own jobs keep its order.
        std::vector<std::thread> producers;
        producers.reserve(4);
        for (int producer = 0; producer < 4; ++producer) {
            producers.emplace_back([&, producer] {
                for (int job = 0; job < 200; ++job) {
                    queue.async([&, value = producer * 1000 + job] {
                        overlapped = overlapped || running.fetch_add(1) != 0;
                        order.push_back(value);
                        running.fetch_sub(1);
                    });
                }
            });
        }
        for (std::thread& producer : producers) {
            producer.join();
        }
    }
    ASSERT_EQ(order.size(), 800U);
    EXPECT_FALSE(overlapped);
    std::vector<int> last(4, -1);
    for (const int value : order) {
        const int producer = value / 1000;
        EXPECT_GT(value % 1000, last[static_cast<size_t>(producer)])
            << "job " << value << " ran out of order";
        last[static_cast<size_t>(producer)] = value % 1000;
    }
}

TEST(SerialQueue, DestroyingTheQueueRunsEveryQueuedJobFirst) {
    std::atomic<int> ran{0};
    {
        SerialQueue queue("com.kestro.test.drain");
        // The first job holds the worker so that the rest are still queued
        // when the destructor starts.
        queue.async([] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); });
        for (int job = 0; job < 100; ++job) {
            queue.async([&] { ++ran; });
        }
    }
    EXPECT_EQ(ran.load(), 100);
}

TEST(SerialQueue, SyncWaitsForItsJobAndPassesItsExceptionBack) {
    SerialQueue queue("com.kestro.test.sync");
    bool ranOnWorker = false;
    queue.sync([&] { ranOnWorker = queue.isCurrent(); });
    EXPECT_TRUE(ranOnWorker);
    EXPECT_FALSE(queue.isCurrent());
    EXPECT_THROW(queue.sync([] { throw std::runtime_error("job failed"); }), std::runtime_error);
    // The queue goes on after a failed job.
    int after = 0;
    queue.sync([&] { after = 1; });
    EXPECT_EQ(after, 1);
}

TEST(SerialQueue, NamesItsWorkerAfterTheLabelsTail) {
    SerialQueue queue("com.kestro.python.primary");
    char name[16] = {};
    queue.sync([&] { pthread_getname_np(pthread_self(), name, sizeof name); });
    EXPECT_STREQ(name, ".python.primary");  // the last 15 characters
}
