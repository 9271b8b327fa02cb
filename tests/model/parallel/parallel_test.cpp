// The shared pool of threads: every item runs once and is done when the call returns, callers on
// several threads at once each get their own items back, a call from within an item runs, the
// threads wake for a job after they went to sleep, and a failing item's exception reaches its
// caller.
#include "model/parallel/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(Parallel, EveryItemRunsOnceWhateverTheCount) {
    EXPECT_GE(ParallelThreads(), 1);
    for (const int count : {0, 1, 2, 3, ParallelThreads(), 4 * ParallelThreads() + 1, 500}) {
        std::vector<std::atomic<int>> runs(size_t(std::max(count, 1)));
        RunInParallel(count, [&](int item) { ++runs[size_t(item)]; });
        for (int i = 0; i < count; ++i) EXPECT_EQ(runs[size_t(i)], 1) << count << " " << i;
    }
}

TEST(Parallel, CallersOnSeveralThreadsShareThePool) {
    constexpr int kCallers = 6;
    constexpr int kItems = 40;
    std::vector<std::vector<int>> sums(kCallers, std::vector<int>(kItems, 0));
    std::vector<std::thread> callers;
    for (int c = 0; c < kCallers; ++c)
        callers.emplace_back([&, c] {
            for (int round = 0; round < 20; ++round)
                RunInParallel(kItems, [&](int item) { sums[size_t(c)][size_t(item)] += item; });
        });
    for (std::thread& t : callers) t.join();
    for (int c = 0; c < kCallers; ++c)
        for (int i = 0; i < kItems; ++i) EXPECT_EQ(sums[size_t(c)][size_t(i)], 20 * i);
}

TEST(Parallel, EveryItemIsDoneWhenTheCallReturns) {
    // Items of uneven length, one job straight after the other: a job that ended at its last
    // item handed out, or counted another job's items, would return with an item unfinished.
    for (int round = 0; round < 300; ++round) {
        const int count = 2 + round % 13;
        std::vector<std::atomic<int>> done(static_cast<size_t>(count));
        RunInParallel(count, [&](int item) {
            volatile int sink = 0;
            for (int i = 0; i < (item * 7919 + round) % 5000; ++i) sink = sink + i;
            done[size_t(item)].store(1, std::memory_order_relaxed);
        });
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(done[size_t(i)].load(std::memory_order_relaxed), 1) << round << " " << i;
    }
}

TEST(Parallel, TheThreadsWakeForAJobAfterTheyWentToSleep) {
    const int threads = ParallelThreads();
    if (threads < 2) GTEST_SKIP() << "one core";
    // Each item waits until every other has started, so the job ends only if every thread of
    // the pool took one. Between rounds the threads go to sleep (the pause is longer than they
    // watch for work) or are still awake; a lost wake-up leaves the items waiting.
    for (int round = 0; round < 12; ++round) {
        if (round % 2 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::mutex mutex;
        std::condition_variable started;
        int running = 0;
        int metBy = threads;  // the items running when one gave up waiting
        RunInParallel(threads, [&](int) {
            std::unique_lock lock(mutex);
            ++running;
            started.notify_all();
            const auto met = [&] { return running == threads || metBy < threads; };
            if (!started.wait_for(lock, std::chrono::seconds(20), met)) metBy = running;
        });
        ASSERT_EQ(metBy, threads) << "round " << round;
    }
}

TEST(Parallel, ACallFromWithinAnItemRunsItsItems) {
    std::vector<std::atomic<int>> runs(8 * 8);
    RunInParallel(8, [&](int outer) {
        RunInParallel(8, [&](int inner) { ++runs[size_t(outer * 8 + inner)]; });
    });
    for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i], 1) << i;
}

TEST(Parallel, AFailingItemThrowsToItsCallerOnceTheOthersAreDone) {
    std::atomic<int> finished{0};
    EXPECT_THROW(RunInParallel(16,
                               [&](int item) {
                                   if (item == 5) throw std::runtime_error("item 5");
                                   ++finished;
                               }),
                 std::runtime_error);
    EXPECT_EQ(finished, 15);
    // The pool goes on working after it.
    std::atomic<int> runs{0};
    RunInParallel(8, [&](int) { ++runs; });
    EXPECT_EQ(runs, 8);
}

}  // namespace
