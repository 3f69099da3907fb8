// The calculation dispatcher: preconditions, routing by operation and category, results end to end.
#include <gtest/gtest.h>

#include <functional>

#include "calcrequest.h"
#include "calctestsupport.h"
#include "hypotests.h"
#include "lommath.h"
#include "scriptedseam.h"

namespace {

// Relevés as the table document collects them: two variable rows, one data row, a
// treatment row and a species block.
void collect(lomMath &engine)
{
    // The fourth argument gives the row its role: 2 for a variable row, 1 for a data row, 8 for
    // the treatment row and 4 for the species below. Every row has eight entries, one per relevé,
    // so the columns line up across the roles.
    engine.addRow(texts({"1", "2", "3", "4", "5", "6", "7", "8"}), 3, QStringLiteral("x1"), 2, 0);
    engine.addRow(texts({"2", "1", "4", "3", "6", "5", "8", "9"}), 4, QStringLiteral("x2"), 2, 0);
    engine.addRow(texts({"3.1", "3.9", "7.2", "7.8", "11.5", "11.0", "15.8", "17.9"}), 7,
                  QStringLiteral("y"), 1, 0);
    engine.addRow(texts({"a", "a", "b", "a", "b", "b", "a", "b"}), 9, QStringLiteral("group"), 8, 0);
    // The species rows are read back from matrix2, while the data row y goes to matrix1. The
    // multivariate tests rely on this split to tell which rows an analysis took.
    engine.addValueRow({5, 0, 2, 1, 0, 3, 1, 0}, 0, QStringLiteral("sp1"), 4);
    engine.addValueRow({0, 4, 3, 0, 5, 1, 2, 6}, 1, QStringLiteral("sp2"), 4);
    engine.addValueRow({1, 2, 6, 0, 1, 4, 0, 2}, 2, QStringLiteral("sp3"), 4);
}

bool resultsEmpty(const lomMath &engine)
{
    // Results can land in three places: numbers in matrix4, texts in frame4 and finished lines in
    // resultLines. The collected input is not looked at, so this also works on an engine that
    // already holds rows.
    return engine.matrix4.rowCount() == 0 && engine.frame4.rowCount() == 0
           && engine.resultLines.isEmpty();
}

}   // namespace

TEST(Calculate, PreconditionsOfTheSummaryOperations)
{
    struct Case {
        const char *what;
        int operation;
        int pairMode;
        bool variableRow;
        QString message;
    };
    // The text is compared as a whole, including the line break, so a change of wording in the
    // engine has to be repeated here.
    const QString pairing = QStringLiteral("Bitte mindestens 1 numerische Zeile\nfür die Paarung wählen");
    const std::vector<Case> cases{
        {"categories without data", OperationByCategory, PairNone, false, QString()},
        {"columns without data", OperationPerColumn, PairNone, false, QString()},
        {"ranking without data", OperationRankingTable, PairNone, false, QString()},
        {"paired without variable rows", OperationPerColumn, PairByRows, false, pairing},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        lomMath engine;
        // The paired case gets a data row but no row of role 2. Without the data row the request
        // could be refused for lack of data, and the message about pairing would not be reached.
        if (c.pairMode == PairByRows)
            engine.addRow(texts({"1", "2"}), 0, QStringLiteral("d"), 1, 0);
        CalcRequest r = calcRequest(CategorySummary, c.operation);
        r.pairMode = c.pairMode;
        QString message;
        // A return of 0 means refused. The three cases without data are refused silently, with an
        // empty message; only the missing pairing row is explained to the user.
        EXPECT_EQ(engine.calculate(r, message), 0);
        EXPECT_EQ(message, c.message);
        EXPECT_TRUE(resultsEmpty(engine));
    }
}

