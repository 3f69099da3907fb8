// The window of the main window's memory sweeps: the survey table, answers that arm the failing allocation as a dialog closes, and one run of a command with its n-th allocation failing.
#pragma once

#include <QAction>
#include <QDialog>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "analysesfixture.h"
#include "failingallocation.h"

class FailingWindow : public AnalysisWindow {
protected:
    void TearDown() override { allocationFailed(); }

    // The dialogs and files of one run; `arm` goes into the last answer before the command's
    // work. A command without a dialog is armed right before its action is triggered.
    using Answers = std::function<void(const std::function<void()> &arm)>;

    // Queues the answer to a choice dialog that arms the failure as the dialog closes.
    void answerArming(const DialogAnswer &answer, const std::function<void()> &arm)
    {
        seam.answerDialog([answer, arm](QDialog &d) {
            const int result = answerChoice(answer)(d);
            arm();
            return result;
        });
    }
    // A run's answers to one choice dialog, armed as it closes.
    Answers armingChoice(const DialogAnswer &answer)
    {
        return [this, answer](const std::function<void()> &arm) { answerArming(answer, arm); };
    }

    // The command of `actionName` run once with the memory it needs, in a window set up afresh
    // and prepared by `prepare` (both may be empty): the window then holds its whole result.
    void runWhole(const char *actionName, const std::function<void()> &prepare, const Answers &answers)
    {
        SetUp();
        if (prepare)
            prepare();
        if (answers)
            answers([] {});
        trigger(actionName);
    }

    // Triggers `action` with its n-th allocation failing, armed by `answers` (or right before the
    // trigger where there are none). Gives what the run showed when an allocation stopped it, the
    // answers it left unused dropped; nothing where it got through.
    std::optional<QStringList> runStopped(QAction &action, const Answers &answers, long n)
    {
        const int shown = int(seam.shown.size());
        const auto arm = [n] { failAllocation(n); };
        if (answers)
            answers(arm);
        else
            arm();
        action.trigger();
        if (!allocationFailed())
            return std::nullopt;
        seam.dropAnswers();
        return seam.shownTexts().mid(shown);
    }
};
