// Scripted answers to a choice dialog run through the seam (for tests that link the dialogs).
#pragma once

#include <functional>

#include "lomchoice.h"
#include "scriptedinteraction.h"

// Closes the choice dialog with OK or Cancel after `work` had its turn at it.
inline ScriptedInteraction::DialogHandler answerChoiceDialog(bool ok,
                                                             std::function<void(lomChoice &)> work = nullptr)
{
    return [ok, work](QDialog &d) {
        auto &choice = static_cast<lomChoice &>(d);
        if (work)
            work(choice);
        if (ok)
            choice.onOkButtonClicked();
        else
            choice.onCancelButtonClicked();
        return choice.result();
    };
}
