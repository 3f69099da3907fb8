// A hash table from byte-string keys to ascending record positions, searched without allocating.
#include "positiontable.h"

#include <algorithm>
#include <cstring>

namespace {

// The low 31 bits of the length word hold the key's size; the top bit is MarkBit and must be
// masked off before sizes are compared.
constexpr std::uint32_t LengthMask = 0x7fffffffu;

std::size_t wordsFor(qsizetype bytes)
{
    // Rounds up to whole words: 5 bytes take 2 words, an empty key none.
    return std::size_t(bytes + 3) / 4;
}

}   // namespace

void PositionTable::clear()
{
    buckets.clear();
    mask = 0;
    keys = 0;
    pool.clear();
    runs.clear();
    later.clear();
}

void PositionTable::reserve(std::size_t count)
{
    // Keeps two slots per key, the same bound as in add: a count of 100 doubles the table from 16
    // up to 256 slots.
    while (buckets.size() < 2 * count)
        grow();
}

std::uint32_t PositionTable::Hash::value() const
{
    // The bytes' multiplications carry upward only: mix the high bits into the low ones,
    // which pick the slot.
    std::uint64_t x = state;
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdu;
    x ^= x >> 33;
    return std::uint32_t(x);
}

std::uint32_t PositionTable::Hash::of(QByteArrayView key)
{
    Hash hash;
    for (const char byte : key)
        hash.add(static_cast<unsigned char>(byte));
    return hash.value();
}

std::uint32_t PositionTable::entryOf(QByteArrayView key, std::uint32_t hash) const
{
    if (buckets.empty())
        return npos;
    // The probe ends because add keeps at least half the slots empty; the mask works as a modulo
    // since the table size is a power of two.
    for (std::uint64_t i = hash & mask;; i = (i + 1) & mask) {
        const std::uint64_t slot = buckets[i];
        if (slot == 0)
            return npos;
        // The hash kept in the slot rules out most other keys without a read from the pool.
        if (std::uint32_t(slot >> 32) != hash)
            continue;
        const std::uint32_t at = std::uint32_t(slot) - 1;
        const std::uint32_t *entry = pool.data() + at;
        if ((entry[LengthWord] & LengthMask) == std::uint32_t(key.size())
            && (key.isEmpty()
                || std::memcmp(entry + HeaderWords, key.data(), std::size_t(key.size())) == 0))
            return at;
    }
}

void PositionTable::grow()
{
    std::vector<std::uint64_t> old(std::max<std::size_t>(16, buckets.size() * 2));
    old.swap(buckets);
    mask = buckets.size() - 1;
    for (const std::uint64_t slot : old) {
        if (slot == 0)
            continue;
        // The slot carries the full hash, so keys are placed anew without reading them, and their
        // pool offsets stay valid.
        std::uint64_t i = (slot >> 32) & mask;
        while (buckets[i] != 0)
            i = (i + 1) & mask;
        buckets[i] = slot;
    }
}

void PositionTable::add(QByteArrayView key, std::uint32_t hash, int position, bool mark)
{
    const std::uint32_t found = entryOf(key, hash);
    if (found != npos) {
        if (mark)
            pool[found + LengthWord] |= MarkBit;
        later.emplace_back(found, position);
        return;
    }
    // Grows before a slot is chosen, as growing moves the slots: with 16 slots the ninth key
    // triggers it, since 18 > 16.
    if (2 * (keys + 1) > buckets.size())
        grow();
    const std::uint32_t at = std::uint32_t(pool.size());
    pool.resize(pool.size() + HeaderWords + wordsFor(key.size()));
    // Taken only after the resize, which may move the pool.
    std::uint32_t *entry = pool.data() + at;
    entry[LengthWord] = std::uint32_t(key.size()) | (mark ? MarkBit : 0);
    entry[CountWord] = 1;
    entry[PositionWord] = std::uint32_t(position);
    if (!key.isEmpty())
        std::memcpy(entry + HeaderWords, key.data(), std::size_t(key.size()));
    std::uint64_t i = hash & mask;
    while (buckets[i] != 0)
        i = (i + 1) & mask;
    // The offset is stored plus one so that a key with hash 0 at offset 0 does not look like an
    // empty slot.
    buckets[i] = (std::uint64_t(hash) << 32) | (at + 1);
    ++keys;
}

void PositionTable::finish()
{
    // Positions arrive ascending, so a stable sort by entry keeps each key's run ascending.
    std::stable_sort(later.begin(), later.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (auto it = later.cbegin(); it != later.cend();) {
        const std::uint32_t at = it->first;
        const std::size_t start = runs.size();
        // The run opens with the key's first position, read from the entry before that word is
        // overwritten with the run's start.
        runs.push_back(int(pool[at + PositionWord]));
        for (; it != later.cend() && it->first == at; ++it)
            if (it->second != runs.back())
                runs.push_back(it->second);
        const std::size_t count = runs.size() - start;
        // Only repeats of the first position came, so the entry keeps it inline. First 3, then 3,
        // 7, 7 would instead give the run 3, 7.
        if (count == 1) {
            runs.pop_back();
            continue;
        }
        pool[at + CountWord] = std::uint32_t(count);
        pool[at + PositionWord] = std::uint32_t(start);
    }
    later.clear();
    later.shrink_to_fit();
}

// The result points into the pool or the runs, so it holds only until the table is next changed.
PositionTable::Positions PositionTable::find(QByteArrayView key, std::uint32_t hash) const
{
    const std::uint32_t at = entryOf(key, hash);
    if (at == npos)
        return {};
    const std::uint32_t *entry = pool.data() + at;
    const std::uint32_t count = entry[CountWord];
    // An int may be read through its unsigned type.
    const int *first = count == 1 ? reinterpret_cast<const int *>(entry + PositionWord)
                                  : runs.data() + entry[PositionWord];
    return {first, first + count, (entry[LengthWord] & MarkBit) != 0};
}
