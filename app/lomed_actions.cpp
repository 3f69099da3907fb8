// The menu actions' slots: each hands its command to the window; commands not built yet say so.
#include "lomed.h"

#include <QAction>

#include "lomedform.h"
#include "messages.h"

void Lomed::notBuilt(QAction *action)
{
    commitEdit(currentCell, true);
    notImplemented(action->text(), this);
}

// No action reaches this slot: the map command is offered without a function.
void Lomed::on_actionKarte_triggered() {}

