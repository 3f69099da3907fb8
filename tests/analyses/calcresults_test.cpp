// Running the engine on collected rows and placing its results as rows, Scores texts and lists.
#include "analysisfixture.h"
#include "calcdata.h"
#include "calcrequest.h"
#include "calcresults.h"
#include "lomtable.h"
#include "messages.h"
#include "scriptedseam.h"

#include <gtest/gtest.h>

namespace {

// The Scores field of a row's result cell.
QString scoreOf(const LomBuf &doc, QChar part, int row)
{
    // Area 1 holds the labels of the header rows and area 3 those of the species rows; the Scores
    // text is field 4 of the semicolon list in column 2. With fewer fields value(4) gives an empty
    // string, so a row without scores reads as "".
    return doc.getCellText({part == QLatin1Char('k') ? 1 : 3, row, 2}).split(QLatin1Char(';')).value(4);
}

// Records the text of every result list shown and closes it.
void recordList(ScriptedSeam &seam, QString *text)
{
    // Has to be queued before the run that shows the list. The cast is unchecked, so the next
    // dialog must be a lomTable, and the string must outlive it because only its pointer is
    // captured.
    seam.answerDialog([text](QDialog &d) {
        *text = static_cast<lomTable &>(d).listText();
        return 0;
    });
}

// A response y = 2x + 1 + noise and its explanatory row over five relevés.
struct RegressionTable : AnalysisTable {
    // Row 'y' is marked in role set 1 and row 'x' in set 2, while the text row 'Ort' stays
    // unmarked. The line gives 3, 5, 7, 9 and 11, so the noise is 0.1, -0.1, 0.2, 0 and -0.2.
    RegressionTable()
        : AnalysisTable({"F|y||3.1|4.9|7.2|9|10.8", "F|x||1|2|3|4|5", "T|Ort||a|a|b|b|b"}, {"A|Sp||1|||2|"})
    {
        doc.setRoleMarks("1", 1);
        doc.setRoleMarks("01", 2);
    }
    // A linear regression of y on x with the options, its rows collected.
    CalcRequest collect(quint32 options)
    {
        CalcRequest request;
        request.category = CategoryRegression;
        request.operation = OperationLinearRegression;
        request.roleBits = RoleData | RoleVars;
        request.optionBits = options;
        // ASSERT_TRUE would not compile here, as it returns without a value while collect returns
        // a request. A failure is recorded and the caller goes on.
        EXPECT_TRUE(provideData(doc, request));
        return request;
    }
};

}   // namespace

TEST(PlaceResults, MatrixRowsGoToTheColumnsOfTheirTags)
{
    AnalysisTable t({"T|Ort||a|b|c|d"}, {"A|Sp||||"});
    lomMatrix m;
    m.appendRow({1.5, 2, 3}, 0, "r1");
    m.appendRow({4, 5, 6}, 1, "r2");
    // Matrix column i goes to document column colTags[i]. For 'r1' the 1.5 lands in column 0 and
    // the 2 in column 2; column 1 stays empty, and the 3 is dropped because the table has no
    // column 5.
    m.colTags = {0, 2, 5};
    NumberFormat format;
    appendMatrixRows(t.doc, m, format);
    EXPECT_EQ(kopfRows(t.doc),
              QStringList({"T|Ort||a|b|c|d", "F|r1||1.5||2|", "F|r2||4||5|"}));
}

TEST(PlaceResults, ScoresTextsOfResultLines)
{
    // The first line gives the column names, the first field of a further line its row name. An
    // underscore joins the two and a blank ends the name, so blanks and underscores inside names
    // become dots.
    EXPECT_EQ(scoreTextsOfLines({"Variable\tMean value", "Row A\t3.5"}), QStringList({"Row.A_Mean.value 3.5"}));
    // An empty value leaves its name with a trailing blank. The line "c" has no values and yields
    // an empty text rather than none, so the texts stay aligned with the result lines.
    EXPECT_EQ(scoreTextsOfLines({"V\tn\tmin_x", "a_b\t2\t", "c"}),
              QStringList({"a.b_n 2 a.b_min.x ", ""}));
    EXPECT_TRUE(scoreTextsOfLines({}).isEmpty());
}

