// Counting categories of rows, relevés or marked cells and showing the counts.
#include "categorysummary.h"
#include "checkedlists.h"

#include "covercodes.h"
#include "interaction.h"
#include "lombuf.h"
#include "lomtable.h"
#include "tablerequest.h"
#include "textfiles.h"

#include <QMap>

#include <memory>

namespace {

const QString Tab = QStringLiteral("\t");

// Whether any header or species row is marked.
bool anyRowMarked(const LomBuf &doc)
{
    return doc.markedLineCount(QLatin1Char('k')) > 0 || doc.markedLineCount(QLatin1Char('a')) > 0;
}

// For each marked column: TAB and the text of row 0 of the data area (2 or 4).
QString columnCaptions(const LomBuf &doc, int area)
{
    QString caption;
    for (int c : doc.markedLinesBelow(QLatin1Char('c'), doc.columnCount()))
        caption += Tab + doc.getCellText({area, 0, c});
    return caption;
}

// Counts every marked data cell's text, header data first, then species data; a species
// cell without a cover (a 0) counts as an empty one.
QMap<QString, int> countMarkedCells(LomBuf &doc)
{
    // The map keeps its keys sorted, which gives the result lines their plain text order.
    QMap<QString, int> counts;
    for (int area : {KopfDataArea, ArtDataArea}) {
        const CellMarkMap *marks = doc.getCellMarks(area);
        if (!marks)
            continue;
        marks->forEachCell([&](int row, int col) {
            const QString text = doc.getCellText({area, row, col});
            // Species texts that hold no cover share the empty key with empty cells, while header
            // texts are counted as they stand.
            ++counts[area == ArtDataArea && !holdsCover(text) ? QString() : text];
        });
    }
    return counts;
}

}   // namespace

// Settles the kind from the marks before categorySummaryLines reads it. The modifier keys are
// looked at only for a kind still open, so a request with a fixed kind keeps its own keepCase and
// descending.
void resolveSummaryKind(LomBuf &doc, CategorySummaryRequest &request)
{
    if (request.kind != SummaryFromMarks)
        return;
    const Qt::KeyboardModifiers modifiers = interaction().keyboardModifiers();
    if (modifiers & Qt::ShiftModifier)
        request.keepCase = false;
    if (modifiers & Qt::AltModifier)
        request.descending = true;
    const bool rows = anyRowMarked(doc);
    const bool columns = doc.markedLineCount(QLatin1Char('c')) > 0;
    if (rows && columns)
        doc.convertMarks(QLatin1Char('x'));
    // The marks are read again because the conversion above may have changed them; the choice
    // below must rest on the present state, not on rows and columns.
    const bool rowsNow = anyRowMarked(doc);
    const bool columnsNow = doc.markedLineCount(QLatin1Char('c')) > 0;
    // Cell marks decide only when no row, no column and not the whole table is marked. Otherwise
    // marked columns lead to counting rows, in the part that holds the current cell, and
    // everything else counts relevés.
    if (doc.queryMarks(MarkQueryCell) && !rowsNow && !columnsNow && !doc.isTableMarked())
        request.kind = SummaryCells;
    else if (columnsNow)
        request.kind = isKopfArea(request.cell.area) ? SummaryKopfRows : SummaryArtRows;
    else
        request.kind = SummaryColumns;
}

QStringList categorySummaryLines(LomBuf &doc, const CategorySummaryRequest &request)
{
    QString caption;
    QMap<QString, int> counts;
    QStringList labels, itemLabels;
    switch (request.kind) {
    case SummaryKopfRows:
        caption = columnCaptions(doc, KopfDataArea);
        // Only the counts are used here; labels and itemLabels are filled because the call demands
        // them.
        doc.buildCategories(KopfDataArea, labels, itemLabels, QString(), 0, &counts, request.keepCase);
        break;
    case SummaryArtRows:
        caption = columnCaptions(doc, ArtDataArea);
        doc.buildCategories(ArtDataArea, labels, itemLabels, QString(), 0, &counts, request.keepCase);
        break;
    case SummaryColumns: {
        // Without a marked row the current cell's row stands in. It is really marked in the table,
        // and this must happen before the captions below are collected from the marks.
        if (!anyRowMarked(doc) && request.cell.row >= 0) {
            const bool kopf = isKopfArea(request.cell.area);
            const int rows = kopf ? doc.kopfRowCount() : doc.artRowCount();
            // A row number past the end of its part marks nothing.
            if (request.cell.row < rows) {
                doc.markLine(kopf ? QLatin1Char('k') : QLatin1Char('a'), request.cell.row, true);
                doc.addRepaintLine(kopf ? KopfHeadArea : ArtHeadArea, request.cell.row);
            }
        }
        const QStringList kopfLabels = doc.getRowLabels(QLatin1Char('k'));
        for (int r : doc.markedLinesBelow(QLatin1Char('k'), doc.kopfRowCount()))
            caption += Tab + kopfLabels.value(r);
        const QStringList artLabels = doc.getRowLabels(QLatin1Char('a'));
        // Species captions follow the header captions, so the heading names the marked header rows
        // first.
        for (int r : doc.markedLinesBelow(QLatin1Char('a'), doc.artRowCount()))
            caption += Tab + artLabels.value(r);
        doc.buildCategories(0, labels, itemLabels, QString(), 0, &counts, request.keepCase);
        break;
    }
    case SummaryCells:
        caption = Tab + QStringLiteral("Einträge");
        counts = countMarkedCells(doc);
        break;
    default:
        return {};
    }
    // The caption already starts with a TAB, so marked columns Ort and Typ give "Anzahl", "Ort",
    // "Typ" as three fields. This heading is there even when nothing was counted, so an empty list
    // means an unknown kind only.
    QStringList lines = listOrThrow<QString>({QStringLiteral("Anzahl") + caption});
    lines.reserve(counts.size() + 1);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        lines.append(QString::number(it.value()) + Tab + it.key());
    return lines;
}

void runCategorySummary(LomBuf &doc, CategorySummaryRequest &request, QWidget *parent)
{
    if (request.kind == SummaryNothing)
        return;
    resolveSummaryKind(doc, request);
    QStringList lines = categorySummaryLines(doc, request);
    if (lines.isEmpty())
        return;
    TableRequest table;
    table.icon = request.name;
    table.title = QStringLiteral("Zusammenzug");
    table.rowLabelColumn = -1;
    table.headerLine = 0;
    table.sortRows = true;
    table.sortDescending = request.descending;
    // The table gets a pointer, not a copy: lines must outlive the window. Being declared earlier,
    // it is destroyed after it.
    table.lines = &lines;
    table.folder = doc.dialogFolder();
    std::unique_ptr<lomTable> window(openTableWindow(table, parent, true, CategorySummaryDialogName));
}