// Each request gives the same results as its routine run directly on the same rows.
TEST(Calculate, SummaryAndEvaluationRoutines)
{
    struct Case {
        const char *what;
        int category;
        int operation;
        int pairMode;
        // The routine the dispatcher is expected to choose, called directly on a second engine to
        // give the reference result.
        std::function<void(lomMath &, const CalcRequest &)> routine;
    };
    const std::vector<Case> cases{
        // OperationByCategory with the tests category still gives the statistics per category.
        {"per category", CategoryTests, OperationByCategory, PairNone,
         [](lomMath &e, const CalcRequest &r) { e.evaluateByCategory(r); }},
        {"per column", CategorySummary, OperationPerColumn, PairNone,
         [](lomMath &e, const CalcRequest &r) { e.evaluateColumns(r); }},
        {"per column paired", CategorySummary, OperationPerColumn, PairByRows,
         [](lomMath &e, const CalcRequest &r) { e.evaluateColumns(r); }},
        {"weighted per column", CategorySummary, OperationWeightedPerColumn, PairNone,
         [](lomMath &e, const CalcRequest &r) { e.evaluateWeighted(r); }},
        {"factor scores", CategoryEvaluation, OperationFactorScores, PairNone,
         [](lomMath &e, const CalcRequest &r) { e.groupStatistics(r); }},
        {"species scores", CategoryEvaluation, OperationSpeciesScores, PairNone,
         [](lomMath &e, const CalcRequest &r) { e.weightedRowStatistics(r); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CalcRequest r = calcRequest(c.category, c.operation);
        r.pairMode = c.pairMode;
        r.statisticBits = 0x1 | 0x10;    // mean and standard deviation
        r.statisticBits2 = 0x1 | 0x80;   // count and minimum
        // Two engines get identical rows because each run stores its results in the engine itself.
        // With a single engine the second run would replace the results of the first, and the
        // comparison would prove nothing.
        lomMath engine;
        collect(engine);
        // A row of role 16 joins the collected ones in both engines, so the routines meet a
        // stratum next to the treatment row.
        engine.addRow(texts({"s", "s", "t", "t", "s", "t", "s", "t"}), 5, QStringLiteral("stratum"), 16, 0);
        lomMath direct;
        collect(direct);
        direct.addRow(texts({"s", "s", "t", "t", "s", "t", "s", "t"}), 5, QStringLiteral("stratum"), 16, 0);
        QString message;
        ASSERT_EQ(engine.calculate(r, message), 1);
        EXPECT_TRUE(message.isEmpty());
        c.routine(direct, r);
        // Two empty results would also be equal, so this check comes before the comparisons and
        // makes sure that the dispatcher really computed something.
        EXPECT_FALSE(resultsEmpty(engine));
        EXPECT_EQ(engine.resultLines, direct.resultLines);
        EXPECT_EQ(engine.matrix4.rows, direct.matrix4.rows);
        EXPECT_EQ(engine.matrix4.rowNames, direct.matrix4.rowNames);
        EXPECT_EQ(engine.frame4.rows, direct.frame4.rows);
    }
    // The weighted statistics per column need no data to run.
    lomMath empty;
    QString message;
    // This is the counterpart of the refusals above: on an engine without a single row the
    // weighted operation still returns 1, where OperationPerColumn returns 0.
    EXPECT_EQ(empty.calculate(calcRequest(CategorySummary, OperationWeightedPerColumn), message), 1);
}

TEST(Calculate, TestsGiveTheHeaderAndOneLinePerResultRow)
{
    lomMath engine;
    engine.addRow(texts({"1.5", "2.5", "0.5", "3", "2"}), 0, QStringLiteral("a"), 1, 0);
    // The NA leaves row b with four usable numbers out of five. The row must still get its own
    // result line.
    engine.addRow(texts({"-1", "0.5", "-2", "NA", "-0.5"}), 1, QStringLiteral("b"), 1, 0);
    CalcRequest r = calcRequest(CategoryTests, OperationOneSampleTests);
    r.testBits = TestT | TestSign | TestClassic;
    QString message;
    ASSERT_EQ(engine.calculate(r, message), 1);
    EXPECT_TRUE(message.isEmpty());
    ASSERT_EQ(engine.matrix4.rowNames, texts({"a", "b"}));
    // One header and one line for each of the two data rows make three lines.
    ASSERT_EQ(engine.resultLines.size(), 3);
    EXPECT_EQ(engine.resultLines.at(0), lomMath::testHeader(r));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(engine.resultLines.at(i + 1),
                  engine.matrix4.rowName(i) + QLatin1Char('\t')
                      + joinNumbers(engine.matrix4.rows.at(i), QStringLiteral("\t"),
                                    &r.numberFormat));
    }

    // One group only: the test's own message, nothing placed.
    lomMath single;
    single.addRow(texts({"1", "2", "3"}), 0, QStringLiteral("a"), 1, 0);
    // All three values belong to group g, which makes one sample where the test needs two.
    single.addRow(texts({"g", "g", "g"}), 0, QStringLiteral("group"), 8, 0);
    r.operation = OperationTwoSampleTests;
    // The message was empty after the first run, so the text found here comes from this call. The
    // request keeps its test bits and changes only the operation.
    EXPECT_EQ(single.calculate(r, message), 0);
    EXPECT_EQ(message, QStringLiteral("Weniger als 2 Stichproben.\nIch kann diesen Test nicht rechnen."));
    EXPECT_TRUE(single.resultLines.isEmpty());
}

TEST(Calculate, RankingTableIsRoutedByItsOperation)
{
    // Whatever the category, operation 37 ranks the data rows.
    lomMath engine;
    engine.addRow(texts({"5", "1"}), 0, QStringLiteral("A"), 1, 0);
    engine.addRow(texts({"9", "0"}), 1, QStringLiteral("B"), 1, 0);
    CalcRequest r = calcRequest(CategoryTests, OperationRankingTable);
    // With one rank asked for, frame4 gets one pair of rows, the name and its value. In the first
    // column B leads with 9 against 5, in the second A leads with 1 against 0, hence the names B,
    // A.
    r.outputCount = 1;
    QString message;
    ASSERT_EQ(engine.calculate(r, message), 1);
    EXPECT_EQ(engine.frame4.rowNames, texts({"Rang 1", "Wert 1"}));
    EXPECT_EQ(engine.frame4.rows.at(0), texts({"B", "A"}));
}

TEST(Calculate, RegressionsEndToEnd)
{
    {
        lomMath engine;
        collect(engine);
        CalcRequest r = calcRequest(CategoryRegression, OperationLinearSquared);
        // The two row options each add a row named after the data row y, its fitted values and its
        // residuals.
        r.optionBits = OptionFittedRows | OptionResidualRows | OptionReport;
        QString message;
        ASSERT_EQ(engine.calculate(r, message), 1);
        EXPECT_EQ(engine.matrix4.rowNames, texts({"fit_y", "resid_y"}));
        // The result columns carry the tags 0 to 7 of the eight relevés, so that each fitted value
        // can be traced back to its relevé.
        EXPECT_EQ(engine.matrix4.colTags, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
        EXPECT_EQ(engine.resultLines.size(), 12);
    }
    {
        lomMath engine;
        collect(engine);
        QString message;
        // This request sets no option bits, and the logistic regression places its rows all the
        // same: one for each class of the treatment row, a and b.
        ASSERT_EQ(engine.calculate(calcRequest(CategoryRegression, OperationLogisticRegression),
                                   message),
                  1);
        EXPECT_EQ(engine.matrix4.rowNames, texts({"a", "b"}));
        EXPECT_EQ(engine.frame4.rowCount(), 4);
    }
}

TEST(Calculate, RegressionsThatComputeNothing)
{
    struct Case {
        const char *what;
        int operation;
        bool collected;
        int result;
        // True where the message must begin with the failure prefix; the check below also demands
        // that the prefix is absent in the other cases.
        bool failureMessage;
    };
    const std::vector<Case> cases{
        {"linear without rows", OperationLinearRegression, false, 0, false},
        {"logistic without rows", OperationLogisticSquared, false, 0, false},
        {"logistic refused by the library", OperationLogisticRegression, true, 0, true},
        {"no regression operation", OperationPcaData, true, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        lomMath engine;
        if (c.collected) {
            // Two relevés are too few for a model with one variable.
            engine.addRow(texts({"1", "2"}), 0, QStringLiteral("x"), 2, 0);
            engine.addRow(texts({"a", "b"}), 0, QStringLiteral("group"), 8, 0);
        }
        QString message;
        EXPECT_EQ(engine.calculate(calcRequest(CategoryRegression, c.operation), message), c.result);
        EXPECT_EQ(message.startsWith(QStringLiteral("Logistische Regression fehlgeschlagen: ")),
                  c.failureMessage);
        EXPECT_TRUE(resultsEmpty(engine));
    }
}

TEST(Calculate, MultivariateAnalysesTakeTheirOwnRows)
{
    // The seam stands outside the blocks, so the check at the end covers every run in this test:
    // reasons must arrive through the message and not be shown by the engine.
    ScriptedSeam seam;
    for (int operation : {int(OperationPcaData), int(OperationPcaSpecies)}) {
        // Operation 33 analyses the data rows, 35 the species rows.
        SCOPED_TRACE(operation);
        lomMath engine;
        collect(engine);
        // The principal components of the data rows cannot have more axes than there are rows.
        // With y alone there would be one, so z is added to make the two requested axes possible.
        engine.addRow(texts({"0.5", "0.1", "0.9", "0.3", "0.6", "0.2", "0.8", "0.4"}), 8,
                      QStringLiteral("z"), 1, 0);
        CalcRequest r = calcRequest(CategoryMultivariate, operation);
        r.outputCount = 2;
        QString message;
        ASSERT_EQ(engine.calculate(r, message), 1);
        EXPECT_TRUE(message.isEmpty());
        lomMath reference;
        lomMatrix species;
        // The analyses take a lomMatrix, so the species block is converted first, while matrix1
        // can be passed as it is.
        engine.matrix2.toMatrix(species);
        // The reference engine analyses the rows taken from the first engine but writes to its own
        // matrix4, which leaves the dispatched result intact for the comparison.
        ASSERT_TRUE(reference.principalComponents(operation == OperationPcaData ? engine.matrix1 : species, r, message));
        EXPECT_EQ(engine.matrix4.rowNames, texts({"PCA axis 1", "PCA axis 2"}));
        EXPECT_EQ(engine.matrix4.rows, reference.matrix4.rows);
    }
    {
        // Operation 36 analyses the species rows, not the data rows.
        lomMath engine;
        collect(engine);
        CalcRequest r = calcRequest(CategoryMultivariate, OperationCorrespondence);
        r.outputCount = 1;
        QString message;
        ASSERT_EQ(engine.calculate(r, message), 1);
        lomMath reference;
        lomMatrix species;
        engine.matrix2.toMatrix(species);
        ASSERT_TRUE(reference.computeCA(species, r, message));
        EXPECT_EQ(engine.matrix4.rowNames, texts({"CA axis 1"}));
        EXPECT_EQ(engine.matrix4.rows, reference.matrix4.rows);
    }
    {
        lomMath engine;
        collect(engine);
        engine.addRow(texts({"0.5", "0.1", "0.9", "0.3", "0.6", "0.2", "0.8", "0.4"}), 8,
                      QStringLiteral("z"), 1, 0);
        QString message;
        ASSERT_EQ(engine.calculate(calcRequest(CategoryMultivariate, OperationDiscriminant), message), 1);
        // Two classes can be separated by at most one discriminant axis, so a single row comes out
        // although the default request asks for five. It holds one score for each of the eight
        // relevés.
        EXPECT_EQ(engine.matrix4.rowNames, texts({"LDA axis 1"}));
        EXPECT_EQ(engine.matrix4.colCount(), 8);
    }
    {
        // A failed analysis still counts as run and hands its reason to the caller.
        lomMath engine;
        engine.addRow(texts({"1", "2"}), 0, QStringLiteral("d"), 1, 0);
        engine.addRow(texts({"a", "a"}), 0, QStringLiteral("group"), 8, 0);
        QString message;
        // Both relevés are in class a. Unlike the two-sample test with one group, which returns 0,
        // this failure returns 1, so a caller has to read the message as well as the return value.
        EXPECT_EQ(engine.calculate(calcRequest(CategoryMultivariate, OperationDiscriminant), message), 1);
        EXPECT_EQ(message, QStringLiteral("Weniger als 2 Klassen.\nIch kann keine Diskriminanzanalyse rechnen."));
    }
    EXPECT_TRUE(seam.shownTexts().isEmpty());
}

TEST(Calculate, RequestsThatComputeNothingCountAsRun)
{
    struct Case {
        int category;
        int operation;
    };
    const std::vector<Case> cases{
        {CategorySummary, OperationSummaryNothing1},
        {CategorySummary, OperationSummaryNothing2},
        {CategoryNone, OperationNone},
        {CategoryMultivariate, OperationNone},
        {CategoryEvaluation, OperationNone},
        {CategoryCrossTable, OperationNone},
    };
    for (const Case &c : cases) {
        // Puts both numbers into one trace value: category 2 with operation 33 would read 233.
        // They stay separable as long as operations are below 100.
        SCOPED_TRACE(c.category * 100 + c.operation);
        lomMath engine;
        // Rows of several roles are present, so the empty results below come from the request and
        // not from missing input.
        collect(engine);
        QString message;
        // A return of 1 therefore does not promise any output; whoever places results must be
        // ready to find none.
        EXPECT_EQ(engine.calculate(calcRequest(c.category, c.operation), message), 1);
        EXPECT_TRUE(message.isEmpty());
        EXPECT_TRUE(resultsEmpty(engine));
    }
}

// Scores without the rows they need are refused, so that placing them cannot empty the
// Scores of the table's rows; affinities have no calculation and say so.
TEST(Calculate, ScoresWithoutTheirRowsAreRefused)
{
    const QString affinities =
        QStringLiteral("Affinitäten der Arten berechnet diese Version nicht.\nDie Tabelle bleibt unverändert.");
    struct Case {
        const char *what;
        int operation;
        bool values;    // a value row in matrix1
        bool species;   // species rows in matrix2
        int result;
        QString message;
    };
    const std::vector<Case> cases{
        {"factor scores without value rows", OperationFactorScores, false, true, 0, QString()},
        {"species scores without species", OperationSpeciesScores, true, false, 0, QString()},
        {"species scores without value rows", OperationSpeciesScores, false, true, 0, QString()},
        {"affinities", OperationAffinities, true, true, 0, affinities},
        {"species scores with both", OperationSpeciesScores, true, true, 1, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        lomMath engine;
        // The two flags are independent, which lets the cases take away one kind of row at a time.
        // Species scores need both kinds and are refused when either is missing.
        if (c.values)
            engine.addRow(texts({"1", "2", "3"}), 0, QStringLiteral("y"), 1, 0);
        if (c.species)
            engine.addValueRow({1, 0, 2}, 0, QStringLiteral("sp1"), 4);
        CalcRequest r = calcRequest(CategoryEvaluation, c.operation);
        // Asks for the mean. The default request selects no statistic, and the one successful case
        // needs something to place in matrix4.
        r.statisticBits = 0x1;
        QString message;
        EXPECT_EQ(engine.calculate(r, message), c.result);
        EXPECT_EQ(message, c.message);
        // Rows must appear exactly when the run succeeded. Only the last case returns 1, and the
        // four refusals have to leave matrix4 without rows.
        EXPECT_EQ(engine.matrix4.rowCount() > 0, c.result == 1);
    }
}
