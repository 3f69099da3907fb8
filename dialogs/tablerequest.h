// The request of the result-table window: the lines to show and how to show them.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

// What a caller fills before `openTableWindow`. The window copies what it needs; `lines`
// and `openFlag` must outlive the call (the flag must outlive the window).
struct TableRequest {
    QString icon;   // window icon name; empty: the program's icon
    QString title;
    bool *openFlag = nullptr;   // true while the window is open
    QSize size{700, 500};
    int rowLabelColumn = 0;   // below 0: rows are numbered 1, 2, ...
    int headerLine = 0;       // line of the column titles; out of range: numbered
    int tableResult = 1;      // 0 after OK, 1 otherwise (see lomTable::tableResult)
    bool sortRows = false;    // sort the lines below the first
    bool sortDescending = false;
    QStringList *lines = nullptr;   // the result lines, cells separated by TAB
    QString folder;                 // where the dialogs that save the list start (tableFolder); "": their own choice
};
