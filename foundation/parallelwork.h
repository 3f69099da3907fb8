// Work split over the processor cores: the cores the process may use and a loop whose items run on worker threads.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The processor cores this process may run on: those of its CPU affinity, so that a run
// pinned to some cores (taskset) uses those only; at least 1.
int usableCores();

// The worker threads runInParallel uses for `count` items when asked for `threads` (0 or
// less: one per usable core): never more than the items, at least 1.
int workerThreads(int count, int threads);

// Runs work(item, worker) for the items 0 .. count - 1 on workerThreads(count, threads)
// threads; each takes the lowest item not yet taken whenever it finishes one, and `worker`
// (0 .. threads - 1) names the thread, so that each keeps its working memory in a slot of
// its own, allocated and first touched by that thread. Work reads only what nobody changes
// meanwhile and writes only its item's results and its worker's slot: it never calls the
// interaction seam nor touches the table document or another Qt object of the caller.
//
// The calling thread computes nothing: it calls poll(done), with the number of items done,
// before the first item, about every 20 ms while the workers run and once after the last
// item, so that it can show the progress and ask whether the user cancelled. When poll
// answers false, every worker stops after its present item and the answer is false; true
// when every item was done and no poll answered false. With one thread the items run on the
// calling thread, poll being called before the first, about every 20 ms between items and
// after the last. An exception that work throws stops the other workers and is thrown again
// here; so is one that poll throws or one from starting a thread but std::system_error (the
// system gives no more threads: those started share the items). Whatever way it returns,
// every thread it started has ended.
bool runInParallel(int count, int threads, const std::function<void(int item, int worker)> &work,
                   const std::function<bool(int done)> &poll);

// For tests: `check` is called on the calling thread before each worker thread is started
// (with the worker's number), so that a test can make starting a thread fail by throwing;
// nullptr (the default) checks nothing.
void setThreadStartCheck(void (*check)(int worker));

// The working memory of each worker thread of one runInParallel: slot w is made by worker w
// itself on its first item, so that the thread that uses the memory touches it first.
template <typename T>
class PerWorker {
public:
    // Slots for the threads runInParallel uses for `count` items when asked for `threads`.
    PerWorker(int count, int threads) : perThread(size_t(workerThreads(count, threads))) {}
    // The worker's memory, made from `args` on its first call.
    template <typename... Args>
    T &of(int worker, Args &&...args)
    {
        std::unique_ptr<T> &slot = perThread[size_t(worker)];
        if (!slot)
            slot = std::make_unique<T>(std::forward<Args>(args)...);
        return *slot;
    }
    // Calls visit(memory) for each slot made, after the workers are done.
    template <typename Visit>
    void forEachMade(Visit &&visit) const
    {
        for (const std::unique_ptr<T> &slot : perThread)
            if (slot)
                visit(*slot);
    }

private:
    std::vector<std::unique_ptr<T>> perThread;
};
