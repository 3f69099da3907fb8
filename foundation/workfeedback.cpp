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

bool WorkFeedback::run(int count, const std::function<void(int item, int worker)> &work,
                       const std::function<int(int done)> &unitsAt)
{
    if (cancelled)
        return false;
    return runInParallel(count, threadCap, work, [this, &unitsAt](int done) {
        if (unitsAt)
            setProgress(unitsAt(done));
        return !isCanceled();
    });
}

void WorkFeedback::close()
{
    if (progress)
        progress->closeProgress();
}
