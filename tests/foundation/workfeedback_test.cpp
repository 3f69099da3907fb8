// One threaded job reports its steps' progress to one window, and every step stops on its Cancel.
#include <gtest/gtest.h>

#include "scriptedseam.h"
#include "workfeedback.h"

#include <atomic>
#include <memory>
#include <thread>
#include <utility>

#include <QList>

namespace {

// A seam whose progress windows count the asks for Cancel and answer yes from ask `cancelAt`
// on (counted from 0; negative: never).
class CountingSeam : public ScriptedSeam {
public:
    explicit CountingSeam(int cancelAt_) : cancelAt(cancelAt_) {}
    std::unique_ptr<ProgressWindow> openProgress(const QString &label, int maximum, QWidget *parent) override
    {
        return std::make_unique<Window>(ScriptedSeam::openProgress(label, maximum, parent), *this);
    }
    int asks = 0;
    int cancelAt;

private:
    class Window : public ProgressWindow {
    public:
        Window(std::unique_ptr<ProgressWindow> recorded_, CountingSeam &seam_)
            : recorded(std::move(recorded_)), seam(seam_)
        {
        }
        void setValue(int value) override { recorded->setValue(value); }
        void close() override { recorded->close(); }
        bool wasCancelled() const override { return false; }
        bool checkCancelled() override
        {
            const int ask = seam.asks++;
            return seam.cancelAt >= 0 && ask >= seam.cancelAt;
        }

    private:
        std::unique_ptr<ProgressWindow> recorded;
        CountingSeam &seam;
    };
};

}   // namespace

// The steps of a job share its window: each run shows the units its items reach and asks
// for Cancel, and so does a step between runs; the asks go to the window that takes a click
// (checkCancelled), not to the bare state.
TEST(WorkFeedback, StepsShareTheWindowAndAskItForCancel)
{
    CountingSeam seam(-1);
    WorkFeedback feedback(QStringLiteral("Bestimmen ..."), 50, 10, nullptr, 3);
    EXPECT_EQ(feedback.threads(), 3);
    std::atomic<int> ran{0};
    EXPECT_TRUE(feedback.run(20, [&](int, int) { ++ran; }));   // the window stays where it is
    EXPECT_TRUE(feedback.run(
        30, [&](int, int) { ++ran; }, [](int done) { return 20 + done; }));
    EXPECT_FALSE(feedback.isCanceled());
    feedback.setProgress(50);
    feedback.close();
    EXPECT_EQ(ran.load(), 50);
    ASSERT_EQ(seam.progress.size(), 1);
    EXPECT_EQ(seam.progress[0].maximum, 5);
    ASSERT_GE(seam.progress[0].values.size(), 2);
    EXPECT_EQ(seam.progress[0].values.first(), 2);
    EXPECT_EQ(seam.progress[0].values.last(), 5);
    EXPECT_TRUE(seam.progress[0].closed);
    EXPECT_GE(seam.asks, 5);   // each run at its start and end, and the step between
}

// Cancel seen by one step stops it and every later one: they run no item and the window is
// not asked again.
TEST(WorkFeedback, CancelStopsThisStepAndEveryLaterOne)
{
    for (int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        CountingSeam seam(1);   // the first step's end
        WorkFeedback feedback(QStringLiteral("x"), 10, 1, nullptr, threads);
        std::atomic<int> ran{0};
        EXPECT_FALSE(feedback.run(10, [&](int, int) { ++ran; }));
        const int asks = seam.asks;
        EXPECT_TRUE(feedback.isCanceled());
        EXPECT_FALSE(feedback.run(10, [&](int, int) { ++ran; }));
        EXPECT_EQ(ran.load(), 10);
        EXPECT_EQ(seam.asks, asks);
    }
}

// A job without a window (a benchmark, a caller that shows nothing) runs every step and is
// never cancelled.
TEST(WorkFeedback, WithoutAWindowNothingIsShownNorCancelled)
{
    ScriptedSeam seam;
    seam.cancelProgress = true;
    WorkFeedback feedback(2);
    std::atomic<int> ran{0};
    EXPECT_TRUE(feedback.run(
        7, [&](int, int) { ++ran; }, [](int done) { return done; }));
    feedback.setProgress(7);
    EXPECT_FALSE(feedback.isCanceled());
    EXPECT_EQ(ran.load(), 7);
    EXPECT_TRUE(seam.progress.isEmpty());
}

// A step whose items must keep their order runs them one after the other on the calling
// thread, whatever the job's threads, showing and asking as run does. Cancel at its first
// ask runs no item; Cancel at its last ask, after every item ran, still answers false, and
// the job asks nothing more.
TEST(WorkFeedback, StepInOrderRunsOnTheCallingThreadAndKeepsItsCancel)
{
    for (int cancelAt : {-1, 0, 1}) {
        SCOPED_TRACE(cancelAt);
        CountingSeam seam(cancelAt);
        WorkFeedback feedback(QStringLiteral("x"), 10, 1, nullptr, 4);
        const std::thread::id caller = std::this_thread::get_id();
        QList<int> order;
        bool elsewhere = false;
        const bool done = feedback.runInOrder(
            10,
            [&](int item) {
                order << item;
                elsewhere = elsewhere || std::this_thread::get_id() != caller;
            },
            [](int items) { return items; });
        EXPECT_FALSE(elsewhere);
        EXPECT_EQ(done, cancelAt < 0);
        EXPECT_EQ(order.size(), cancelAt == 0 ? 0 : 10);
        for (int i = 0; i < order.size(); ++i)
            EXPECT_EQ(order.at(i), i);
        const int asks = seam.asks;
        EXPECT_EQ(feedback.isCanceled(), cancelAt >= 0);
        if (cancelAt >= 0) {
            EXPECT_EQ(seam.asks, asks);
            EXPECT_FALSE(feedback.runInOrder(3, [&](int item) { order << item; }));
        } else {
            ASSERT_EQ(seam.progress.size(), 1);
            EXPECT_EQ(seam.progress[0].values.first(), 0);
            EXPECT_EQ(seam.progress[0].values.last(), 10);
        }
    }
}
