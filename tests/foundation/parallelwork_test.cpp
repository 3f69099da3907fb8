// Tests of the worker threads for loops over independent items and of the cores they use.
#include <gtest/gtest.h>

#include "parallelwork.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

TEST(ParallelWork, EveryItemRunsOnceOnItsWorkersWhilePollSeesTheCountGrow)
{
    for (int threads : {1, 2, 3, 8}) {
        for (int count : {0, 1, 5, 997}) {
            SCOPED_TRACE(testing::Message() << threads << " threads, " << count << " items");
            std::vector<std::atomic<int>> runs(static_cast<size_t>(count));
            const int workers = workerThreads(count, threads);
            EXPECT_EQ(workers, std::max(1, std::min(threads, count)));
            std::vector<int> polled;
            const bool done = runInParallel(
                count, threads,
                [&](int item, int worker) {
                    ++runs[size_t(item)];
                    ASSERT_GE(worker, 0);
                    ASSERT_LT(worker, workers);
                },
                [&](int finished) {
                    polled.push_back(finished);
                    return true;
                });
            EXPECT_TRUE(done);
            for (int item = 0; item < count; ++item)
                EXPECT_EQ(runs[size_t(item)].load(), 1) << item;
            if (count == 0) {
                EXPECT_TRUE(polled.empty());
                continue;
            }
            // Before the first item, never backwards, and all of them at the end.
            ASSERT_GE(polled.size(), 2u);
            EXPECT_EQ(polled.front(), 0);
            EXPECT_EQ(polled.back(), count);
            EXPECT_TRUE(std::is_sorted(polled.begin(), polled.end()));
            if (threads == 1) {
                EXPECT_EQ(polled.size(), size_t(count) + 1);
            }
        }
    }
}

// With several threads Cancel is seen while the workers run: items past the first few wait
// until the calling thread has polled again, so that its "no" comes while most are undone.
TEST(ParallelWork, PollAnsweringNoStopsTheWorkersAfterTheirItem)
{
    for (int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        constexpr int Count = 1000;
        std::atomic<int> ran{0};
        std::atomic<bool> stopAsked{false};
        int polls = 0;
        const bool done = runInParallel(
            Count, threads,
            [&](int item, int) {
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                while (item >= 8 && !stopAsked && std::chrono::steady_clock::now() < until)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                ++ran;
            },
            [&](int) {
                // One thread: "no" before the third item; more: at the first poll after the start.
                if (++polls < (threads == 1 ? 3 : 2))
                    return true;
                stopAsked = true;
                return false;
            });
        EXPECT_FALSE(done);
        if (threads == 1) {
            EXPECT_EQ(ran.load(), 2);
        } else {
            EXPECT_LT(ran.load(), Count / 2);
        }
    }
}

TEST(ParallelWork, AnExceptionOfOneItemReachesTheCaller)
{
    for (int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        std::atomic<int> ran{0};
        EXPECT_THROW(runInParallel(
                         200, threads,
                         [&](int item, int) {
                             ++ran;
                             if (item == 7)
                                 throw std::runtime_error("item 7");
                         },
                         [](int) { return true; }),
                     std::runtime_error);
        EXPECT_GE(ran.load(), 8);
    }
}

#if defined(__linux__)
// A process pinned to some cores (taskset) counts those only, and so do the threads it starts.
TEST(ParallelWork, UsableCoresFollowTheAffinity)
{
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    const int all = CPU_COUNT(&before);
    EXPECT_EQ(usableCores(), all);
    int first = 0;
    while (!CPU_ISSET(first, &before))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(usableCores(), 1);
    EXPECT_EQ(workerThreads(100, 0), 1);
    // On one core the items run on the calling thread.
    const std::thread::id caller = std::this_thread::get_id();
    bool here = true;
    runInParallel(
        10, 0, [&](int, int) { here = here && std::this_thread::get_id() == caller; }, [](int) { return true; });
    EXPECT_TRUE(here);
    ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
    EXPECT_EQ(usableCores(), all);
    EXPECT_EQ(workerThreads(100, 0), std::min(all, 100));
}
#endif
