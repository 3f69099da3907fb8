// Tests of the similarity matrix of chosen header rows.
#include "analysisfixture.h"
#include "cancellingseam.h"
#include "lommatrix.h"
#include "lomrese.h"
#include "missingvalues.h"
#include "pairstats.h"
#include "scriptedseam.h"
#include "similaritycommand.h"
#include "lomtable.h"
#include "textfunctions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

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

// The window's numbers follow the decimals of the number-format settings, as every other
// result window's do: 0.718184846459608 with 3 and with 2 fixed decimals.
TEST(SimilarityMatrix, LinesFollowTheDecimalsSetting)
{
    AnalysisTable t(MatrixKopf, {QStringLiteral("A|S||1|1|1|1|1")});
    t.doc.setRoleMarks(QStringLiteral("1100"), 2);
    SimilarityRequest request;
    request.statisticKind = 0x800;
    for (const auto &[setting, text] : {std::pair{"3,3,000000,0", "0.718"}, std::pair{"2,2,000000,0", "0.72"}}) {
        t.settings.setValue(QString::fromLatin1(setting), t.settings.FormatSettings);
        const QStringList lines = similarityMatrixLines(t.doc, &t.settings, request);
        ASSERT_EQ(lines.size(), 3) << setting;
        EXPECT_EQ(lines.at(1).section('\t', 2, 2), QString::fromLatin1(text)) << setting;
    }
}

// The numbers a transformation cannot take are counted; a text or an empty cell is not one of
// them.
TEST(SimilarityMatrix, HeaderRowValuesByTransform)
{
    AnalysisTable t({QStringLiteral("F|w||0|16|100|-4|abc|")}, {});
    const double m = MissingValue;
    const struct {
        int transform;
        QList<double> values;
        int untransformable;
    } cases[] = {
        {CoverAsIs, {0, 16, 100, -4, m, m}, 0},
        {CoverSquareRoot, {0, 4, 10, m, m, m}, 1},
        {CoverLog10, {m, std::log10(16.0), 2, m, m, m}, 2},
    };
    for (const auto &c : cases) {
        int untransformable = 5;   // added to
        EXPECT_EQ(headerRowValues(t.doc, 0, c.transform, &untransformable), c.values) << c.transform;
        EXPECT_EQ(untransformable, 5 + c.untransformable) << c.transform;
    }
}

