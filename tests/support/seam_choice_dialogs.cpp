// The scripted seam above the choice dialogs: a dialog handler answers a choice on the real
// choice dialog.
#include "scriptedseam.h"

#include "programinteraction.h"

ChoiceResult ScriptedSeam::chooseByDialog(const ChoiceRequest &request, lomSettings *settings,
                                          QWidget *parent)
{
    return runChoiceDialog(request, settings, parent);
}
