// The seam's switch between the real and an installed interaction.
#include "interaction.h"

#include "qtinteraction.h"

namespace {
Interaction *installed = nullptr;
}

Interaction &interaction()
{
    if (installed)
        return *installed;
    static QtInteraction real;
    return real;
}

void setInteraction(Interaction *seam)
{
    installed = seam;
}

BusyCursor::BusyCursor()
{
    interaction().setBusy(true);
}

BusyCursor::~BusyCursor()
{
    interaction().setBusy(false);
}
