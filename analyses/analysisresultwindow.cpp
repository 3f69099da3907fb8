// Modal result table of the species analyses: the program's result-table window.
#include "analysisresultwindow.h"

#include <memory>

#include "lomtable.h"
#include "tablerequest.h"

void showAnalysisResult(const QStringList &lines, int rowLabelColumn, const QString &title,
                        QWidget *parent, const QString &folder)
{
    QStringList shown = lines;
    TableRequest request;
    request.title = title;
    request.folder = folder;
    request.rowLabelColumn = rowLabelColumn;
    request.lines = &shown;
    std::unique_ptr<lomTable> window(openTableWindow(request, parent, true, AnalysisResultDialogName));
}
