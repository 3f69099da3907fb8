// Worker threads for loops over independent items, with the calling thread showing their progress.
#include "parallelwork.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

int usableCores()
{
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int cores = CPU_COUNT(&set);
        if (cores > 0)
            return cores;
    }
#endif
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? int(cores) : 1;
}

int workerThreads(int count, int threads)
{
    const int wanted = threads > 0 ? threads : usableCores();
    return std::max(1, std::min(wanted, count));
}

namespace {

// What the workers share: the next item, the items done, the order to stop and the first
// exception thrown.
struct SharedState {
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable finished;
    int running = 0;
    std::exception_ptr failure;
};

void workerLoop(SharedState &state, int count, int worker, const std::function<void(int, int)> &work)
{
    try {
        while (!state.stop.load(std::memory_order_relaxed)) {
            const int item = state.next.fetch_add(1, std::memory_order_relaxed);
            if (item >= count)
                break;
            work(item, worker);
            state.done.fetch_add(1, std::memory_order_release);
        }
    } catch (...) {
        const std::lock_guard<std::mutex> lock(state.mutex);
        if (!state.failure)
            state.failure = std::current_exception();
        state.stop = true;
    }
    const std::lock_guard<std::mutex> lock(state.mutex);
    if (--state.running == 0)
        state.finished.notify_all();
}

// How often the calling thread polls while items run.
constexpr std::chrono::milliseconds PollEvery{20};

// The items one after the other on the calling thread, polling by time as with threads.
bool runHere(int count, const std::function<void(int, int)> &work, const std::function<bool(int)> &poll)
{
    if (!poll(0))
        return false;
    auto nextPoll = std::chrono::steady_clock::now() + PollEvery;
    for (int item = 0; item < count; ++item) {
        work(item, 0);
        if (item + 1 < count && std::chrono::steady_clock::now() >= nextPoll) {
            if (!poll(item + 1))
                return false;
            nextPoll = std::chrono::steady_clock::now() + PollEvery;
        }
    }
    return poll(count);
}

void (*threadStartCheck)(int worker) = nullptr;

// Ends the worker threads on every way out of runInParallel: tells them to stop after their
// present item and joins them.
class JoinOnExit {
public:
    JoinOnExit(SharedState &state_, std::vector<std::thread> &workers_) : state(state_), workers(workers_) {}
    ~JoinOnExit()
    {
        state.stop = true;
        for (std::thread &worker : workers)
            if (worker.joinable())
                worker.join();
    }
    JoinOnExit(const JoinOnExit &) = delete;
    JoinOnExit &operator=(const JoinOnExit &) = delete;

private:
    SharedState &state;
    std::vector<std::thread> &workers;
};

}   // namespace

void setThreadStartCheck(void (*check)(int worker))
{
    threadStartCheck = check;
}

bool runInParallel(int count, int threads, const std::function<void(int item, int worker)> &work,
                   const std::function<bool(int done)> &poll)
{
    if (count <= 0)
        return true;
    const int wanted = workerThreads(count, threads);
    if (wanted == 1)
        return runHere(count, work, poll);
    if (!poll(0))
        return false;

    SharedState state;
    std::vector<std::thread> workers;
    workers.reserve(size_t(wanted));
    {
        const std::lock_guard<std::mutex> lock(state.mutex);
        state.running = wanted;
    }
    bool cancelled = false;
    {
        const JoinOnExit joined(state, workers);
        for (int w = 0; w < wanted; ++w) {
            try {
                if (threadStartCheck)
                    threadStartCheck(w);
                workers.emplace_back(workerLoop, std::ref(state), count, w, std::cref(work));
            } catch (const std::system_error &) {
                // The system gives no more threads: those started share the items.
                const std::lock_guard<std::mutex> lock(state.mutex);
                state.running -= wanted - w;
                break;
            }
        }
        if (workers.empty())
            return runHere(count, work, poll);   // not a single thread to be had

        std::unique_lock<std::mutex> lock(state.mutex);
        while (state.running > 0) {
            if (state.finished.wait_for(lock, PollEvery, [&state] { return state.running == 0; }))
                break;
            if (cancelled || state.stop.load())
                continue;
            lock.unlock();
            const bool goOn = poll(state.done.load(std::memory_order_acquire));
            lock.lock();
            if (!goOn) {
                cancelled = true;
                state.stop = true;
            }
        }
    }
    if (state.failure)
        std::rethrow_exception(state.failure);
    return !cancelled && poll(count);
}
