// What a data check run asks of the window that shows the table while it walks.
#pragma once

#include <QString>

#include "rlomcell.h"

// The main window's side of a check run. Cells are in table coordinates.
class CheckRunView {
public:
    virtual ~CheckRunView() = default;
    // Rewrites the visible cells.
    virtual void refreshPanes() = 0;
    // Makes the table cell the current cell of its pane.
    virtual void gotoCell(const RlomCell &tableCell) = 0;
    // Repaints the marked rows, columns and cells.
    virtual void paintMarks() = 0;
    // Shows or hides the status label below the panes.
    virtual void showStatus(bool visible) = 0;
    // Puts the text into the status label and repaints it at once.
    virtual void setStatusText(const QString &text) = 0;
};
