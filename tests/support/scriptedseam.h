// Installs a scripted interaction for one test: unexpected questions fail the test.
#pragma once

#include <gtest/gtest.h>

#include "scriptedinteraction.h"

// Each test executable links the overrides that fit its library (tests/CMakeLists.txt):
// with widgets a dialog is recorded with its title and takes its handler's result; above
// the choice dialogs a dialog handler can also answer a choice on the real choice dialog,
// below them a choice takes a ChoiceResult only.
class ScriptedSeam : public ScriptedInteraction {
public:
    ScriptedSeam()
    {
        onUnexpected = [](const QString &what) { ADD_FAILURE() << what.toStdString(); };
        setInteraction(this);
    }
    ~ScriptedSeam() override
    {
        setInteraction(nullptr);
        EXPECT_EQ(pendingAnswers(), 0) << "scripted answers left unused";
    }
    ScriptedSeam(const ScriptedSeam &) = delete;
    ScriptedSeam &operator=(const ScriptedSeam &) = delete;

    int execDialog(QDialog &dialog, const QString &name) override;

protected:
    ChoiceResult chooseByDialog(const ChoiceRequest &request, lomSettings *settings,
                                QWidget *parent) override;
};
