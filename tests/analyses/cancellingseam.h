// A scripted seam whose progress window of one label reports Cancel after a number of asks.
#pragma once

#include "scriptedseam.h"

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
