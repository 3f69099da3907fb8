// The program's real interaction: the choices of the seam open the choice dialog.
#include "programinteraction.h"

#include <memory>

#include "lomchoice.h"
#include "memoryshortage.h"

ChoiceResult runChoiceDialog(const ChoiceRequest &request, lomSettings *settings, QWidget *parent)
{
    // Out of memory, the dialog fails before its first widget, not inside one.
    requireRoom();
    const std::unique_ptr<lomChoice> dialog(
        openChoice(request, settings, nullptr, nullptr, nullptr, parent, true));
    return dialog ? static_cast<const ChoiceResult &>(*dialog) : ChoiceResult();
}

ChoiceResult ProgramInteraction::runChoice(const ChoiceRequest &request, lomSettings *settings,
                                           QWidget *parent)
{
    return runChoiceDialog(request, settings, parent);
}
