// Whether the main window's table counts as changed, as its save question asks.
#pragma once

#include "lombufinterface.h"
#include "lomed.h"

// A command's work sets the command layer's flag (LomBufInterface::isModified); the window
// sets its own (Lomed::tableChanged) when it repaints the changed cells. The save question
// asks either, and so does a test of "the table changed": every window fixture's changed().
inline bool windowChanged(const Lomed &window)
{
    return window.tableChanged || window.bufInterface->isModified();
}
