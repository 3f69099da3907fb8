// Tests of the hash table from byte keys to record positions behind the species-list index.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "positiontable.h"

namespace {

std::uint32_t hashOf(const std::string &key)
{
    return PositionTable::Hash::of(QByteArrayView(key.data(), qsizetype(key.size())));
}

void add(PositionTable &table, const std::string &key, int position, bool mark = false)
{
    table.add(QByteArrayView(key.data(), qsizetype(key.size())), hashOf(key), position, mark);
}

// The positions and mark found for the key.
std::pair<std::vector<int>, bool> find(const PositionTable &table, const std::string &key)
{
    const PositionTable::Positions found =
        table.find(QByteArrayView(key.data(), qsizetype(key.size())), hashOf(key));
    return {std::vector<int>(found.begin, found.end), found.marked};
}

TEST(PositionTable, KeysKeepTheirPositionsAscendingAndOnce)
{
    PositionTable table;
    table.reserve(4);
    // (key, position, mark) in ascending positions, keys interleaved.
    const struct {
        const char *key;
        int position;
        bool mark;
    } adds[] = {{"poa", 0, false},  {"", 1, false},    {"carex", 1, false}, {"poa", 2, false},
                {"poa", 2, false},  {"po", 3, false},  {"carex", 4, true},  {"poa", 5, false},
                {"poaa", 6, false}, {"", 7, false},    {"single", 8, true}, {"twice", 9, false},
                {"twice", 9, false}};
    for (const auto &a : adds)
        add(table, a.key, a.position, a.mark);
    table.finish();

    const struct {
        const char *key;
        std::vector<int> positions;
        bool marked;
    } cases[] = {{"poa", {0, 2, 5}, false}, {"", {1, 7}, false},       {"carex", {1, 4}, true},
                 {"po", {3}, false},        {"poaa", {6}, false},      {"single", {8}, true},
                 {"twice", {9}, false},     {"p", {}, false},          {"Poa", {}, false},
                 {"poa ", {}, false},       {"carexx", {}, false}};
    for (const auto &c : cases) {
        const auto [positions, marked] = find(table, c.key);
        EXPECT_EQ(positions, c.positions) << c.key;
        EXPECT_EQ(marked, c.marked) << c.key;
    }
}

TEST(PositionTable, GrowsPastItsReserveAndEmptiesOnClear)
{
    PositionTable table;
    EXPECT_TRUE(find(table, "x").first.empty());
    // Far more keys than the first slots hold, with numeric keys that differ in one byte.
    std::map<std::string, std::vector<int>> expected;
    for (int i = 0; i < 5000; ++i) {
        const std::string key = std::to_string(i % 3000);
        add(table, key, i);
        expected[key].push_back(i);
    }
    table.finish();
    for (const auto &[key, positions] : expected)
        ASSERT_EQ(find(table, key).first, positions) << key;
    EXPECT_TRUE(find(table, "3000").first.empty());
    EXPECT_TRUE(find(table, "01").first.empty());

    table.clear();
    EXPECT_TRUE(find(table, "1").first.empty());
    add(table, "1", 4);
    table.finish();
    EXPECT_EQ(find(table, "1").first, std::vector<int>({4}));
}

}  // namespace
