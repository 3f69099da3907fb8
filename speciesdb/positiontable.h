// A hash table from byte-string keys to ascending record positions, searched without allocating.
#pragma once

#include <cstdint>
#include <vector>

#include <QByteArrayView>

// Keys are compared byte by byte; each key holds its positions ascending and once. A key's
// entry and its bytes lie side by side, so a look-up touches two places in memory: the slot
// and the entry (a third only for a key of several positions).
class PositionTable {
public:
    // The positions of one key, ascending; `marked` when some position was added with a mark.
    struct Positions {
        const int *begin = nullptr;
        const int *end = nullptr;
        bool marked = false;
    };

    // A key's hash, taken byte by byte, so that a caller can hash a key while writing it.
    class Hash {
    public:
        void add(unsigned char byte) { state = (state ^ byte) * 0x100000001b3u; }
        std::uint32_t value() const;
        static std::uint32_t of(QByteArrayView key);

    private:
        std::uint64_t state = 0xcbf29ce484222325u;
    };

    void clear();
    // Room for about this many keys without growing.
    void reserve(std::size_t keys);
    // Adds a position under the key, whose Hash is given. Positions arrive in ascending
    // order; the same position twice under one key is kept once.
    void add(QByteArrayView key, std::uint32_t hash, int position, bool mark);
    // Must follow the last `add` before the first `find`.
    void finish();
    // The positions of the key, whose Hash is given; empty when the key is not in the table.
    Positions find(QByteArrayView key, std::uint32_t hash) const;

private:
    // An entry in `pool`: header words, then the key's bytes, four to a word.
    enum Header : std::uint32_t {
        LengthWord,
        CountWord,
        PositionWord,
        HeaderWords
    };
    static constexpr std::uint32_t MarkBit = 0x80000000u;

    // The pool offset of the key's entry; npos when absent.
    std::uint32_t entryOf(QByteArrayView key, std::uint32_t hash) const;
    void grow();

    static constexpr std::uint32_t npos = 0xffffffffu;
    // (hash << 32) | (entry offset + 1); 0 is an empty slot. Linear probing.
    std::vector<std::uint64_t> buckets;
    std::uint64_t mask = 0;
    std::size_t keys = 0;
    std::vector<std::uint32_t> pool;
    // The positions of keys with several, each key's run ascending; PositionWord holds the
    // run's start, or the one position itself.
    std::vector<int> runs;
    // While adding: (entry offset, position) of every position after a key's first.
    std::vector<std::pair<std::uint32_t, int>> later;
};