TEST(PlaceResults, SpeciesAndFactorScoresGoToTheRowsTheyWereCollectedFrom)
{
    AnalysisTable t({"F|a||1|2", "T|b||1|2", "I|c||1|2"}, {"A|Sp1||1|", "K|Notiz|||", "A|Sp2||1|", "A|Sp3||1|"});
    lomMatrix m;
    // The tags 0 and 1 do not decide the target rows: below, the same two matrix rows go to
    // species 2 and 3, then to 0 and 2, following the role set at the time of writing.
    m.appendRow({0.5, -1}, 0, "");
    m.appendRow({2, 3}, 1, "");
    m.colNames = QStringList{"Achse1", "Achse2"};
    NumberFormat format;

    // Chosen species only: the comment row among them is never collected, so the matrix rows
    // go to the second and third species, not to the comment.
    t.doc.setRoleMarks("0111", 4);
    writeScoreResults(t.doc, 'a', m, format);
    EXPECT_EQ(scoreOf(t.doc, 'a', 0), "");
    EXPECT_EQ(scoreOf(t.doc, 'a', 1), "");
    EXPECT_EQ(scoreOf(t.doc, 'a', 2), "Achse1 0.5 Achse2 -1");
    EXPECT_EQ(scoreOf(t.doc, 'a', 3), "Achse1 2 Achse2 3");
    EXPECT_EQ(t.doc.getResultCaptions('a').split(';').value(4), "Species scores");

    // An empty species role set collects every species: each gets its row, the last none.
    t.doc.setRoleMarks("", 4);
    writeScoreResults(t.doc, 'a', m, format);
    EXPECT_EQ(scoreOf(t.doc, 'a', 0), "Achse1 0.5 Achse2 -1");
    EXPECT_EQ(scoreOf(t.doc, 'a', 2), "Achse1 2 Achse2 3");
    // This row held "Achse1 2 Achse2 3" after the first call. Writing again must clear it, or
    // scores of an earlier run would stay beside the new ones.
    EXPECT_EQ(scoreOf(t.doc, 'a', 3), "");

    // Factor scores belong to the numeric rows they were computed from (role set 1); a text
    // row of the set is not collected and gets nothing.
    t.doc.setRoleMarks("111", 1);
    writeScoreResults(t.doc, 'k', m, format);
    EXPECT_EQ(scoreOf(t.doc, 'k', 0), "Achse1 0.5 Achse2 -1");
    EXPECT_EQ(scoreOf(t.doc, 'k', 1), "");
    EXPECT_EQ(scoreOf(t.doc, 'k', 2), "Achse1 2 Achse2 3");
    EXPECT_EQ(t.doc.getResultCaptions('k').split(';').value(4), "Factor scores");
}

// provideData is not called, so the engine holds no rows and the run has to be refused.
TEST(PlaceResults, RefusedCalculationShowsTheReasonAndChangesNothing)
{
    ScriptedSeam seam;
    AnalysisTable t({"F|x||1|2"}, {"A|Sp||1|"});
    CalcRequest request;
    request.category = CategorySummary;
    request.operation = OperationByCategory;
    EXPECT_FALSE(runCalculation(t.doc, request, nullptr));
    EXPECT_EQ(seam.shownTexts(), QStringList({"Ich kann ohne Daten nichts rechnen.\nBitte etwas markieren."}));
    EXPECT_EQ(t.doc.kopfRowCount(), 1);
}

