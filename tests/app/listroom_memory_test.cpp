// Lists made with their room checked: the ways round Qt's lists that write into a block they did not get, and the commands' lists made so, each with every allocation failing in turn.
#include "failingallocation.h"
#include "graphsettings.h"
#include "lomsettings.h"
#include "lomtable.h"
#include "memoryshortage.h"
#include "numbertext.h"
#include "typedorder.h"

#include <gtest/gtest.h>

#include <QList>
#include <QRect>
#include <QStringList>

#include <functional>
#include <new>
#include <string>
#include <vector>

namespace {

// Runs `make` with its n-th heap block failing (Qt's lists ask malloc for theirs), for every n
// from 1 until it gets through; each failure must be a std::bad_alloc, after which `unchanged`
// holds. Answers the number of failures.
int sweepBlocks(
    const std::function<void()> &make, const std::function<bool()> &unchanged = [] { return true; })
{
    int failures = 0;
    for (long n = 1; n <= 4000; ++n) {
        SCOPED_TRACE("block " + std::to_string(n));
        bool threw = false;
        failAllocation(n, CountedAllocations::EveryBlock);
        try {
            make();
        } catch (const std::bad_alloc &) {
            threw = true;
        }
        const bool failed = allocationFailed();
        if (!failed) {
            EXPECT_FALSE(threw);
            return failures;
        }
        ++failures;
        if (threw) {
            EXPECT_TRUE(unchanged());
        }
    }
    ADD_FAILURE() << "never got through";
    return failures;
}

QStringList numbered(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(QString::number(i));
    return list;
}

}   // namespace

// Room made for a list, its own or shared, from nothing or from elements: a block that does
// not come is a std::bad_alloc with the list as it was, one that comes holds the elements in
// their order with the room asked for, and appending into that room asks for nothing.
TEST(ListRoom, ReservingThrowsWhenTheRoomDoesNotComeAndKeepsTheList)
{
    const struct {
        const char *name;
        int elements;
        bool shared;
        qsizetype room;
    } cases[] = {
        {"empty list", 0, false, 40},
        {"own list grown", 5, false, 4000},
        {"shared list grown", 5, true, 4000},
        {"shared list, room it has", 5, true, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList original = numbered(c.elements);
        QStringList list = numbered(c.elements);
        QStringList other;
        if (c.shared)
            other = list;
        else
            list.detach();
        sweepBlocks([&] { reserveOrThrow(list, c.room); }, [&] { return list == original; });
        EXPECT_EQ(list, original);
        EXPECT_GE(list.capacity(), c.room);
        EXPECT_FALSE(c.shared && list.isSharedWith(other) && c.room > 0 && c.elements > 0);
        // The room is there: appending into it fails nothing.
        failAllocation(1, CountedAllocations::EveryBlock);
        for (qsizetype i = list.size(); i < c.room; ++i)
            list.append(QString());
        EXPECT_FALSE(allocationFailed());
    }
}

// The lists made of given elements, of copies of one value or of a range, and a list filled
// to a size: a std::bad_alloc where Qt's own constructors and fill would write into the block
// they did not get.
TEST(ListRoom, ListsOfGivenElementsThrowWhereQtWouldWriteBlind)
{
    if (!heapCallsRefusable())
        GTEST_SKIP() << "the heap calls are the sanitizer's own here";
    QStringList made;
    EXPECT_GE(sweepBlocks([&] { made = listOrThrow({QStringLiteral("T"), QString(), QStringLiteral("c")}); }), 1);
    EXPECT_EQ(made, QStringList({QStringLiteral("T"), QString(), QStringLiteral("c")}));
    QList<double> zeros;
    EXPECT_GE(sweepBlocks([&] { zeros = filledListOrThrow<QList<double>>(1000, 0.5); }), 1);
    EXPECT_EQ(zeros.size(), 1000);
    EXPECT_EQ(zeros.count(0.5), 1000);
    EXPECT_TRUE(filledListOrThrow<QStringList>(0).isEmpty());
    // Filled to a size, the list stays as it was when the room does not come.
    QList<int> filled{1, 2};
    const QList<int> two = filled;
    EXPECT_GE(sweepBlocks([&] { fillOrThrow(filled, 7, 500); }, [&] { return filled == two; }), 1);
    EXPECT_EQ(filled, QList<int>(500, 7));
    const std::vector<double> range{0.5, 1.5, 2.5};
    QList<double> ranged;
    EXPECT_GE(sweepBlocks([&] { ranged = rangeListOrThrow<QList<double>>(range.cbegin(), range.cend()); }), 1);
    EXPECT_EQ(ranged, QList<double>({0.5, 1.5, 2.5}));
}

// The result-table window's list as a program table, and the graph window's layout text: each
// list they make on the way runs out of memory into a std::bad_alloc, and the text that gets
// through is the one made with memory enough.
TEST(ListRoom, WindowTextsRunOutOfMemoryIntoAnException)
{
    if (!heapCallsRefusable())
        GTEST_SKIP() << "the heap calls are the sanitizer's own here";
    const QList<QStringList> rows{{QStringLiteral("Liste: A"), QStringLiteral("x"), QStringLiteral("y")},
                                  {QStringLiteral("r1"), QStringLiteral("1"), QStringLiteral("2")},
                                  {QString(), QString()},
                                  {QStringLiteral("Liste: B"), QStringLiteral("x"), QStringLiteral("y")},
                                  {QStringLiteral("r1"), QStringLiteral("5"), QStringLiteral("6")}};
    const QString table = resultListToProgramTable(rows);
    QString made;
    EXPECT_GE(sweepBlocks([&] { made = resultListToProgramTable(rows); }), 4);
    EXPECT_EQ(made, table);

    lomSettings settings;
    settings.setValue(QStringLiteral("100,100,700,500,660,400"), settings.graphMainGeoSetting);
    settings.setValue(QStringLiteral("0001110"), settings.graphLaySettings);
    const QString layout = layoutFileText(settings);
    ASSERT_FALSE(layout.isEmpty());
    EXPECT_GE(sweepBlocks([&] { made = layoutFileText(settings); }), 2);
    EXPECT_EQ(made, layout);

    // The graph window's geometry as it is stored when the window moves or is resized.
    const QRect rect(10, 20, 300, 400);
    const QString geometry = rectToText(rect, QStringLiteral(","));
    EXPECT_EQ(geometry, QStringLiteral("10,20,300,400"));
    EXPECT_GE(sweepBlocks([&] { made = rectToText(rect, QStringLiteral(",")); }), 1);
    EXPECT_EQ(made, geometry);
}

// The ranks a sort puts in front of its keys, made with every allocation failing in turn.
TEST(ListRoom, SortRanksRunOutOfMemoryIntoAnException)
{
    if (!heapCallsRefusable())
        GTEST_SKIP() << "the heap calls are the sanitizer's own here";
    const QStringList values = numbered(40);
    const QList<int> ranks = typedRanks(QLatin1Char('N'), values);
    ASSERT_EQ(ranks.size(), 40);
    QList<int> made;
    EXPECT_GE(sweepBlocks([&] { made = typedRanks(QLatin1Char('N'), values); }), 3);
    EXPECT_EQ(made, ranks);
}
