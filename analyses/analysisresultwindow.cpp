// Modal result tables of the calculations and species analyses: the program's result-table window.
#include "analysisresultwindow.h"

#include <memory>

#include "lomtable.h"
#include "tablerequest.h"

// Packs result lines into a TableRequest and runs the table window on it; showAnalysisResult
// passes through here with its fixed window name.
void showResultWindow(const QStringList &lines, int rowLabelColumn, const QString &title, QWidget *parent,
                      const QString &folder, const QString &name)
{
    // The request keeps a pointer to this copy, which must outlive the window; declared before it,
    // it is destroyed after it.
    QStringList shown = lines;
    TableRequest request;
    request.title = title;
    request.folder = folder;
    request.rowLabelColumn = rowLabelColumn;
    request.headerLine = 0;
    request.lines = &shown;
    const std::unique_ptr<lomTable> window(openTableWindow(request, parent, true, name));
}

void showAnalysisResult(const QStringList &lines, int rowLabelColumn, const QString &title,
                        QWidget *parent, const QString &folder)
{
    showResultWindow(lines, rowLabelColumn, title, parent, folder, AnalysisResultDialogName);
}
