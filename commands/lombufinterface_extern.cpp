// Command layer: the exchange with the external statistics program (function call files and its results).
#include "lombufinterface.h"

#include "externcatalogue.h"
#include "externresults.h"
#include "lombuf.h"

void LomBufInterface::runExternFunction(QWidget *parent)
{
    ::runExternFunction(*buf, checkOptions, externChoice, parent);
}

void LomBufInterface::insertExternResults(bool show, QWidget *parent)
{
    const UndoStep step(*this, UndoBarrier::ResultRows);
    if (::insertExternResults(*buf, show, parent))
        modified = true;
    if (resultWindowOpen)
        showResultWindow(parent);
}
