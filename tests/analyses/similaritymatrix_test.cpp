// Tests of the similarity matrix of chosen header rows.
#include "analysisfixture.h"
#include "lommatrix.h"
#include "lomrese.h"
#include "missingvalues.h"
#include "similaritycommand.h"
#include "lomtable.h"

#include <gtest/gtest.h>

namespace {

// x misses column 4, z column 1 (a text); the type row is never chosen.
const QStringList MatrixKopf{QStringLiteral("F|x||1|2|3|4|"), QStringLiteral("F|y||2|4|5|4|5"),
                             QStringLiteral("F|z||1|abc|2|8|3"), QStringLiteral("T|Typ||a|b|c|d|e")};

}   // namespace

// References: R 4, cor() over the columns where both rows hold numbers.
TEST(SimilarityMatrix, PairwiseDeletionPerPairAgreesWithR)
{
    AnalysisTable t(MatrixKopf, {QStringLiteral("A|S||1|1|1|1|1")});
    t.doc.setRoleMarks(QStringLiteral("1110"), 2);
    LomRese rese(&t.doc, nullptr, &t.settings);
    struct Case {
        int kind;
        int r, c;
        double value;
    } const cases[] = {
        {0x800, 0, 1, 0.718184846459608},
        {0x800, 1, 2, 0.227429413073671},
        {0x800, 0, 2, 0.835766105671141},
        {0x800, 2, 0, 0.835766105671141},
        {0x800, 1, 1, 1.0},
        {0x1000, 1, 2, 0.316227766016838},
    };
    for (const Case &c : cases) {
        SimilarityRequest request;
        request.statisticKind = c.kind;
        lomMatrix matrix;
        rese.similarityMatrix(request, &t.doc, matrix);
        ASSERT_EQ(matrix.rowCount(), 3);
        ASSERT_EQ(matrix.colCount(), 3);
        EXPECT_EQ(matrix.rowNames, QStringList({"x", "y", "z"}));
        EXPECT_EQ(matrix.colNames, matrix.rowNames);
        EXPECT_NEAR(matrix.value(c.r, c.c), c.value, 1e-12) << c.kind << " " << c.r << " " << c.c;
    }
}

TEST(SimilarityMatrix, NoChosenRowGivesTheHeadLineOnly)
{
    AnalysisTable t(MatrixKopf, {QStringLiteral("A|S||1|1|1|1|1")});
    SimilarityRequest request;
    request.mode = SimilarityMatrixMode;
    EXPECT_EQ(similarityMatrixLines(t.doc, &t.settings, request), QStringList({QStringLiteral("\t")}));
}

TEST(SimilarityMatrix, LinesCarryTheRowLabels)
{
    AnalysisTable t(MatrixKopf, {QStringLiteral("A|S||1|1|1|1|1")});
    t.doc.setRoleMarks(QStringLiteral("01"), 2);
    SimilarityRequest request;
    EXPECT_EQ(similarityMatrixLines(t.doc, &t.settings, request), QStringList({"\ty", "y\t1"}));
}

TEST(SimilarityMatrix, HeaderRowValuesByTransform)
{
    AnalysisTable t({QStringLiteral("F|w||0|16|100|-4|abc|")}, {});
    const double m = MissingValue;
    EXPECT_EQ(headerRowValues(t.doc, 0, 0), QList<double>({0, 16, 100, -4, m, m}));
    EXPECT_EQ(headerRowValues(t.doc, 0, 3), QList<double>({0, 4, 10, m, m, m}));
    EXPECT_EQ(headerRowValues(t.doc, 0, 7), QList<double>({m, std::log10(16.0), 2, m, m, m}));
}

TEST(SimilarityMatrix, CommandOpensTheModelessWindowAndLeavesTheTableUnchanged)
{
    AnalysisTable t(MatrixKopf, {QStringLiteral("A|S||1|1|1|1|1")});
    t.doc.setRoleMarks(QStringLiteral("11"), 2);
    QWidget parent;
    SimilarityRequest request;
    request.mode = SimilarityMatrixMode;
    EXPECT_FALSE(runSimilarity(t.doc, nullptr, &t.settings, request, 0, &parent));
    const QList<lomTable *> windows = parent.findChildren<lomTable *>();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows.first()->windowTitle(), QStringLiteral("Ähnlichkeiten"));
    EXPECT_EQ(kopfRows(t.doc), MatrixKopf);
}
