// The scripted seam without widgets: dialogs are recorded by name only.
#include "scriptedseam.h"

int ScriptedSeam::execDialog(QDialog &dialog, const QString &name)
{
    return ScriptedInteraction::execDialog(dialog, name);
}
