// Category summary: choosing what to count from the marks, the counted lines and the window.
#include <gtest/gtest.h>

#include "../support/scriptedseam.h"
#include "analysisfixture.h"
#include "categorysummary.h"

#include <QDialog>
#include <QTableView>

namespace {

// Two header rows, two species rows, five relevés.
AnalysisTable summaryTable()
{
    // The fifth relevé is empty in Ort and in both species rows, which gives the counts an empty
    // key. Typ holds both "a" and "A", so folding the case changes its result. The species rows
    // carry the same values and so fall into one group.
    return AnalysisTable({QStringLiteral("T|Ort||A|B|A|A|"), QStringLiteral("T|Typ||a|A|x|y|z")},
                         {QStringLiteral("A|Poa||1|2|1|3|"), QStringLiteral("A|Carex||1|2|1|3|")});
}

CategorySummaryRequest requestAt(int kind, int area, int row)
{
    // keepCase and descending keep their defaults here; resolveSummaryKind sets them from the
    // modifiers that the seam reports.
    CategorySummaryRequest request;
    request.kind = kind;
    request.cell = {area, row, 0};
    request.name = QStringLiteral("Zusammenzug");
    return request;
}

}   // namespace

TEST(CategorySummary, KindFromTheMarksAndModifiers)
{
    // Marked cells, or rows together with columns, give SummaryCells. Columns alone count rows,
    // and the area of the current cell picks header rows (1) or species rows (4). The other cases
    // count columns. Shift clears keepCase and Alt sets descending, neither changing the kind.
    const struct {
        const char *what;
        QList<int> kopfRows, artRows, columns;
        QList<int> kopfCells;   // marked header data cells in row 0
        Qt::KeyboardModifiers modifiers;
        int area;
        int kind;
        bool keepCase, descending;
    } cases[] = {
        {"nothing marked", {}, {}, {}, {}, Qt::NoModifier, 2, SummaryColumns, true, false},
        {"rows marked", {1}, {}, {}, {}, Qt::NoModifier, 2, SummaryColumns, true, false},
        {"columns, header part", {}, {}, {1}, {}, Qt::NoModifier, 1, SummaryKopfRows, true, false},
        {"columns, species part", {}, {}, {1}, {}, Qt::NoModifier, 4, SummaryArtRows, true, false},
        {"cells only", {}, {}, {}, {0, 2}, Qt::NoModifier, 2, SummaryCells, true, false},
        {"rows and columns", {0}, {}, {2}, {}, Qt::NoModifier, 2, SummaryCells, true, false},
        {"shift", {}, {}, {}, {}, Qt::ShiftModifier, 2, SummaryColumns, false, false},
        {"alt", {}, {}, {}, {}, Qt::AltModifier, 2, SummaryColumns, true, true},
    };
    for (const auto &c : cases) {
        ScriptedSeam seam;
        seam.modifiers = c.modifiers;
        // Each case needs a fresh table, because resolving can alter the marks: crossing rows and
        // columns, for example, turn into cell marks.
        AnalysisTable t = summaryTable();
        for (int r : c.kopfRows)
            t.doc.markLine('k', r, true);
        for (int r : c.artRows)
            t.doc.markLine('a', r, true);
        for (int col : c.columns)
            t.doc.markLine('c', col, true);
        for (int col : c.kopfCells)
            t.doc.addCellMark({2, 0, col});
        CategorySummaryRequest request = requestAt(SummaryFromMarks, c.area, 0);
        resolveSummaryKind(t.doc, request);
        EXPECT_EQ(request.kind, c.kind) << c.what;
        EXPECT_EQ(request.keepCase, c.keepCase) << c.what;
        EXPECT_EQ(request.descending, c.descending) << c.what;
    }
}

TEST(CategorySummary, CurrentRowCountedAndMarkedWhenNothingIsMarked)
{
    ScriptedSeam seam;
    AnalysisTable t = summaryTable();
    CategorySummaryRequest request = requestAt(SummaryFromMarks, 2, 0);
    resolveSummaryKind(t.doc, request);
    // Row 0 reads A, B, A, A and empty. Below the heading, each line is the count, a tab and the
    // key, with the keys ascending, so the empty key with its one relevé comes first.
    EXPECT_EQ(categorySummaryLines(t.doc, request),
              (QStringList{"Anzahl\tOrt", "1\t", "3\tA", "1\tB"}));
    EXPECT_TRUE(t.doc.isLineMarked('k', 0));
    EXPECT_FALSE(t.doc.isLineMarked('k', 1));
}

