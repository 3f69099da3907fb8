// The scripted seam with widgets: a dialog is recorded with its window title, and the result
// its handler gives becomes the dialog's result.
#include "scriptedseam.h"

#include <QDialog>

int ScriptedSeam::execDialog(QDialog &dialog, const QString &name)
{
    const qsizetype at = shown.size();
    const int result = ScriptedInteraction::execDialog(dialog, name);
    if (at < shown.size())
        shown[at].title = dialog.windowTitle();
    dialog.setResult(result);
    return result;
}
