// The progress and the Cancel of a threaded job: one window, asked by every step.
#include "workfeedback.h"

#include "lomprogress.h"
#include "parallelwork.h"

WorkFeedback::WorkFeedback(const QString &label, int total, int step, QWidget *parent, int threads)
    : threadCap(threads), progress(std::make_unique<LomProgress>(label, total, step, parent))
{
}

WorkFeedback::WorkFeedback(int threads) : threadCap(threads) {}

WorkFeedback::~WorkFeedback() = default;

void WorkFeedback::setProgress(int done)
{
    if (progress && !cancelled)
        progress->showUpTo(done);
}

bool WorkFeedback::isCanceled()
{
    if (!cancelled && progress)
        cancelled = progress->checkCancelled();
    return cancelled;
}

std::function<bool(int)> WorkFeedback::pollShowing(const std::function<int(int done)> &unitsAt)
{
    return [this, &unitsAt](int done) {
        if (unitsAt)
            setProgress(unitsAt(done));
        return !isCanceled();
    };
}

bool WorkFeedback::run(int count, const std::function<void(int item, int worker)> &work,
                       const std::function<int(int done)> &unitsAt)
{
    if (cancelled)
        return false;
    // A Cancel seen by any poll stays: the answer is false even when the items got done.
    return runInParallel(count, threadCap, work, pollShowing(unitsAt)) && !cancelled;
}

bool WorkFeedback::runInOrder(int count, const std::function<void(int item)> &work,
                              const std::function<int(int done)> &unitsAt)
{
    if (cancelled)
        return false;
    return runInParallel(
               count, 1, [&work](int item, int) { work(item); }, pollShowing(unitsAt))
           && !cancelled;
}

void WorkFeedback::close()
{
    if (progress)
        progress->closeProgress();
}