// Six values fall into the groups a, b and c. Three groups give the pairs a-b, a-c and b-c, so
// with the heading line there are 4 result lines after Yes and none after No.
TEST(PlaceResults, TestsOfMoreThanTwoSamplesAskFirst)
{
    struct Case {
        const char *what;
        int answer;
        bool tested;
    };
    const Case cases[] = {
        {"declined: nothing else is said or computed", AnswerNo, false},
        {"agreed: every pair is tested and listed", AnswerYes, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedSeam seam;
        AnalysisTable t({"F|v||1|2|3|4|5|6", "T|Zustand||c|a|b|a|b|c"}, {"A|Sp||||||"});
        t.doc.setRoleMarks("1", RoleData);
        t.doc.setRoleMarks("01", RoleTreat);
        CalcRequest request;
        request.category = CategoryTests;
        request.operation = OperationTwoSampleTests;
        request.testBits = TestT | TestClassic;
        request.roleBits = RoleData | RoleTreat;
        ASSERT_TRUE(provideData(t.doc, request));
        seam.answerButton(c.answer);
        QString listed;
        if (c.tested)
            recordList(seam, &listed);
        // The return value is false in both cases: agreed results go to a list alone, without a
        // change to the table.
        EXPECT_FALSE(runCalculation(t.doc, request, nullptr));
        ASSERT_FALSE(seam.shown.isEmpty());
        EXPECT_EQ(seam.shown.at(0).kind, QStringLiteral("question"));
        EXPECT_EQ(seam.shown.at(0).text, QStringLiteral("Mehr als 2 Stichproben (nämlich 3)."));
        EXPECT_EQ(seam.shown.at(0).detail, QStringLiteral("Weiter?"));
        EXPECT_EQ(seam.shown.size(), c.tested ? 2 : 1);
        EXPECT_EQ(t.doc.math().resultLines.size(), c.tested ? 4 : 0);
        EXPECT_EQ(listed.contains(QStringLiteral("b - c (v)")), c.tested);
        EXPECT_EQ(t.doc.kopfRowCount(), 2);
    }
}

TEST(PlaceResults, FailedAnalysisShowsItsReasonAndCountsAsRun)
{
    ScriptedSeam seam;
    AnalysisTable t({"F|d||1|2", "T|group||a|a"}, {"A|Sp|||"});
    t.doc.setRoleMarks("1", RoleData);
    t.doc.setRoleMarks("01", RoleTreat);
    CalcRequest request;
    request.category = CategoryMultivariate;
    request.operation = OperationDiscriminant;
    request.roleBits = RoleData | RoleTreat;
    request.optionBits = OptionFittedRows;
    ASSERT_TRUE(provideData(t.doc, request));
    // True does not mean that rows were added: both relevés are in group 'a', so the analysis ends
    // with its message, and the table keeps its 2 header rows.
    EXPECT_TRUE(runCalculation(t.doc, request, nullptr));
    ASSERT_EQ(seam.shown.size(), 1);
    EXPECT_EQ(seam.shown.at(0).kind, QStringLiteral("message"));
    EXPECT_EQ(seam.shown.at(0).text, QStringLiteral("Weniger als 2 Klassen.\nIch kann keine Diskriminanzanalyse rechnen."));
    EXPECT_TRUE(seam.shown.at(0).title.isEmpty());
    EXPECT_EQ(t.doc.kopfRowCount(), 2);
}

// The relevés a correspondence analysis leaves out for want of species are named once,
// by column and first header row; beyond ten they are counted.
TEST(PlaceResults, RelevesWithoutSpeciesAreNamedOnceInTheCorrespondenceAnalysis)
{
    // The empty columns are counted from 0, those in the notice from 1: columns 1 and 3 are
    // reported as 2 and 4. A header text follows in brackets where there is one, here only for the
    // first two columns.
    const struct {
        int columns;
        QList<int> empty;
        QString notice;
    } cases[] = {
        {4, {1, 3}, QStringLiteral("2 Aufnahmen enthalten keine Art; die Korrespondenzanalyse lässt sie aus, sie erhalten "
                                   "keine Werte.\nSpalten 2 (R2), 4")},
        {14, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, QStringLiteral("12 Aufnahmen enthalten keine Art; die Korrespondenzanalyse "
                                                                    "lässt sie aus, sie erhalten keine Werte.\nSpalten 1 (R1), "
                                                                    "2 (R2), 3, 4, 5, 6, 7, 8, 9, 10 und 2 weitere")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.columns);
        ScriptedSeam seam;
        QString head = QStringLiteral("T|Nr||R1|R2|");
        QString first = QStringLiteral("A|Sp1|");
        QString second = QStringLiteral("A|Sp2|");
        for (int j = 0; j < c.columns; ++j) {
            if (j >= 2)
                head += QLatin1Char('|');
            const bool empty = c.empty.contains(j);
            // In an empty relevé one species is written as "0" and the other as an empty cell, and
            // both must count as absent.
            first += QLatin1Char('|') + (empty ? QStringLiteral("0") : QString::number(j + 1));
            // The second species runs through 1, 3, 5 in turn, which keeps the remaining relevés
            // from being proportional, 1:1 against 3:5 in the first case. Proportional relevés
            // would leave a correspondence analysis no variation and so no axis.
            second += QLatin1Char('|') + (empty ? QString() : QString::number(2 * (j % 3) + 1));
        }
        AnalysisTable t({head}, {first, second});
        t.doc.setRoleMarks("11", RoleSpeciesCover);
        CalcRequest request;
        request.category = CategoryMultivariate;
        request.operation = OperationCorrespondence;
        request.roleBits = RoleSpeciesCover;
        request.optionBits = OptionFittedRows;
        request.outputCount = 1;
        ASSERT_TRUE(provideData(t.doc, request));
        runCalculation(t.doc, request, nullptr);
        ASSERT_EQ(seam.shown.size(), 1);
        EXPECT_EQ(seam.shown.at(0).text, c.notice);
    }
}

// A result the data leave undefined says why in one message: a t test of constant values
// stands as NA beside the others, and a correspondence analysis with one species with cover
// writes no axis (nor the notice of a relevé left out, which the reason covers).
TEST(PlaceResults, UndefinedResultsSayWhy)
{
    {
        // Four equal values have a standard deviation of 0, so the t statistic would divide by 0.
        // Row 'v' varies and shows that the p-value of its neighbour in the list is not affected.
        ScriptedSeam seam;
        AnalysisTable t({"F|konstant||5|5|5|5", "F|v||1|2|4|3"}, {"A|Sp||||1|"});
        t.doc.setRoleMarks("11", RoleData);
        CalcRequest request;
        request.category = CategoryTests;
        request.operation = OperationOneSampleTests;
        request.testBits = TestT | TestClassic;
        request.roleBits = RoleData;
        ASSERT_TRUE(provideData(t.doc, request));
        QString listed;
        recordList(seam, &listed);
        runCalculation(t.doc, request, nullptr);
        ASSERT_EQ(seam.shown.size(), 2);   // the notice, then the list
        EXPECT_EQ(seam.shown.first().kind, QStringLiteral("message"));
        EXPECT_EQ(seam.shownTexts().first(),
                  QStringLiteral("Der t-Test ist nicht definiert, da die Werte konstant sind (Standardfehler 0); sein "
                                 "p-Wert ist als NA angegeben: konstant"));
        // t.test(c(5, 5, 5, 5)) stops: "data are essentially constant"; t.test(c(1, 2, 4, 3))$p.value 0.0213
        EXPECT_TRUE(listed.contains(QStringLiteral("konstant\tNA\t")));
        EXPECT_FALSE(listed.contains(QStringLiteral("v\tNA")));
    }
    {
        ScriptedSeam seam;
        // 'Sp1' alone has cover, in R1 and R2; R3 is the empty relevé whose own notice must not
        // appear.
        AnalysisTable t({QStringLiteral("T|Nr||R1|R2|R3")}, {"A|Sp1||3|1|", "A|Sp2||||"});
        t.doc.setRoleMarks("11", RoleSpeciesCover);
        CalcRequest request;
        request.category = CategoryMultivariate;
        request.operation = OperationCorrespondence;
        request.roleBits = RoleSpeciesCover;
        request.optionBits = OptionFittedRows;
        request.outputCount = 2;
        ASSERT_TRUE(provideData(t.doc, request));
        runCalculation(t.doc, request, nullptr);
        ASSERT_EQ(seam.shownTexts().size(), 1);
        EXPECT_EQ(seam.shownTexts().first(),
                  QStringLiteral("Nur eine Art hat eine Deckung: Die Korrespondenzanalyse braucht mindestens zwei "
                                 "Arten mit Deckung und gibt keine Achse aus.\nDie Tabelle bleibt unverändert."));
        EXPECT_EQ(t.doc.kopfRowCount(), 1);
    }
}

// The categories that group statistics leave out for holding a single relevé are named in
// one notice, in the singular for one and counted for several; beyond ten the rest are counted.
TEST(PlaceResults, CategoriesOfOneReleveAreNamedOnceInTheGroupStatistics)
{
    // The types string holds the category of each relevé. In A|B|A|C|B the categories A and B
    // occur twice and form groups, C only once; in the third case b to m are 12 single ones, ten
    // named and 2 counted.
    const struct {
        QString types;
        QString notice;
    } cases[] = {
        {QStringLiteral("A|B|A|C|B"), QStringLiteral("Eine Kategorie hat nur eine Aufnahme; sie bildet keine Gruppe und "
                                                     "erhält keine Spalten: Typ: C")},
        {QStringLiteral("A|B|A|C|D"), QStringLiteral("3 Kategorien haben nur eine Aufnahme; sie bilden keine Gruppe und "
                                                     "erhalten keine Spalten: Typ: B, Typ: C, Typ: D")},
        {QStringLiteral("A|A|b|c|d|e|f|g|h|i|j|k|l|m"),
         QStringLiteral("12 Kategorien haben nur eine Aufnahme; sie bilden keine Gruppe und erhalten keine Spalten: "
                        "Typ: b, Typ: c, Typ: d, Typ: e, Typ: f, Typ: g, Typ: h, Typ: i, Typ: j, Typ: k und 2 weitere")},
    };
    // The mean of the value row in each category, into the Scores field.
    CalcRequest groupMeans;
    groupMeans.category = CategoryEvaluation;
    groupMeans.operation = OperationFactorScores;
    groupMeans.roleBits = RoleData | RoleTreat;
    groupMeans.statisticBits = 0x1;
    groupMeans.optionBits = OptionScoresField;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.types.toStdString());
        ScriptedSeam seam;
        QString values = QStringLiteral("F|v|");
        for (int j = 0; j < c.types.count(QLatin1Char('|')) + 1; ++j)
            values += QStringLiteral("|%1").arg(j + 1);
        AnalysisTable t({values, QStringLiteral("T|Typ||") + c.types}, {QStringLiteral("A|Sp||1")});
        t.doc.setRoleMarks("1", RoleData);
        t.doc.setRoleMarks("01", RoleTreat);
        // provideData may change the request it is given, so each case works on its own copy of
        // the template.
        CalcRequest request = groupMeans;
        ASSERT_TRUE(provideData(t.doc, request));
        EXPECT_TRUE(runCalculation(t.doc, request, nullptr));
        ASSERT_EQ(seam.shown.size(), 1);
        EXPECT_EQ(seam.shown.at(0).kind, QStringLiteral("message"));
        EXPECT_EQ(seam.shown.at(0).text, c.notice);
    }
}

