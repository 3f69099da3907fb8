// The program's real interaction: Qt's dialogs and the choice dialog engine.
#pragma once

#include "qtinteraction.h"

// The program installs one at start (setInteraction); every choice that a lower library
// asks through the seam opens a lomChoice here.
class ProgramInteraction : public QtInteraction {
protected:
    ChoiceResult runChoice(const ChoiceRequest &request, lomSettings *settings,
                           QWidget *parent) override;
};

// Builds the request's choice dialog, runs it through the interaction in force and returns
// its answers; an empty descriptor gives none and answers as if cancelled.
ChoiceResult runChoiceDialog(const ChoiceRequest &request, lomSettings *settings, QWidget *parent);
