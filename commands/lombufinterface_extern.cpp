// Command layer: the exchange with the external statistics program (function call files and its results).
#include "lombufinterface.h"

#include "externcatalogue.h"
#include "externresults.h"
#include "interaction.h"
#include "lombuf.h"

void LomBufInterface::runExternFunction(QWidget *parent)
{
    // Writing the exchange files of a large table takes a while; the function's choice and
    // its parameters are asked with the normal cursor.
    const BusyCursor busy;
    ::runExternFunction(*buf, checkOptions, externChoice, parent);
}

void LomBufInterface::insertExternResults(bool show, QWidget *parent)
{
    const BusyCursor busy;
    const UndoStep step(*this, UndoBarrier::ResultRows);
    ::insertExternResults(*buf, show, parent);
    if (resultWindowOpen)
        showResultWindow(parent);
}
