// Tests of the hash table from byte keys to record positions behind the species-list index.
#include <gtest/gtest.h>

#include <map>
#include <set>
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

// The positions found for the key under a hash the caller chooses.
std::vector<int> findAs(const PositionTable &table, const std::string &key, std::uint32_t hash)
{
    const PositionTable::Positions found =
        table.find(QByteArrayView(key.data(), qsizetype(key.size())), hash);
    return {found.begin, found.end};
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
        // clang-format off
    } adds[] = {{"poa", 0, false},  {"", 1, false},    {"carex", 1, false}, {"poa", 2, false},
                {"poa", 2, false},  {"po", 3, false},  {"carex", 4, true},  {"poa", 5, false},
                {"poaa", 6, false}, {"", 7, false},    {"single", 8, true}, {"twice", 9, false},
                {"twice", 9, false}};
    // clang-format on
    for (const auto &a : adds)
        add(table, a.key, a.position, a.mark);
    table.finish();

    const struct {
        const char *key;
        std::vector<int> positions;
        bool marked;
        // clang-format off
    } cases[] = {{"poa", {0, 2, 5}, false}, {"", {1, 7}, false},       {"carex", {1, 4}, true},
                 {"po", {3}, false},        {"poaa", {6}, false},      {"single", {8}, true},
                 {"twice", {9}, false},     {"p", {}, false},          {"Poa", {}, false},
                 {"poa ", {}, false},       {"carexx", {}, false}};
    // clang-format on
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

TEST(PositionTable, KeysOfOneHashAreToldApartByTheirBytes)
{
    // Every key under one hash whose slot is the last: each search wraps round the end of
    // the slots and walks one chain, which growing (16 slots to 128) must rebuild intact.
    // The keys differ only in their last byte, a high bit, a trailing or inner zero byte,
    // their order of bytes, or their length.
    const std::string zero(1, '\0');
    std::vector<std::string> keys{"a", "b", "\xe1", "a" + zero, zero, zero + zero, "",
                                  "ab", "ba", "a" + zero + "b", "aa", "aaaa", "aaab",
                                  "aaa\xe1", "abcd", "abce", "abcde", "abcdf"};
    for (int i = 0; keys.size() < 50; ++i)
        keys.push_back(std::to_string(i));
    constexpr std::uint32_t Hash = 0xffffffffu;
    PositionTable table;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string &key = keys.at(i);
        table.add(QByteArrayView(key.data(), qsizetype(key.size())), Hash, int(i), i % 3 == 0);
        if (i % 2 == 0)   // a second position, so that runs are built under collisions too
            table.add(QByteArrayView(key.data(), qsizetype(key.size())), Hash, int(i + 1000),
                      false);
    }
    table.finish();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string &key = keys.at(i);
        const std::vector<int> expected =
            i % 2 == 0 ? std::vector<int>{int(i), int(i + 1000)} : std::vector<int>{int(i)};
        ASSERT_EQ(findAs(table, key, Hash), expected) << i;
        const PositionTable::Positions found =
            table.find(QByteArrayView(key.data(), qsizetype(key.size())), Hash);
        EXPECT_EQ(found.marked, i % 3 == 0) << i;
        // The same bytes under another hash are another key.
        EXPECT_TRUE(findAs(table, key, Hash - 1).empty()) << i;
    }
    for (const std::string &absent : {std::string("c"), std::string("\x61\x80"), "b" + zero,
                                      zero + zero + zero, std::string("abc"), std::string("50")})
        EXPECT_TRUE(findAs(table, absent, Hash).empty()) << absent;
}

TEST(PositionTable, SimilarKeysSpreadOverTheSlots)
{
    // Slots are picked by the hash's low bits: keys alike but for a byte or their order must
    // still differ there, or look-ups walk long chains. Numbered names as a list holds them.
    const std::string zero(1, '\0');
    const std::pair<std::string, std::string> pairs[] = {
        // clang-format off
        {"ab", "ba"}, {"a", "a" + zero}, {"", zero}, {"a", "\xe1"}, {"poa annua", "poa annub"},
        {"poa annua", "qoa annua"}, {"10", "01"}, {"x 1 y", "x 1y "}};
    // clang-format on
    for (const auto &[a, b] : pairs)
        EXPECT_NE(hashOf(a) & 0xffffu, hashOf(b) & 0xffffu) << a << " / " << b;

    // 30,000 IDs and 30,000 names in 65,536 slots: random picks would fill about 80 % of
    // their distinct slots; a weak hash packs them into a few thousand.
    for (const char *prefix : {"", "Genus12 epithetum"}) {
        std::set<std::uint32_t> used;
        for (int i = 0; i < 30000; ++i)
            used.insert(hashOf(prefix + std::to_string(i)) & 0xffffu);
        EXPECT_GT(used.size(), 23000u) << prefix;
    }
}

}   // namespace
