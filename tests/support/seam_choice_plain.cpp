// The scripted seam below the choice dialogs: a choice is answered with a ChoiceResult only.
#include "scriptedseam.h"

ChoiceResult ScriptedSeam::chooseByDialog(const ChoiceRequest &request, lomSettings *settings,
                                          QWidget *parent)
{
    return ScriptedInteraction::chooseByDialog(request, settings, parent);
}