// The matrix counts each cell of the chosen rows that its transformation could not take once,
// however many pairs it leaves; the command tells that number beside its window.
TEST(SimilarityMatrix, TheNumbersTheTransformationCannotTakeAreCountedAndTold)
{
    AnalysisTable t({QStringLiteral("F|x||-1|0|4|9|16"), QStringLiteral("F|y||2|-3|5|0|7"),
                     QStringLiteral("F|z||1|2|3|-2|5"), QStringLiteral("F|u||-8|-8|-8|-8|-8")},
                    {QStringLiteral("A|S||1|1|1|1|1")});
    t.doc.setRoleMarks(QStringLiteral("1110"), 2);
    const struct {
        int transform;
        int untransformable;
        const char *notice;
    } cases[] = {
        {CoverAsIs, 0, ""},
        {CoverSquareRoot, 3, "3 Werte der gewählten Zeilen sind negativ und haben keine Quadratwurzel; sie fehlen in ihren Paaren."},
        {CoverLog10, 5, "5 Werte der gewählten Zeilen sind 0 oder negativ und haben keinen log10; sie fehlen in ihren Paaren."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.transform);
        SimilarityRequest request;
        request.mode = SimilarityMatrixMode;
        request.releveTransform.method = c.transform;
        int untransformable = -1;
        EXPECT_EQ(similarityMatrixLines(t.doc, &t.settings, request, nullptr, &untransformable).size(), 4);
        EXPECT_EQ(untransformable, c.untransformable);
        ScriptedSeam seam;
        QWidget parent;
        runSimilarity(t.doc, nullptr, &t.settings, request, 0, &parent);
        EXPECT_EQ(seam.shownTexts().join(QLatin1Char('|')), QString::fromUtf8(c.notice));
    }
    // One such number.
    t.doc.setRoleMarks(QStringLiteral("1"), 2);
    SimilarityRequest request;
    request.mode = SimilarityMatrixMode;
    request.releveTransform.method = CoverSquareRoot;
    ScriptedSeam seam;
    QWidget parent;
    runSimilarity(t.doc, nullptr, &t.settings, request, 0, &parent);
    EXPECT_EQ(seam.shownTexts(),
              QStringList({"1 Wert der gewählten Zeilen ist negativ und hat keine Quadratwurzel; er fehlt in seinen "
                           "Paaren."}));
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

// The rows' pairs on several threads give the matrix of one thread for every kind, and the
// rank correlation's draws for tied ranks leave the C library's sequence where one thread
// leaves it.
TEST(SimilarityMatrix, AnyNumberOfThreadsGivesTheMatrixOfOne)
{
    QStringList kopf;
    quint32 seed = 2024;
    for (int r = 0; r < 9; ++r) {
        QString row = QStringLiteral("F|v%1|").arg(r);
        for (int c = 0; c < 30; ++c) {
            seed = seed * 1664525u + 1013904223u;
            const quint32 x = (seed >> 8) % 12;
            row += QLatin1Char('|') + (x == 11 ? QStringLiteral("NA") : QString::number(x % 5 + r % 3));
        }
        kopf << row;
    }
    AnalysisTable t(kopf, {});
    t.doc.setRoleMarks(QString(9, QLatin1Char('1')), 2);
    LomRese rese(&t.doc, nullptr, &t.settings);
    for (int kind : {0x800, 0x1000, 0x4000, 0x20000, 0x100000}) {
        SCOPED_TRACE(kind);
        SimilarityRequest request;
        request.statisticKind = kind;
        lomMatrix one;
        std::srand(7);
        rese.similarityMatrix(request, &t.doc, one, 1);
        const int next = std::rand();
        for (int threads : {3, 4, 0, 16}) {   // 9 rows: evenly, unevenly, more threads than rows
            lomMatrix many;
            std::srand(7);
            rese.similarityMatrix(request, &t.doc, many, threads);
            EXPECT_EQ(std::rand(), next);
            ASSERT_EQ(many.rowCount(), 9);
            for (int r = 0; r < 9; ++r)
                for (int c = 0; c < 9; ++c)
                    EXPECT_EQ(many.value(r, c), one.value(r, c)) << r << " " << c;
        }
    }
}

namespace {

// Nine header rows over 30 relevés with ties, "NA", zeros and negative numbers (missing under
// the square root and the logarithm), and a row of texts only.
QStringList mixedKopf()
{
    QStringList kopf;
    quint32 seed = 77;
    for (int r = 0; r < 8; ++r) {
        QString row = QStringLiteral("F|v%1|").arg(r);
        for (int c = 0; c < 30; ++c) {
            seed = seed * 1664525u + 1013904223u;
            const quint32 x = (seed >> 8) % 13;
            row += QLatin1Char('|')
                   + (x == 12 ? QStringLiteral("NA") : QString::number(double(x % 6) * (r % 4 == 3 ? -0.5 : 1.5) + r));
        }
        kopf << row;
    }
    kopf << QStringLiteral("F|text|") + QString(30, QLatin1Char('|')).replace(QLatin1Char('|'), QStringLiteral("|t"));
    return kopf;
}

}   // namespace

// Each pair is computed once and put into both triangles: the matrix holds, to the last bit,
// what computing the two triangles apart gives (each cell from its own two rows, their
// missing columns dropped), for every kind and transform, on one thread and on several.
TEST(SimilarityMatrix, EachPairOnceGivesTheValuesOfBothTriangles)
{
    AnalysisTable t(mixedKopf(), {});
    const int n = 9;
    t.doc.setRoleMarks(QString(n, QLatin1Char('1')), 2);
    LomRese rese(&t.doc, nullptr, &t.settings);
    for (int kind : {0x800, 0x1000, 0x2000, 0x4000, 0x8000, 0x10000, 0x20000, 0x40000, 0x80000, 0x100000}) {
        for (int transform : {CoverAsIs, CoverSquareRoot, CoverLog10}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", transform " << transform);
            SimilarityRequest request;
            request.statisticKind = kind;
            request.releveTransform.method = transform;
            for (int threads : {1, 3}) {
                lomMatrix matrix;
                ASSERT_TRUE(rese.similarityMatrix(request, &t.doc, matrix, threads));
                ASSERT_EQ(matrix.rowCount(), n);
                for (int r = 0; r < n; ++r) {
                    for (int c = 0; c < n; ++c) {
                        const QList<QList<double>> kept = dropMissingRows(
                            {headerRowValues(t.doc, r, transform), headerRowValues(t.doc, c, transform)});
                        QList<double> x = kept.value(0);
                        QList<double> y = kept.value(1);
                        const double apart = pairStatistic(kind, x, y);
                        const double once = matrix.value(r, c);
                        EXPECT_EQ(std::memcmp(&apart, &once, sizeof once), 0)
                            << r << " " << c << ": " << apart << " " << once;
                    }
                }
            }
        }
    }
}

// The matrix shows its progress, and asks for Cancel while the rows are read and while the
// pairs are computed; Cancel at each ask stops it there: no window, the table unchanged.
TEST(SimilarityMatrix, CancelAtEveryAskOpensNoWindow)
{
    const QString label = QStringLiteral("Ähnlichkeiten berechnen ...");
    for (int threads : {1, 3}) {
        SCOPED_TRACE(threads);
        const int asks = cancelAtEveryAsk(label, [&](CancellingSeam &seam) {
            AnalysisTable t(mixedKopf(), {});
            t.doc.setRoleMarks(QString(9, QLatin1Char('1')), 2);
            LomRese rese(&t.doc, nullptr, &t.settings);
            lomMatrix matrix;
            const bool done = rese.similarityMatrix(SimilarityRequest(), &t.doc, matrix, threads);
            EXPECT_EQ(seam.progress.size(), 1);
            if (done) {
                EXPECT_EQ(seam.progress.value(0).values.value(0), 0);
                EXPECT_EQ(seam.progress.value(0).values.value(seam.progress.value(0).values.size() - 1), 1000);
            }
            return done;
        });
        EXPECT_GE(asks, 9 + 2);   // each row read, the pairs' start and end
    }
    // Through the command, on as many threads as there are cores.
    cancelAtEveryAsk(label, [&](CancellingSeam &) {
        AnalysisTable t(MatrixKopf, {QStringLiteral("A|S||1|1|1|1|1")});
        t.doc.setRoleMarks(QStringLiteral("111"), 2);
        QWidget parent;
        SimilarityRequest request;
        request.mode = SimilarityMatrixMode;
        EXPECT_FALSE(runSimilarity(t.doc, nullptr, &t.settings, request, 0, &parent));
        EXPECT_EQ(kopfRows(t.doc), MatrixKopf);
        return parent.findChildren<lomTable *>().size() == 1;
    });
}