// With the report alone there is nothing to place in the table, so the run returns false although
// it computed its results.
TEST(PlaceResults, RegressionReportOnlyIsShownAndLeavesTheTable)
{
    ScriptedSeam seam;
    RegressionTable t;
    CalcRequest request = t.collect(OptionReport);
    QString shown;
    recordList(seam, &shown);
    EXPECT_FALSE(runCalculation(t.doc, request, nullptr));
    EXPECT_EQ(t.doc.kopfRowCount(), 3);
    EXPECT_FALSE(shown.isEmpty());
    ASSERT_GE(t.doc.math().resultLines.size(), 2);
    // Compares only the first field of a result line, which ties the window to the engine's lines
    // without depending on how their numbers are laid out. The size check before it keeps at(1)
    // within range.
    EXPECT_TRUE(shown.contains(t.doc.math().resultLines.at(1).split('\t').first()));
}

TEST(PlaceResults, FittedRowsAreTheEnginesRows)
{
    ScriptedSeam seam;
    RegressionTable t;
    CalcRequest request = t.collect(OptionFittedRows | OptionResidualRows);
    EXPECT_TRUE(runCalculation(t.doc, request, nullptr));

    // The same rows handed to an engine directly.
    lomMath direct;
    // Tags and roles repeat what collect hands over: row 0 in role 1, row 1 in role 2. The run
    // only appended rows behind the first three, so rows 0 and 1 still hold the input.
    direct.addRow(t.doc.rowCells(2, 0), 0, "y", 1, 0);
    direct.addRow(t.doc.rowCells(2, 1), 1, "x", 2, 0);
    QString message;
    ASSERT_EQ(direct.calculate(request, message), 1);
    // The rows of matrix4 are appended after the three header rows, so engine row i is document
    // row 3 + i.
    ASSERT_EQ(t.doc.kopfRowCount(), 3 + direct.matrix4.rowCount());
    NumberFormat format = request.numberFormat;
    // The cells are compared as text, so the engine's numbers have to pass through the same
    // format, the request's own with selector 'e'.
    format.selector = 'e';
    for (int i = 0; i < direct.matrix4.rowCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t.doc.getRowType(1, 3 + i), QLatin1Char('F'));
        EXPECT_EQ(t.doc.rowCells(1, 3 + i).value(1), direct.matrix4.rowName(i));
        QStringList expected;
        for (int c = 0; c < 5; ++c)
            expected << formatNumber(direct.matrix4.value(i, c), &format);
        EXPECT_EQ(t.doc.rowCells(2, 3 + i), expected);
    }
}

