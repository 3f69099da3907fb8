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

// Where Qt's tables end the program, these throw, and what they held stays found. An insert
// that finds room in the table needs no memory; from the first one that must grow, every
// insert throws while no memory can be had.
TEST(HashTables, GrowthWithoutMemoryThrowsAndKeepsTheTable)
{
    HashMap<int, int> map;
    HashSet<int> set;
    for (int i = 0; i < 100; ++i) {
        map.insert(i, i * i);
        set.insert(i);
    }
    int mapThrown = 0;
    int setThrown = 0;
    int mapAdded = 0;
    int setAdded = 0;
    bool addedAfterRefusal = false;
    {
        const FailingAllocations failing;
        for (int i = 100; i < 200; ++i) {
            try {
                map.insert(i, -i);
                addedAfterRefusal = addedAfterRefusal || mapThrown > 0;
                ++mapAdded;
            } catch (const std::bad_alloc &) {
                ++mapThrown;
            }
            try {
                set.insert(i);
                addedAfterRefusal = addedAfterRefusal || setThrown > 0;
                ++setAdded;
            } catch (const std::bad_alloc &) {
                ++setThrown;
            }
        }
    }
    EXPECT_FALSE(addedAfterRefusal);
    EXPECT_GT(mapThrown, 0);
    EXPECT_GT(setThrown, 0);
    EXPECT_EQ(mapThrown + mapAdded, 100);
    EXPECT_EQ(setThrown + setAdded, 100);
    ASSERT_EQ(map.size(), 100 + mapAdded);
    ASSERT_EQ(set.size(), 100 + setAdded);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(map.value(i, 1), i < 100 ? i * i : i < 100 + mapAdded ? -i
                                                                        : 1)
            << i;
        EXPECT_EQ(set.contains(i), i < 100 + setAdded) << i;
    }
    map.insert(1000, 1);
    EXPECT_EQ(map.value(1000), 1);
    EXPECT_TRUE(set.insert(1000));
}

// Keys that own memory, at every size up to the first growths: the growth that fails leaves
// each key and value where it was found before, and the table grows later as usual.
TEST(HashTables, RefusedGrowthAtAnySizeKeepsKeysThatOwnMemory)
{
    QStringList keys;
    QList<QStringList> values;   // made beforehand: making them needs memory
    for (int i = 0; i < 4000; ++i) {
        keys.append(QStringLiteral("species %1").arg(i));
        values.append({keys.last()});
    }
    for (const int filled : {0, 1, 7, 14, 15, 29, 30, 31, 100, 447, 448, 449, 1000}) {
        SCOPED_TRACE(filled);
        HashMap<QString, QStringList> map;
        HashSet<QString> set;
        for (int i = 0; i < filled; ++i) {
            map.insert(keys.at(i), {keys.at(i), keys.at(i + 1)});
            set.insert(keys.at(i));
        }
        int mapAdded = 0;
        int setAdded = 0;
        int refused = 0;
        {
            const FailingAllocations failing;
            try {
                for (int i = filled; i < keys.size(); ++i, ++mapAdded)
                    map.tryInsert(keys.at(i), values.at(i));
            } catch (const std::bad_alloc &) {
                ++refused;
            }
            try {
                for (int i = filled; i < keys.size(); ++i, ++setAdded)
                    set.insert(keys.at(i));
            } catch (const std::bad_alloc &) {
                ++refused;
            }
        }
        EXPECT_EQ(refused, 2);
        ASSERT_EQ(map.size(), filled + mapAdded);
        ASSERT_EQ(set.size(), filled + setAdded);
        for (int i = 0; i < keys.size(); ++i) {
            const QStringList expected = i < filled              ? QStringList{keys.at(i), keys.at(i + 1)}
                                         : i < filled + mapAdded ? QStringList{keys.at(i)}
                                                                 : QStringList();
            EXPECT_EQ(map.value(keys.at(i)), expected) << i;
            EXPECT_EQ(set.contains(keys.at(i)), i < filled + setAdded) << i;
        }
        for (const QString &key : keys) {
            map.tryInsert(key, {});
            set.insert(key);
        }
        EXPECT_EQ(map.size(), keys.size());
        EXPECT_EQ(set.size(), keys.size());
        EXPECT_EQ(map.value(keys.first()), filled > 0 ? QStringList({keys.at(0), keys.at(1)}) : QStringList());
    }
}

// A table of some hundred thousand entries keeps its slots in a block backed by large pages:
// a growth that cannot get such a block throws as any other, the table keeps what it held,
// and it grows again once memory can be had.
TEST(HashTables, BigTableWhoseGrowthIsRefusedKeepsItsEntries)
{
    // 200,000 entries take several megabytes of slots; a million more make them grow.
    HashMap<qint64, int> map;
    HashSet<qint64> set;
    const qint64 key = 200000;
    for (qint64 k = 0; k < key; ++k) {
        map.insert(k, int(k % 1000));
        set.insert(k);
    }
    const qsizetype mapHeld = map.size();
    const qsizetype setHeld = set.size();
    int refused = 0;
    {
        const FailingAllocations failing;
        try {
            for (qint64 k = key; k < key + 1000000; ++k)
                map.insert(k, -1);
        } catch (const std::bad_alloc &) {
            ++refused;
        }
        try {
            for (qint64 k = key; k < key + 1000000; ++k)
                set.insert(k);
        } catch (const std::bad_alloc &) {
            ++refused;
        }
    }
    EXPECT_EQ(refused, 2);
    EXPECT_GE(map.size(), mapHeld);
    EXPECT_GE(set.size(), setHeld);
    for (qint64 k = 0; k < mapHeld; k += 997)
        ASSERT_EQ(map.value(k, -2), int(k % 1000)) << k;
    for (qint64 k = 0; k < setHeld; k += 997)
        ASSERT_TRUE(set.contains(k)) << k;
    const qsizetype before = map.size();
    for (qint64 k = key + 1000000; k < key + 1500000; ++k)
        map.insert(k, 1);
    EXPECT_EQ(map.size(), before + 500000);
}
