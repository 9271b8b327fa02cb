// The shared pool of threads: every item runs once, callers on several threads at once each get
// their own items back, and a failing item's exception reaches its caller.
#include "model/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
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
