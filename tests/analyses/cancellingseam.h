// A scripted seam whose progress window of one label reports Cancel after a number of asks.
#pragma once

#include "scriptedseam.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

// Presses Cancel in the progress window labelled `label`, not in any other, once the work has
// asked it `answersBeforeCancel` times whether to stop.
class CancellingSeam : public ScriptedSeam {
public:
    CancellingSeam(QString label_, int answersBeforeCancel) : label(std::move(label_)), answersLeft(answersBeforeCancel)
    {
    }
    std::unique_ptr<ProgressWindow> openProgress(const QString &opened, int maximum, QWidget *parent) override
    {
        std::unique_ptr<ProgressWindow> recorded = ScriptedSeam::openProgress(opened, maximum, parent);
        if (opened != label)
            return recorded;
        return std::make_unique<Window>(std::move(recorded), answersLeft);
    }
    // How many more asks the window answers without Cancel (negative once it cancelled).
    int asksLeft() const { return answersLeft; }

private:
    class Window : public ProgressWindow {
    public:
        Window(std::unique_ptr<ProgressWindow> recorded_, int &answersLeft_)
            : recorded(std::move(recorded_)), answersLeft(answersLeft_)
        {
        }
        void setValue(int value) override { recorded->setValue(value); }
        void close() override { recorded->close(); }
        bool wasCancelled() const override { return answersLeft-- <= 0; }

    private:
        std::unique_ptr<ProgressWindow> recorded;
        int &answersLeft;
    };
    QString label;
    int answersLeft;
};

// Runs job(seam), which returns whether the work was done, once with a seam that never
// cancels the window labelled `label`, counting the asks for Cancel, and then once for each
// of those asks with a seam that cancels there: the job must answer false and ask nothing
// after it (the job checks itself that it wrote nothing). Answers the asks counted. A run
// that asks less often than the first (a worker thread that started late can add a timed
// poll to the first) and so sees no Cancel must have done the work.
template <typename Job>
int cancelAtEveryAsk(const QString &label, Job job)
{
    constexpr int Never = 1 << 20;
    int asks = 0;
    {
        CancellingSeam seam(label, Never);
        EXPECT_TRUE(job(seam));
        asks = Never - seam.asksLeft();
    }
    for (int k = 0; k < asks; ++k) {
        SCOPED_TRACE(testing::Message() << "Cancel at ask " << k << " of " << asks);
        CancellingSeam seam(label, k);
        const bool done = job(seam);
        if (k > 0 && seam.asksLeft() >= 0) {
            EXPECT_TRUE(done);
            continue;
        }
        EXPECT_FALSE(done);
        EXPECT_EQ(seam.asksLeft(), -1);
    }
    return asks;
}
