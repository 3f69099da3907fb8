// The program's real interaction: the choices of the seam open the choice dialog.
#include "programinteraction.h"

#include <memory>

#include "lomchoice.h"

ChoiceResult runChoiceDialog(const ChoiceRequest &request, lomSettings *settings, QWidget *parent)
{
    const std::unique_ptr<lomChoice> dialog(
        openChoice(request, settings, nullptr, nullptr, nullptr, parent, true));
    return dialog ? static_cast<const ChoiceResult &>(*dialog) : ChoiceResult();
}

ChoiceResult ProgramInteraction::runChoice(const ChoiceRequest &request, lomSettings *settings,
                                           QWidget *parent)
{
    return runChoiceDialog(request, settings, parent);
}
