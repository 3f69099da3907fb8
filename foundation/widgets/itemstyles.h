// The look of a table item by its style class, from the colours and fonts of the settings.
#pragma once

#include "lomsettings.h"

class QTableWidgetItem;

// Gives the item the colours and font of the style class (CellClass); other classes leave
// it as it is.
void styleItem(const lomSettings &settings, QTableWidgetItem *item, int cellClass);
