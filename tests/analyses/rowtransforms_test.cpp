// Cover transformation and ranks of species cells, and header rows by a formula.
#include "analysisfixture.h"
#include "calcrequest.h"
#include "rowtransforms.h"
#include "scriptedseam.h"

#include <gtest/gtest.h>

namespace {

CalcRequest coverRequest(int operation, quint32 options, int inputKind, int outputKind)
{
    CalcRequest request;
    request.category = CategoryRowValues;
    request.operation = operation;
    request.optionBits = options;
    request.coverTransform.inputKind = inputKind;
    request.coverTransform.outputKind = outputKind;
    return request;
}

QStringList column(const LomBuf &doc, int c)
{
    QStringList cells;
    for (int r = 0; r < doc.artRowCount(); ++r)
        cells << doc.getCellText({4, r, c});
    return cells;
}

}   // namespace

TEST(TransformCoverCells, PercentageAndCodesOfTheRoleRows)
{
    using K = CoverCodeKind;
    struct Case {
        const char *what;
        int operation;
        quint32 options;
        int outputKind;
        QStringList cells;
    };
    const Case cases[] = {
        {"percent, NA as trace", 17, OptionMissingCoverAsLow, K::Percent, {"11.2", "0.01", "", "x", "5"}},
        {"percent, NA invalid", 17, 0, K::Percent, {"11.2", "", "", "x", "5"}},
        {"code", 18, OptionMissingCoverAsLow, K::Percent, {"11.2", "NA", "", "x", "5"}},
        // A recode writes the entry in the output kind without transforming it.
        {"recode", 16, OptionMissingCoverAsLow, K::Percent, {"11.2", "NA", "", "x", "5"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedSeam seam;
        // The last species row lies outside the role set; the comment row is no species.
        AnalysisTable t({"T|Ort||a|b"}, {"A|Sp1||2|1", "A|Sp2||NA|1", "A|Sp3|||1", "K|Notiz||x|x", "A|Sp4||5|1"},
                        K::BrBl);
        t.doc.setRoleMarks("11110", 4);
        ASSERT_TRUE(transformCoverCells(t.doc, coverRequest(c.operation, c.options, K::BrBl, c.outputKind)));
        EXPECT_EQ(column(t.doc, 0), c.cells);
        EXPECT_TRUE(seam.shown.isEmpty());
    }
}

// The distinct texts are read from the pool when it is the smaller, else from the cells of
// the chosen rows; either way each cell gets the same new text, and texts only other rows
// hold (a comment row full of words) change nothing of them.
TEST(TransformCoverCells, TextsFromThePoolOrFromTheCellsGiveTheSameCells)
{
    using K = CoverCodeKind;
    QString words;
    for (int i = 0; i < 40; ++i)
        words += QStringLiteral("|w%1").arg(i);
    const QString codes = QStringLiteral("|3|+|r|1|2|3|+|r|1|2").repeated(4);
    const struct {
        const char *what;
        QString roles;   // the species rows of role set 4
    } cases[] = {
        {"pool: every species row, more cells than texts", "1110"},
        {"cells: one short row, fewer cells than texts", "0010"},
    };
    const QStringList species{"A|Sp1|" + codes.left(81), "A|Sp2|" + codes.left(81),
                              "A|Sp3||2|r" + QString("|").repeated(38), "K|Notiz|" + words};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        AnalysisTable t({"T|Ort" + QString("|").repeated(41)}, species, K::BrBl);
        t.doc.setRoleMarks(c.roles, 4);
        ASSERT_TRUE(transformCoverCells(t.doc, coverRequest(17, 0, K::BrBl, K::Percent)));
        EXPECT_EQ(t.doc.rowCells(ArtDataArea, 2).mid(0, 3), QStringList({"11.2", "0.025", ""}));
        const QString first = c.roles.at(0) == '1' ? QStringLiteral("35.4") : QStringLiteral("3");
        EXPECT_EQ(t.doc.getCellText({ArtDataArea, 0, 0}), first);
        EXPECT_EQ(t.doc.getCellText({ArtDataArea, 3, 5}), QStringLiteral("w5"));
    }
}

TEST(TransformCoverCells, RanksWithinEachColumn)
{
    using K = CoverCodeKind;
    AnalysisTable t({"T|Ort||a|b"}, {"A|Sp1||20|", "A|Sp2||5|x", "A|Sp3||20|", "A|Sp4|||3"}, K::Percent);
    ASSERT_TRUE(transformCoverCells(t.doc, coverRequest(19, 0, K::Percent, K::Percent)));
    // Two tied entries share the mean rank; empty and invalid cells keep their text.
    EXPECT_EQ(column(t.doc, 0), QStringList({"2.5", "1", "2.5", ""}));
    EXPECT_EQ(column(t.doc, 1), QStringList({"", "x", "", "1"}));

    AnalysisTable codes({"T|Ort||a"}, {"A|Sp1||3", "A|Sp2||+"}, K::BrBl);
    ASSERT_TRUE(transformCoverCells(codes.doc, coverRequest(20, 0, K::BrBl, K::Percent)));
    EXPECT_EQ(column(codes.doc, 0), QStringList({"200", "100"}));

    // An operation outside the transformations changes nothing.
    EXPECT_FALSE(transformCoverCells(codes.doc, coverRequest(15, 0, K::BrBl, K::Percent)));
    EXPECT_FALSE(transformCoverCells(codes.doc, coverRequest(21, 0, K::BrBl, K::Percent)));
    EXPECT_EQ(column(codes.doc, 0), QStringList({"200", "100"}));
}

// The kind the rewritten covers stand in: the output kind for codes; numbers keep a table
// kind that reads numbers and turn a coded one into plain numbers.
TEST(TransformCoverCells, KindOfTheRewrittenCovers)
{
    using K = CoverCodeKind;
    const struct {
        int operation;
        int tableKind;
        int outputKind;
        int expected;
    } cases[] = {
        {16, K::BrBl, K::Percent, K::Percent},
        {16, K::Percent, K::BrBlExt, K::BrBlExt},
        {18, K::BrBl, K::Log1234, K::Log1234},
        {20, K::Num, K::BrBl, K::BrBl},
        {17, K::BrBl, K::BrBl, K::Num},
        {17, K::BrBlExt, K::Percent, K::Num},
        {19, K::Log1234, K::Log1234, K::Num},
        {17, K::Percent, K::BrBl, K::Percent},
        {19, K::Text, K::BrBl, K::Text},
        {15, K::BrBl, K::Percent, K::BrBl},
    };
    for (const auto &c : cases) {
        const CalcRequest request = coverRequest(c.operation, 0, c.tableKind, c.outputKind);
        EXPECT_EQ(coverKindAfterTransform(request, c.tableKind), c.expected) << c.operation << " " << c.tableKind;
    }

    // Every species row rewritten, or only some; comment rows do not count.
    AnalysisTable t({"T|Ort||a"}, {"A|Sp1||2", "K|Notiz||x", "A|Sp2||1"}, K::BrBl);
    EXPECT_TRUE(transformsEverySpeciesRow(t.doc));
    t.doc.setRoleMarks("101", 4);
    EXPECT_TRUE(transformsEverySpeciesRow(t.doc));
    t.doc.setRoleMarks("100", 4);
    EXPECT_FALSE(transformsEverySpeciesRow(t.doc));
}

// A transformation that writes covers empty counts them, and the relevés left without a
// species in any 'A' row, and the entries that are no valid entry of the input kind.
// Abundance classes 1-5 as numbers: log10(1) is 0, written empty.
TEST(TransformCoverCells, CountsTheCoversItEmptiesAndTheInvalidOnes)
{
    using K = CoverCodeKind;
    const QStringList numbers{"A|Sp1||1|2|1|", "A|Sp2||1||0|3", "A|Sp3||1|||", "K|Notiz||x|x|x|x", "A|Sp4||||1|"};
    const struct {
        const char *what;
        int operation;
        int method;
        int inputKind;
        int outputKind;
        QStringList rows;
        QStringList column0;
        TransformedCovers counts;
    } cases[] = {
        // Relevé a loses its three species; c its one, but keeps the species of the last row,
        // outside the role set; the 0 in c was no species. b and d keep theirs.
        {"log10 of abundances", 17, 7, K::Num, K::Num, numbers, {"", "", "", "x", ""}, {4, 1, 0}},
        // 10 gives 1, the text of covers lost: the written 1 stays.
        {"log10 of 10 and 1", 17, 7, K::Num, K::Num, {"A|Sp1||10|1||", "A|Sp2||1|||5", "A|Sp3|||||", "K|Notiz||x|x|x|x", "A|Sp4|||||"}, {"1", "", "", "x", ""}, {2, 1, 0}},
        // As codes: r and + have negative logarithms, 1 (2 %) gives 0.3, the class +.
        {"log10 as codes", 18, 7, K::BrBl, K::BrBl, {"A|Sp1||r|1|r|", "A|Sp2||+||0|3", "A|Sp3|||||", "K|Notiz||x|x|x|x", "A|Sp4||||1|"}, {"", "", "", "x", ""}, {3, 1, 0}},
        // A cover below the lowest class of the output code, and a code that is none.
        {"recode", 16, 0, K::Percent, K::BrBl, {"A|Sp1||0.00001|5|||", "A|Sp2||q|||7", "A|Sp3|||||", "K|Notiz||x|x|x|x", "A|Sp4|||||"}, {"", "", "", "x", ""}, {2, 1, 1}},
        // Written as text, an invalid entry stays and is still counted.
        {"recode as text", 16, 0, K::Percent, K::Text, {"A|Sp1||q|5|||", "A|Sp2||w|||7", "A|Sp3|||||", "K|Notiz||x|x|x|x", "A|Sp4|||||"}, {"q", "w", "", "x", ""}, {0, 0, 2}},
        {"square root empties nothing", 17, 3, K::Num, K::Num, numbers, {"1", "1", "1", "x", ""}, {0, 0, 0}},
        // Ranks go to present entries only; an invalid one keeps its text.
        {"ranks empty nothing", 19, 0, K::Num, K::Num, numbers, {"2", "2", "2", "x", ""}, {0, 0, 0}},
        {"ranks of codes", 19, 0, K::BrBl, K::BrBl, {"A|Sp1||1|2||", "A|Sp2||q|||", "A|Sp3|||||", "K|Notiz||x|x|x|x", "A|Sp4|||||"}, {"1", "q", "", "x", ""}, {0, 0, 1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        AnalysisTable t({"T|Ort||a|b|c|d"}, c.rows, c.inputKind);
        t.doc.setRoleMarks("11110", 4);
        CalcRequest request = coverRequest(c.operation, 0, c.inputKind, c.outputKind);
        request.coverTransform.method = c.method;
        TransformedCovers counts{-1, -1, -1};
        ASSERT_TRUE(transformCoverCells(t.doc, request, &counts));
        EXPECT_EQ(column(t.doc, 0), c.column0);
        EXPECT_EQ(counts.emptied, c.counts.emptied);
        EXPECT_EQ(counts.releves, c.counts.releves);
        EXPECT_EQ(counts.invalid, c.counts.invalid);
    }
}

// Texts the pool keeps that no cell holds any more (a run's outputs after Undo) are transformed
// and marked as lost or invalid, but count for nothing; a cell written empty that held no cover
// (a 0) does not shift the place of a lost one after it in its row. log10 of numbers (R:
// log10(c(1, 10, 100)) is 0 1 2): 1 is lost, 10 gives the text 1.
TEST(TransformCoverCells, CountsOnlyTheCellsThatHoldAMarkedText)
{
    using K = CoverCodeKind;
    const struct {
        const char *what;
        QStringList rows;
        QStringList gone;   // texts written into a free cell and taken out again before the run
        QStringList row0;
        QStringList column3;
        TransformedCovers counts;
    } cases[] = {
        {"marked texts no cell holds", {"A|Sp1||10|100|10|100", "A|Sp2||100|10|100|10", "K|Notiz||x|x|x|x"}, {"1", "w", "0.5", "0"}, {"1", "2", "1", "2"}, {"2", "1", "x"}, {0, 0, 0}},
        // Row 0: the 0 is written empty, the two 1s are lost and b with them; d keeps Sp2's 1.
        {"a 0 before the lost covers", {"A|Sp1||0|1|10|1", "A|Sp2||||100|10", "K|Notiz||x|x|x|x"}, {"w"}, {"", "", "1", ""}, {"", "1", "x"}, {2, 1, 0}},
        // A word in a column of numbers reads as 0 without complaint: a cover lost.
        {"a word and a 0 before a lost cover", {"A|Sp1||q|0|1|100", "A|Sp2||10||10|", "K|Notiz||x|x|x|x"}, {}, {"", "", "", "2"}, {"2", "", "x"}, {2, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        AnalysisTable t({"T|Ort||a|b|c|d"}, c.rows + QStringList{"A|Spare|||||"}, K::Num);
        const int spare = t.doc.artRowCount() - 1;
        for (const QString &text : c.gone) {
            t.doc.setCellText({ArtDataArea, spare, 0}, text);
            t.doc.setCellText({ArtDataArea, spare, 0}, QString());
        }
        CalcRequest request = coverRequest(OperationCoverValue, 0, K::Num, K::Num);
        request.coverTransform.method = CoverLog10;
        TransformedCovers counts{-1, -1, -1};
        ASSERT_TRUE(transformCoverCells(t.doc, request, &counts));
        EXPECT_EQ(t.doc.rowCells(ArtDataArea, 0).mid(0, 4), c.row0);
        EXPECT_EQ(column(t.doc, 3).mid(0, 3), c.column3);
        EXPECT_EQ(counts.emptied, c.counts.emptied);
        EXPECT_EQ(counts.releves, c.counts.releves);
        EXPECT_EQ(counts.invalid, c.counts.invalid);
    }
}

TEST(FormulaRows, OneNewRowPerMarkedHeaderRow)
{
    AnalysisTable t({"F|A||4|9|x", "F|B||1||16", "F|C||0|0|0"}, {"A|Sp||||"});
    t.doc.markLine('k', 0);
    t.doc.markLine('k', 1);
    qint64 withoutNumber = -1;
    EXPECT_EQ(appendFormulaRows(t.doc, "sqrt(x)", "sqrt(", &withoutNumber), 2);
    EXPECT_EQ(kopfRows(t.doc).mid(3),
              QStringList({"F|sqrt(x)_A||2|3|NA", "F|sqrt(x)_B||1|NA|4"}));
    // A word and an empty cell held no number.
    EXPECT_EQ(withoutNumber, 0);
    t.doc.markLine('k', 2);
    t.doc.markLine('k', 1, false);
    appendFormulaRows(t.doc, "ln(x)", "ln(", &withoutNumber);
    EXPECT_EQ(kopfRows(t.doc).mid(5), QStringList({"F|ln(x)_A||1.38629436|2.19722458|NA", "F|ln(x)_C||NA|NA|NA"}));
    EXPECT_EQ(withoutNumber, 3);
}
