// Sorting marked header rows into a graph layer, reading their values and dropping
// incomplete relevés.
#include <gtest/gtest.h>

#include "graphlayer.h"
#include "missingvalues.h"

namespace {

// Turns each character into one marked row, so a row's index is its position in the string: "TFFF"
// gives rows 0 to 3 of types T, F, F, F, named r0 to r3. The expected lists below are these
// indices.
QList<MarkedHeaderRow> rowsOfTypes(const QString &types)
{
    QList<MarkedHeaderRow> rows;
    for (int i = 0; i < types.size(); ++i)
        rows.append({i, types.at(i), QStringLiteral("r%1").arg(i)});
    return rows;
}

}   // namespace

TEST(GraphLayerRows, SortMarkedRowsByTypeAndPrecisionSetting)
{
    struct Case {
        const char *types;
        const char *prec;
        bool line;
        QList<int> x, xPrec, y, yPrec, num, cat;
    };
    // T rows become categories wherever they stand; F rows are dealt out in order as X, then Y,
    // then the numeric rest. In a line graph the rest are further Y rows. The first character of
    // prec concerns X and the second Y: "01" with five F rows in a line graph gives X 0, Y 1 and
    // 3, each Y followed by its precision row, 2 and 4. A missing second character, as in "1",
    // means no precision row for Y.
    const Case cases[] = {
        {"TFFF", "00", false, {1}, {}, {2}, {}, {3}, {0}},
        {"TFFF", "00", true, {1}, {}, {2, 3}, {}, {}, {0}},
        {"FFFFF", "01", true, {0}, {}, {1, 3}, {2, 4}, {}, {}},
        {"FFFF", "02", false, {0}, {}, {1}, {2}, {3}, {}},
        {"FFFF", "1", false, {0}, {1}, {2}, {}, {3}, {}},
        {"TT", "x0", false, {}, {}, {}, {}, {}, {0, 1}},
    };
    for (const Case &c : cases) {
        GraphLayer layer;
        sortVariableRows(rowsOfTypes(QLatin1String(c.types)), QLatin1String(c.prec), c.line, layer);
        SCOPED_TRACE(testing::Message() << c.types << " " << c.prec << " line " << c.line);
        EXPECT_EQ(layer.xRows, c.x);
        EXPECT_EQ(layer.xPrecRows, c.xPrec);
        EXPECT_EQ(layer.yRows, c.y);
        EXPECT_EQ(layer.yPrecRows, c.yPrec);
        EXPECT_EQ(layer.numRows, c.num);
        EXPECT_EQ(layer.catRows, c.cat);
        // Sorting already makes one value list per Y row and one text list per category row,
        // before any cell is read.
        EXPECT_EQ(layer.yValues.size(), c.y.size());
        EXPECT_EQ(layer.catTexts.size(), c.cat.size());
    }
}

TEST(GraphLayerValues, FilterByTheYesNoRowAndDropIncompleteRelevés)
{
    // Rows: 0 yes/no, 1 category, 2 X, 3 Y, 4 precision of Y.
    const QList<QStringList> cells{
        {QStringLiteral("ja"), QStringLiteral("nein"), QStringLiteral("ja"), QStringLiteral("ja"), QStringLiteral("ja")},
        {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("c")},
        {QStringLiteral(" 1.5 "), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")},
        {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("NA"), QStringLiteral("40"), QStringLiteral("50")},
        {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("NA"), QStringLiteral("x")},
    };
    GraphLayer layer;
    sortVariableRows(rowsOfTypes(QStringLiteral("BTFFF")), QStringLiteral("01"), false, layer);
    // Column 1 says "nein" in the B row, so its values are left out and four relevés remain.
    fillVariableValues(layer, 5, [&cells](int row, int column) { return cells.at(row).at(column); });

    // Category texts are collected from all columns: "b" keeps index 1 although its only relevé
    // was filtered out, hence the indices 0, 2, 0, 3.
    EXPECT_EQ(layer.catTexts, (QList<QStringList>{{"a", "b", "A", "c"}}));
    EXPECT_EQ(layer.catIndex, (QList<QList<int>>{{0, 2, 0, 3}}));
    EXPECT_EQ(layer.xValues, (QList<QList<double>>{{1.5, 3, 4, 5}}));

    // Removes the relevé whose Y is "NA" from every list in step, so the same position still means
    // the same relevé.
    dropIncompletePoints(layer);
    EXPECT_EQ(layer.xValues, (QList<QList<double>>{{1.5, 4, 5}}));
    EXPECT_EQ(layer.yValues, (QList<QList<double>>{{10, 40, 50}}));
    EXPECT_EQ(layer.catIndex, (QList<QList<int>>{{0, 0, 3}}));
    ASSERT_EQ(layer.yPrecValues.first().size(), 3);
    // A missing precision alone does not drop a point: the relevé with Y 40 stays.
    EXPECT_TRUE(isMissing(layer.yPrecValues.first().at(1)));
}

TEST(GraphLayerLabels, ShortenNamesAndCollectCategoriesCaseSensitively)
{
    EXPECT_EQ(shortLabel(QStringLiteral("Carex"), 3, 3), QStringLiteral("Car."));
    // The two numbers cut the first and second word; with 0 for the second, the dot goes as well.
    EXPECT_EQ(shortLabel(QStringLiteral("Carex flacca"), 3, 3), QStringLiteral("Car.fla"));
    EXPECT_EQ(shortLabel(QStringLiteral("Carex flacca"), 4, 0), QStringLiteral("Care"));
    // A part that is not a number counts as 0.
    EXPECT_EQ(labelLengths(QStringLiteral("3,x")), qMakePair(3, 0));

    GraphLayer layer;
    collectCategories({"a", "A", "a"}, layer);
    EXPECT_EQ(layer.catTexts.first(), (QStringList{"a", "A"}));
    EXPECT_EQ(layer.catIndex.first(), (QList<int>{0, 1, 0}));

    layer.palette1.kind = QStringLiteral("Color");
    layer.symbolGrid = {2, 1};
    // Clearing empties the collected categories but must keep the display choices, here the
    // palette and symbol grid.
    clearLayer(layer);
    EXPECT_TRUE(layer.catTexts.isEmpty());
    EXPECT_EQ(layer.palette1.kind, QStringLiteral("Color"));
    EXPECT_EQ(layer.symbolGrid, (QList<int>{2, 1}));
}
