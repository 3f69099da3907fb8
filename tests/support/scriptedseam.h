// Installs a scripted interaction for one test: unexpected questions fail the test.
#pragma once

#include <gtest/gtest.h>

#include "scriptedinteraction.h"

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
};
