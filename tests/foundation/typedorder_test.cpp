// Typed ordering by row type, typed sort keys, index sorting and reordering by keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "typedorder.h"

namespace {

// The texts sorted by the typed order of the letter, equal values in their given order.
QStringList typedSorted(QChar letter, QStringList texts)
{
    // Only operator< decides: two values of which neither is less count as equal, whatever their
    // texts.
    std::stable_sort(texts.begin(), texts.end(), [letter](const QString &a, const QString &b) {
        return TypedValue{letter, a} < TypedValue{letter, b};
    });
    return texts;
}

// Ranks in sort keys are 20 digits wide so that they sort correctly as text: zeros(20) is rank 0
// and zeros(19) + "1" is rank 1.
QString zeros(int n)
{
    return QString(n, QLatin1Char('0'));
}

}   // namespace

TEST(TypedOrder, OrdersByRowType)
{
    struct Case {
        char letter;
        QStringList input;
        QStringList expected;
    };
    const Case cases[] = {
        {'T', {"b", "B", "a", "A"}, {"A", "a", "B", "b"}},
        // clang-format off
        {'T', {QString::fromUtf8("ä"), "z", QString::fromUtf8("Ä")},
         {"z", QString::fromUtf8("Ä"), QString::fromUtf8("ä")}},
        // clang-format on
        {'A', {"b", "a"}, {"a", "b"}},
        {'I', {"10", "9", "x", "2147483648", ""}, {"", "2147483648", "x", "9", "10"}},
        {'F', {"2", "1e39", "-3.5"}, {"1e39", "-3.5", "2"}},
        {'P', {"50", "abc", "7.5"}, {"abc", "7.5", "50"}},
        {'B', {"ja", "nein", "?", "unsicher"}, {"unsicher", "?", "nein", "ja"}},
        {'U', {"ja", "nein", "?", "unsicher"}, {"?", "nein", "unsicher", "ja"}},
        {'D', {"1.1.24", "31.12.23", "30.2.24"}, {"30.2.24", "31.12.23", "1.1.24"}},
        {'Z', {"10:00", "9:30", "25:99:99x"}, {"25:99:99x", "9:30", "10:00"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(typedSorted(QLatin1Char(c.letter), c.input), c.expected) << c.letter;
}

TEST(TypedOrder, EqualValuesUnderNumericLetters)
{
    // The two differ by 1e-11, less than the spacing of single-precision numbers near 0.1, so they
    // read as the same value.
    const TypedValue a{QLatin1Char('F'), "0.1"}, b{QLatin1Char('F'), "0.10000000001"};
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(b < a);
    // The numbers are equal, and the differing texts must not break the tie.
    const TypedValue five{QLatin1Char('I'), "5"}, padded{QLatin1Char('I'), "05"};
    EXPECT_FALSE(five < padded);
    EXPECT_FALSE(padded < five);
}

TEST(TypedOrder, NanIsUnreadableAndKeepsTheOrderStrict)
{
    // A NaN sorts with the unreadable texts by its text, before every number.
    for (const char letter : {'F', 'P'}) {
        const QChar l = QLatin1Char(letter);
        EXPECT_TRUE((TypedValue{l, "nan"} < TypedValue{l, "-1e30"}));
        EXPECT_FALSE((TypedValue{l, "-1e30"} < TypedValue{l, "nan"}));
        EXPECT_TRUE((TypedValue{l, "abc"} < TypedValue{l, "nan"}));
        // No value may be less than itself; std::stable_sort relies on such a strict order.
        EXPECT_FALSE((TypedValue{l, "nan"} < TypedValue{l, "nan"}));
    }
    QStringList lines = {"3", "nan", "1", "NaN", "2"};
    QStringList sortKeys = {"0", "1", "2", "3", "4"};
    // Puts the rank of each line in front of its key. The old key, here the line's index, stays at
    // the end, and sortByKeys uses it to find the line that belongs to the key.
    makeTypedSortKeys(QLatin1Char('F'), lines, sortKeys);
    sortByKeys(sortKeys, false, &lines);
    EXPECT_EQ(lines, QStringList({"NaN", "nan", "1", "2", "3"}));
}

TEST(TypedOrder, SortKeysCarryRanks)
{
    // Sorted, the texts are a, b, b: a gets rank 0, and both b get 1, the position where their run
    // starts. The old key follows after a tab.
    QStringList keys = {"k0", "k1", "k2"};
    makeTypedSortKeys(QLatin1Char('T'), {"b", "a", "b"}, keys);
    EXPECT_EQ(keys, QStringList({zeros(19) + "1\tk0", zeros(20) + "\tk1", zeros(19) + "1\tk2"}));

    // Equal but not identical: the later position ranks first.
    QStringList f = {"x", "y"};
    makeTypedSortKeys(QLatin1Char('F'), {"1.0", "1"}, f);
    EXPECT_EQ(f, QStringList({zeros(19) + "1\tx", zeros(20) + "\ty"}));

    // Identical texts share the rank of their run, the next text keeps its position.
    QStringList r = {"", "", "", ""};
    // Sorted as 1, 2, 2, 4, the last text is at position 3 and gets rank 3, not 2.
    makeTypedSortKeys(QLatin1Char('I'), {"4", "2", "2", "1"}, r);
    EXPECT_EQ(r, QStringList({zeros(19) + "3\t", zeros(19) + "1\t", zeros(19) + "1\t",
                              zeros(20) + "\t"}));

    QStringList none;
    makeTypedSortKeys(QLatin1Char('T'), {}, none);
    EXPECT_TRUE(none.isEmpty());
}

TEST(TypedOrder, MultiColumnSortOfLines)
{
    // Lines sorted by column 1 (integers), then column 0 (text), the way a result window does.
    QStringList lines = {"b\t2", "a\t10", "B\t2", "a\t2"};
    // The keys start as padded line indexes, which settle ties between lines equal in all columns.
    QStringList keys;
    for (int i = 0; i < lines.size(); ++i)
        keys.append(QString::number(i).rightJustified(20, QLatin1Char('0')));
    // The least important column goes first: each call puts its rank in front of the earlier ones,
    // so the last call, for the integers, decides first.
    for (int column : {0, 1}) {
        QStringList texts;
        for (const QString &line : lines)
            texts.append(line.split(QLatin1Char('\t')).value(column));
        makeTypedSortKeys(QLatin1Char(column == 1 ? 'I' : 'T'), texts, keys);
    }
    QStringList ascending = lines;
    // Sorting changes the keys in place, and the originals are needed again for the descending
    // order.
    QStringList ascendingKeys = keys;
    sortByKeys(ascendingKeys, false, &ascending);
    EXPECT_EQ(ascending, QStringList({"a\t2", "B\t2", "b\t2", "a\t10"}));

    QStringList descending = lines;
    sortByKeys(keys, true, &descending);
    EXPECT_EQ(descending, QStringList({"a\t10", "b\t2", "B\t2", "a\t2"}));
}

TEST(TypedOrder, DescendingReversesTies)
{
    QStringList lines = {"x", "y", "z"};
    QStringList keys = {zeros(20) + "0", zeros(19) + "1", zeros(19) + "2"};
    // "other" gets rank 0 and both "same" rank 1, so the index at the end of the key separates x
    // and y.
    makeTypedSortKeys(QLatin1Char('T'), {"same", "same", "other"}, keys);
    sortByKeys(keys, true, &lines);
    // Ascending: other, then the ties with their first position first -> z, x, y.
    EXPECT_EQ(lines, QStringList({"y", "x", "z"}));
}

TEST(TypedOrder, SortByKeysWithoutLinesOrUnreadableIndex)
{
    // The keys are compared by character code, so the capital B comes before a.
    QStringList keys = {"b\t1", "a\t0", "B\t2"};
    sortByKeys(keys, false);
    EXPECT_EQ(keys, QStringList({"B\t2", "a\t0", "b\t1"}));

    QStringList lines = {"first", "second"};
    // The key ends in x instead of an index, so no line can be assigned and the lines stay as they
    // were.
    QStringList bad = {"1\tx"};
    sortByKeys(bad, false, &lines);
    EXPECT_EQ(lines, QStringList({"first", "second"}));
}

TEST(TypedOrder, SortIndexes)
{
    struct Case {
        QList<double> values;
        QList<int> expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Among equal values the later position comes first: {5, 3, 5} gives 1, 2, 0. NaN values
    // precede all numbers, again with the later one first, so {1, nan, 0, nan} gives 3, 1, 2, 0.
    const Case cases[] = {
        {{}, {}},
        {{5, 3, 5}, {1, 2, 0}},
        {{2.5, -1.79e308, 2.5}, {1, 2, 0}},
        {{1, nan, 0, nan}, {3, 1, 2, 0}},
    };
    for (const Case &c : cases) {
        // The old entry must disappear, even when there are no values to sort.
        QList<int> indexes = {42};
        sortIndexes(c.values, indexes);
        EXPECT_EQ(indexes, c.expected);
    }
}