TEST(PlaceResults, TestResultsIntoTheScoresFieldOrAList)
{
    struct Case {
        const char *what;
        quint32 options;
        bool window;
        bool placed;
    };
    // The placed flag is also the expected return value: the run gives true only where the Scores
    // field is written. With no option set the results still have to be seen, so the list opens.
    const Case cases[] = {
        {"scores only", OptionScoresField, false, true},
        {"scores and list", OptionScoresField | OptionShowResults, true, true},
        {"list only", 0, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedSeam seam;
        AnalysisTable t({"F|a||1.5|2.5|0.5|3|2", "F|b||-1|0.5|-2|-1|-0.5", "T|c||x|x|x|x|x"}, {"A|Sp|||||"});
        t.doc.setRoleMarks("11", 1);
        CalcRequest request;
        request.category = CategoryTests;
        request.operation = OperationOneSampleTests;
        request.testBits = TestT | TestClassic;
        request.roleBits = RoleData;
        request.optionBits = c.options;
        ASSERT_TRUE(provideData(t.doc, request));
        QString shown;
        if (c.window)
            recordList(seam, &shown);
        EXPECT_EQ(runCalculation(t.doc, request, nullptr), c.placed);
        const QStringList lines = t.doc.math().resultLines;
        // One heading line and one line for each of the rows 'a' and 'b'; text i therefore belongs
        // to header row i, and the unmarked row 'c' gets none.
        ASSERT_EQ(lines.size(), 3);
        const QStringList texts = scoreTextsOfLines(lines);
        EXPECT_EQ(scoreOf(t.doc, 'k', 0), c.placed ? texts.at(0) : QString());
        EXPECT_EQ(scoreOf(t.doc, 'k', 1), c.placed ? texts.at(1) : QString());
        EXPECT_EQ(scoreOf(t.doc, 'k', 2), "");
        if (c.placed) {
            EXPECT_TRUE(scoreOf(t.doc, 'k', 0).startsWith("a_"));
        }
        EXPECT_EQ(shown.isEmpty(), !c.window);
    }
}

// Each row of frame4 is to become a 'T' row behind the two input rows, of which the first is
// compared by name and by its three cells.
TEST(PlaceResults, RankingTableBecomesTextRows)
{
    ScriptedSeam seam;
    AnalysisTable t({"F|a||1|5|3", "F|b||4|2|3"}, {"A|Sp||||"});
    t.doc.setRoleMarks("11", 1);
    CalcRequest request;
    request.category = CategorySummary;
    request.operation = OperationRankingTable;
    request.outputCount = 1;
    request.roleBits = RoleData;
    ASSERT_TRUE(provideData(t.doc, request));
    EXPECT_TRUE(runCalculation(t.doc, request, nullptr));
    const lomDataframe &frame = t.doc.math().frame4;
    ASSERT_EQ(t.doc.kopfRowCount(), 2 + frame.rowCount());
    // With an empty frame4 the count above would hold trivially and there would be no document row
    // 2 to read.
    ASSERT_GT(frame.rowCount(), 0);
    EXPECT_EQ(t.doc.getRowType(1, 2), QLatin1Char('T'));
    EXPECT_EQ(t.doc.rowCells(1, 2).value(1), frame.rowName(0));
    EXPECT_EQ(t.doc.rowCells(2, 2), QStringList({frame.value(0, 0), frame.value(0, 1), frame.value(0, 2)}));
}
