// The progress window of long loops.
#include "lomprogress.h"

#include <QProgressDialog>

LomProgress::LomProgress(const QString &label, int total, int step, QWidget *parent)
    : QDialog(nullptr), total(total), step(step < 1 ? 1 : step)
{
    window = new QProgressDialog(parent);
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window->setLabelText(label);
    window->setMinimum(0);
    window->setMaximum(qMax(0, total / this->step));
    window->setMinimumDuration(1000);
    window->setWindowModality(Qt::WindowModal);
    // The Cancel button hides the window; only loops that ask wasCancelled stop early.
    window->setAutoReset(false);
}

LomProgress::~LomProgress()
{
    delete window;
}

void LomProgress::setProgress(int i)
{
    if (window && i % step == 0)
        window->setValue(i / step);
}

void LomProgress::closeProgress()
{
    if (window)
        window->close();
}

bool LomProgress::wasCancelled() const
{
    return window && window->wasCanceled();
}