TEST(CategorySummary, CaseFoldedWithShift)
{
    ScriptedSeam seam;
    seam.modifiers = Qt::ShiftModifier;
    AnalysisTable t = summaryTable();
    CategorySummaryRequest request = requestAt(SummaryFromMarks, 2, 1);
    resolveSummaryKind(t.doc, request);
    // "a" and "A" fall together as "A" with count 2, and the other keys are shown in capitals too.
    EXPECT_EQ(categorySummaryLines(t.doc, request),
              (QStringList{"Anzahl\tTyp", "2\tA", "1\tX", "1\tY", "1\tZ"}));
}

TEST(CategorySummary, RowsAndColumnsBecomeCrossingCells)
{
    ScriptedSeam seam;
    AnalysisTable t = summaryTable();
    t.doc.markLine('k', 0, true);
    t.doc.markLine('k', 1, true);
    t.doc.markLine('c', 2, true);
    t.doc.markLine('c', 3, true);
    CategorySummaryRequest request = requestAt(SummaryFromMarks, 2, 0);
    resolveSummaryKind(t.doc, request);
    ASSERT_EQ(request.kind, SummaryCells);
    // Resolving replaces the line marks by marks on the cells where they cross, here rows 0 and 1
    // with columns 2 and 3: four cells, the sum of the counts below (2 + 1 + 1).
    EXPECT_EQ(t.doc.markedLineCount('k'), 0);
    EXPECT_EQ(t.doc.markedLineCount('c'), 0);
    EXPECT_TRUE(t.doc.isCellMarked({2, 1, 3}));
    // Ort A, A; Typ x, y: the cell texts exactly, keepCase not applied.
    EXPECT_EQ(categorySummaryLines(t.doc, request),
              (QStringList{"Anzahl\tEinträge", "2\tA", "1\tx", "1\ty"}));
}

TEST(CategorySummary, RowsGroupedByTheMarkedColumns)
{
    ScriptedSeam seam;
    AnalysisTable t = summaryTable();
    t.doc.markLine('c', 0, true);
    t.doc.markLine('c', 1, true);
    // Area 4 puts the current cell in the species part, so the species rows are grouped and not
    // the header rows.
    CategorySummaryRequest request = requestAt(SummaryFromMarks, 4, 1);
    resolveSummaryKind(t.doc, request);
    // Both species rows read 1, 2 in the columns; the captions are the first row's covers.
    EXPECT_EQ(categorySummaryLines(t.doc, request), (QStringList{"Anzahl\t1\t2", "2\t1\t2"}));

    // Chosen in the dialog without marked columns: every row under the empty key.
    t.doc.unmarkLines('c');
    // Without resolveSummaryKind the kind stands as given, whatever the marks are. The 2 counts
    // the two header rows.
    EXPECT_EQ(categorySummaryLines(t.doc, requestAt(SummaryKopfRows, 2, 0)), (QStringList{"Anzahl", "2\t"}));
    // Cells chosen without marked cells: the first line alone.
    EXPECT_EQ(categorySummaryLines(t.doc, requestAt(SummaryCells, 2, 0)), QStringList{"Anzahl\tEinträge"});
}

TEST(CategorySummary, WindowSortsTheCountsDescendingWithAlt)
{
    ScriptedSeam seam;
    // Alt reverses the order of the keys, not of the counts: B (1), A (3), then the empty key (1).
    seam.modifiers = Qt::AltModifier;
    AnalysisTable t = summaryTable();
    QStringList shownKeys;
    seam.answerDialog([&](QDialog &dialog) {
        const QTableView *table = dialog.findChild<QTableView *>();
        // Row 0 of the model is the heading line and column 1 holds the key. Without a table view
        // the list stays empty and the comparison below fails.
        for (int r = 0; table && r < table->model()->rowCount(); ++r)
            shownKeys.append(table->model()->index(r, 1).data().toString());
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Zusammenzug"));
        return int(QDialog::Accepted);
    });
    CategorySummaryRequest request = requestAt(SummaryFromMarks, 2, 0);
    // The request goes in unresolved: the command itself works out the kind and the Alt order.
    runCategorySummary(t.doc, request, nullptr);
    ASSERT_EQ(seam.shown.size(), 1);
    EXPECT_EQ(seam.shown.at(0).text, CategorySummaryDialogName);
    // The first line stays on top; the counted lines below it run descending.
    EXPECT_EQ(shownKeys, (QStringList{"Ort", "B", "A", ""}));

    // Kind 20 shows nothing.
    CategorySummaryRequest cancelled = requestAt(SummaryNothing, 2, 0);
    runCategorySummary(t.doc, cancelled, nullptr);
    EXPECT_EQ(seam.shown.size(), 1);
}
