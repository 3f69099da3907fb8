// The real side of the seam installed for one test: real message boxes and progress windows.
#pragma once

#include "qtinteraction.h"

struct RealInteraction : QtInteraction {
    RealInteraction() { setInteraction(this); }
    ~RealInteraction() override { setInteraction(nullptr); }
    RealInteraction(const RealInteraction &) = delete;
    RealInteraction &operator=(const RealInteraction &) = delete;

protected:
    // No choice dialog below the dialogs library: these tests ask none.
    ChoiceResult runChoice(const ChoiceRequest &, lomSettings *, QWidget *) override { return {}; }
};
