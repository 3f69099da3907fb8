// The progress and the Cancel of one job whose steps run on worker threads.
#pragma once

#include <functional>
#include <memory>

#include <QString>

class LomProgress;
class QWidget;

// What every step of a threaded job reports to and asks of: the job's progress window and
// the number of worker threads the job may use. Only the calling thread uses it; the steps
// hand their items to run, which polls it about every 20 ms while the items run (on worker
// threads or, with one thread, on the calling thread), and ask isCanceled between their
// own pieces of work. Every ask lets the window paint itself and take a click on Cancel;
// once the user has cancelled, every later ask answers so without asking the window again.
class WorkFeedback {
public:
    // A job shown in a progress window labelled `label` of `total` units counted in steps of
    // `step` (see LomProgress), whose steps run on `threads` worker threads at most (0 or
    // less: one per usable core).
    WorkFeedback(const QString &label, int total, int step, QWidget *parent, int threads);
    // A job shown nowhere and never cancelled, on `threads` threads as above.
    explicit WorkFeedback(int threads);
    ~WorkFeedback();
    WorkFeedback(const WorkFeedback &) = delete;
    WorkFeedback &operator=(const WorkFeedback &) = delete;

    // The threads the job's steps may use, as asked for (0 or less: one per usable core); the
    // steps pass it on to runInParallel and PerWorker.
    int threads() const { return threadCap; }
    // Moves the window to `done` units (the last whole step at or below it); asks nothing.
    void setProgress(int done);
    // Whether the user cancelled the job.
    bool isCanceled();
    // Whether an ask so far found the job cancelled; asks nothing.
    bool seenCancel() const { return cancelled; }
    // Runs work(item, worker) for the items 0 .. count - 1 as runInParallel does, on the job's
    // threads; while they run the window shows unitsAt(items done) when unitsAt is given
    // (else it stays where it is) and Cancel is asked for, once more after the last item.
    // False when the user cancelled, even when every item got done, and then the job's other
    // steps stop too.
    bool run(int count, const std::function<void(int item, int worker)> &work,
             const std::function<int(int done)> &unitsAt = nullptr);
    // As run, for a step whose items must run one after the other: work(item) for the items
    // 0 .. count - 1 in order on the calling thread, whatever the job's threads, with the
    // window moved and Cancel asked about every 20 ms between them.
    bool runInOrder(int count, const std::function<void(int item)> &work,
                    const std::function<int(int done)> &unitsAt = nullptr);
    // Closes the window; it does not open again.
    void close();

private:
    // The poll of runInParallel: moves the window to unitsAt(done) when given, asks for Cancel.
    std::function<bool(int)> pollShowing(const std::function<int(int done)> &unitsAt);

    int threadCap = 0;
    bool cancelled = false;
    std::unique_ptr<LomProgress> progress;
};
