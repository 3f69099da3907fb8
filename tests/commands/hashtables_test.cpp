// The hash tables of the command paths: Qt's answers to lookups, and a growth that cannot get its memory throws and leaves the table as it was.
#include <gtest/gtest.h>

#include <QPair>
#include <QStringList>

#include <new>

#include "failingallocation.h"
#include "hashtables.h"

TEST(HashTables, AnswerAsQtsTablesDo)
{
    HashMap<QString, int> map;
    EXPECT_EQ(map.value(QStringLiteral("a"), -1), -1);
    map.insert(QStringLiteral("a"), 1);
    map.insert(QStringLiteral("a"), 2);   // replaces
    EXPECT_EQ(map.value(QStringLiteral("a")), 2);
    EXPECT_EQ(map.size(), 1);
    const auto [entry, added] = map.tryInsert(QStringLiteral("a"), 3);   // keeps
    EXPECT_FALSE(added);
    EXPECT_EQ(entry->second, 2);
    EXPECT_TRUE(map.tryInsert(QStringLiteral("b"), 4).second);
    ++map[QStringLiteral("c")];
    EXPECT_EQ(map.value(QStringLiteral("c")), 1);
    EXPECT_TRUE(map.remove(QStringLiteral("b")));
    EXPECT_FALSE(map.contains(QStringLiteral("b")));

    // Keys that only qHash knows.
    HashMap<QStringList, int> byCells;
    byCells.insert({QStringLiteral("R1"), QStringLiteral("2024")}, 7);
    EXPECT_EQ(byCells.value({QStringLiteral("R1"), QStringLiteral("2024")}), 7);
    EXPECT_FALSE(byCells.contains({QStringLiteral("R1")}));
    HashMap<QPair<int, int>, int> byPair;
    byPair.insert({1, 2}, 3);
    EXPECT_EQ(byPair.value({1, 2}), 3);
    EXPECT_EQ(byPair.value({2, 1}, -1), -1);

    HashSet<QString> set{QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("y")};
    EXPECT_EQ(set.size(), 2);
    EXPECT_TRUE(set.insert(QStringLiteral("z")));
    EXPECT_FALSE(set.insert(QStringLiteral("z")));
}

// Where Qt's tables end the program, these throw, and what they held stays found.
TEST(HashTables, GrowthWithoutMemoryThrowsAndKeepsTheTable)
{
    HashMap<int, int> map;
    HashSet<int> set;
    for (int i = 0; i < 100; ++i) {
        map.insert(i, i * i);
        set.insert(i);
    }
    int thrown = 0;
    {
        const FailingAllocations failing;
        for (int i = 100; i < 200; ++i) {
            try {
                map.insert(i, 0);
            } catch (const std::bad_alloc &) {
                ++thrown;
            }
            try {
                set.insert(i);
            } catch (const std::bad_alloc &) {
                ++thrown;
            }
        }
    }
    EXPECT_EQ(thrown, 200);
    ASSERT_EQ(map.size(), 100);
    ASSERT_EQ(set.size(), 100);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(map.value(i, -1), i * i);
        EXPECT_TRUE(set.contains(i));
    }
    map.insert(100, 1);
    EXPECT_EQ(map.value(100), 1);
}
