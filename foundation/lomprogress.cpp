// The progress of long loops: steps counted here, the window opened through the seam.
#include "lomprogress.h"

#include "interaction.h"

// The member step is declared before shown, so it is already at least 1 when total is divided by
// it: total 250 with step 100 asks for a maximum of 2.
LomProgress::LomProgress(const QString &label, int total, int step_, QWidget *parent)
    : step(step_ < 1 ? 1 : step_),
      shown(interaction().openProgress(label, qMax(0, total / this->step), parent))
{
}

// Defined here because the unique_ptr needs the complete ProgressWindow to delete it.
LomProgress::~LomProgress() = default;

void LomProgress::setProgress(int i)
{
    if (shown && i % step == 0)
        shown->setValue(i / step);
}

bool LomProgress::advanceTo(int done)
{
    showUpTo(done);
    return !checkCancelled();
}

void LomProgress::showUpTo(int done)
{
    // With step 10, done 57 gives 50, and further calls up to 59 leave the window alone.
    const int multiple = done - done % step;
    if (multiple != reached) {
        reached = multiple;
        setProgress(multiple);
    }
}

bool LomProgress::checkCancelled()
{
    return shown && shown->checkCancelled();
}

void LomProgress::closeProgress()
{
    if (shown)
        shown->close();
}

bool LomProgress::wasCancelled() const
{
    return shown && shown->wasCancelled();
}
