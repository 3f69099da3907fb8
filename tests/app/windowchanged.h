// Whether the main window's table counts as changed, as its save question asks.
#pragma once

#include "lombufinterface.h"
#include "lomed.h"

// The command layer keeps the one record of the changed state (LomBufInterface::isChanged);
// the save question asks it, and so does a test of "the table changed": every window
// fixture's changed().
inline bool windowChanged(const Lomed &window)
{
    return window.bufInterface->isChanged();
}
