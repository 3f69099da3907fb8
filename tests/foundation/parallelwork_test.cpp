// Tests of the worker threads for loops over independent items and of the cores they use.
#include <gtest/gtest.h>

#include "parallelwork.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <new>
#include <stdexcept>
#include <system_error>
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
        }
    }
}

// Cancel is seen while the items run: on several threads items past the first few wait until
// the calling thread has polled again, on one thread each item takes a millisecond, so that
// the "no" of the second poll comes while most are undone. No item starts after the "no"
// but the one each worker had already taken.
TEST(ParallelWork, PollAnsweringNoStopsTheWorkersAfterTheirItem)
{
    for (int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        constexpr int Count = 1000;
        std::atomic<int> ran{0};
        std::atomic<int> startedAfterNo{0};
        std::atomic<bool> stopAsked{false};
        int polls = 0;
        const bool done = runInParallel(
            Count, threads,
            [&](int item, int) {
                if (stopAsked)
                    ++startedAfterNo;
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                if (threads == 1)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                else
                    while (item >= 8 && !stopAsked && std::chrono::steady_clock::now() < until)
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                ++ran;
            },
            [&](int) {
                if (++polls < 2)
                    return true;
                stopAsked = true;
                return false;
            });
        EXPECT_FALSE(done);
        EXPECT_EQ(polls, 2);
        EXPECT_GT(ran.load(), 0);
        EXPECT_LT(ran.load(), Count / 2);
        EXPECT_LE(startedAfterNo.load(), threads == 1 ? 0 : threads);
    }
}

// On one thread the items run on the calling thread, which polls by time as it does while
// workers run: before the first item, about every 20 ms and after the last, not before
// every item.
TEST(ParallelWork, OneThreadPollsByTimeNotByItem)
{
    constexpr int Count = 400;
    std::vector<int> polled;
    int ran = 0;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(runInParallel(
        Count, 1,
        [&](int, int) {
            std::this_thread::sleep_for(std::chrono::microseconds(250));
            ++ran;
        },
        [&](int done) {
            polled.push_back(done);
            return true;
        }));
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_EQ(ran, Count);
    ASSERT_GE(polled.size(), 3u);
    EXPECT_EQ(polled.front(), 0);
    EXPECT_EQ(polled.back(), Count);
    // At most one poll per 20 ms of work (and the two ends), yet polls in between.
    EXPECT_LE(polled.size(), size_t(took.count() / 20 + 2));
    EXPECT_TRUE(std::is_sorted(polled.begin(), polled.end()));
}

// A poll that throws (the progress window failing while the workers run) reaches the caller
// after the workers have stopped and ended: none of them is left running, and the program
// goes on (a thread left joinable would end it).
TEST(ParallelWork, APollThatThrowsStopsAndJoinsTheWorkers)
{
    constexpr int Count = 10000;
    std::atomic<int> inside{0};
    std::atomic<int> ran{0};
    int polls = 0;
    EXPECT_THROW(runInParallel(
                     Count, 4,
                     [&](int, int) {
                         ++inside;
                         std::this_thread::sleep_for(std::chrono::microseconds(200));
                         ++ran;
                         --inside;
                     },
                     [&](int) {
                         if (++polls == 2)
                             throw std::runtime_error("window gone");
                         return true;
                     }),
                 std::runtime_error);
    EXPECT_EQ(inside.load(), 0);
    EXPECT_LT(ran.load(), Count);
    const int after = ran.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(ran.load(), after);
}

namespace {

// Makes starting the third worker thread fail as the thread's constructor fails.
template <typename Failure>
void failThirdThread(int worker)
{
    if (worker == 2)
        throw Failure();
}

struct NoMoreThreads : std::system_error {
    NoMoreThreads() : std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)) {}
};

}   // namespace

// A thread that cannot be started: when the system has no more threads, the threads started
// share the items; when memory runs out, the failure reaches the caller, after the threads
// started have stopped and ended.
TEST(ParallelWork, AThreadThatCannotStartLeavesNoThreadRunning)
{
    constexpr int Count = 2000;
    {
        std::vector<std::atomic<int>> runs(size_t{Count});
        setThreadStartCheck(failThirdThread<NoMoreThreads>);
        EXPECT_TRUE(runInParallel(
            Count, 4, [&](int item, int worker) { runs[size_t(item)] += worker < 2 ? 1 : 100; },
            [](int) { return true; }));
        setThreadStartCheck(nullptr);
        for (int item = 0; item < Count; ++item)
            ASSERT_EQ(runs[size_t(item)].load(), 1) << item;
    }
    {
        std::atomic<int> inside{0};
        std::atomic<int> ran{0};
        setThreadStartCheck(failThirdThread<std::bad_alloc>);
        EXPECT_THROW(runInParallel(
                         Count, 4,
                         [&](int, int) {
                             ++inside;
                             std::this_thread::sleep_for(std::chrono::microseconds(100));
                             ++ran;
                             --inside;
                         },
                         [](int) { return true; }),
                     std::bad_alloc);
        setThreadStartCheck(nullptr);
        EXPECT_EQ(inside.load(), 0);
        EXPECT_LT(ran.load(), Count);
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
