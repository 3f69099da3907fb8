// Group labels of relevés, the columns of a group and the group's part of the data.
#include <gtest/gtest.h>

#include "lommath.h"

namespace {

// An engine whose text table `code` holds the given rows (one text per relevé).
void fillFrame(lomMath &math, int code, const QList<QStringList> &rows)
{
    for (int i = 0; i < rows.size(); ++i)
        math.addRow(rows.at(i), i, QStringLiteral("g%1").arg(i), code, 0);
}

}   // namespace

TEST(GroupLabels, LabelsAndNumbers)
{
    struct Case {
        QList<QStringList> rows;
        bool ignoreCase;
        QStringList labels;
        QList<double> numbers;
    };
    const Case cases[] = {
        {{{"a", "b", "", "a"}}, false, {"", "a", "b"}, {0, 1, -1, 0}},
        {{{"x", "x", "x"}, {"1", "2", "1"}}, false, {"x\t1", "x\t2"}, {0, 1, 0}},
        {{{"Wald", "wald"}}, true, {"WALD"}, {0, 0}},
        {{{"Wald", "wald"}}, false, {"Wald", "wald"}, {0, 1}},
        {{{"", "x"}, {"", ""}}, false, {"\t", "x\t"}, {-1, 0}},
        {{{}}, false, {}, {}},
        {{}, false, {""}, {}},
    };
    for (const Case &c : cases) {
        lomMath math;
        fillFrame(math, 16, c.rows);
        QList<double> numbers;
        EXPECT_EQ(math.groupLabels(16, c.ignoreCase, &numbers), c.labels) << c.labels.join('|').toStdString();
        EXPECT_EQ(numbers, c.numbers) << c.labels.join('|').toStdString();
    }
    lomMath math;
    fillFrame(math, 8, {{"a"}});
    EXPECT_EQ(math.groupLabels(8, false), QStringList({"a"}));
    EXPECT_EQ(math.groupLabels(64, false), QStringList({""}));
}

TEST(GroupLabels, ColumnsFollowTheCaseSetting)
{
    lomMath math;
    fillFrame(math, 8, {{"Wald", "WALD", "Wiese", "wald"}});
    EXPECT_EQ(math.groupColumns(8, "wald", true), QList<int>({0, 1, 3}));
    // Without ignoring case each of the labels Wald, WALD and wald is a group of its own.
    EXPECT_EQ(math.groupColumns(8, "wald", false), QList<int>({3}));
    EXPECT_EQ(math.groupColumns(8, "Wald", false), QList<int>({0}));
    for (const QString &label : math.groupLabels(8, false))
        EXPECT_EQ(math.groupColumns(8, label, false).size(), 1) << label.toStdString();
    EXPECT_TRUE(math.groupColumns(8, "Feld", true).isEmpty());
    EXPECT_TRUE(math.groupColumns(16, "Wald", true).isEmpty());
}

TEST(GroupLabels, GroupMatrixAndValues)
{
    lomMath math;
    fillFrame(math, 16, {{"A", "B", "A", "B"}});
    fillFrame(math, 32, {{"id1", "id2", "id3", "id4"}, {"p", "q", "r", "s"}});
    math.addValueRow({1, 2, 3, 4}, 7, "v", 1);
    math.addValueRow({5, 6, 7, 8}, 9, "w", 1);

    lomMatrix target;
    target.appendRow({99}, 1, "old");
    QStringList lines;
    math.groupMatrix(16, "B", false, target, &lines);
    EXPECT_EQ(target.rows, QList<QList<double>>({{2, 4}, {6, 8}}));
    EXPECT_EQ(target.rowTags, QList<int>({7, 9}));
    EXPECT_EQ(target.rowNames, QStringList({"v", "w"}));
    EXPECT_EQ(target.colTags, QList<int>({-1, -1}));
    EXPECT_EQ(lines, QStringList({"id2\tq", "id4\ts"}));

    // A label that no column carries: one empty row per data row, with tag and name.
    math.groupMatrix(16, "C", false, target);
    EXPECT_EQ(target.rowCount(), 2);
    EXPECT_EQ(target.colCount(), 0);
    EXPECT_EQ(target.rowTags, QList<int>({7, 9}));
    EXPECT_EQ(target.rowNames, QStringList({"v", "w"}));

    EXPECT_EQ(math.groupValues(16, "a", true, {10, 20, 30, 40}), QList<double>({10, 30}));
    const QList<double> shortList = math.groupValues(16, "B", false, {10, 20, 30});
    ASSERT_EQ(shortList.size(), 2);
    EXPECT_TRUE(isMissing(shortList.at(1)));
}
