// Hash tables for the paths of commands: a table that cannot grow throws std::bad_alloc.
#pragma once

#include "freedmemory.h"

#include <QHashFunctions>
#include <QtGlobal>

#include <boost/unordered/unordered_flat_map.hpp>
#include <boost/unordered/unordered_flat_set.hpp>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <utility>

// Qt 6.4 inserts into a QHash or QSet through a noexcept function: a table that cannot get
// the memory to grow ends the program there, past every catch. A command's work keeps its
// lookups in these instead (or in a QMap or a sorted vector), so that running out of memory
// while it builds them reaches the command's boundary as a failure it can take back. They
// answer with the few calls the program uses of Qt's tables.
//
// They keep their entries in one open-addressed array (Boost's flat tables): no allocation
// per entry, and a lookup touches one group of slots. The array comes through operator new;
// a big one is backed by large pages (LargePageAllocator), so that a table of a million
// entries fills in a few page faults instead of one per 4 kB. A growth that cannot get its
// memory throws std::bad_alloc before the table changes, so the table keeps every entry it had
// (the flat tables give that strong guarantee; the ones of the Abseil release Debian ships set
// the new capacity before allocating, which leaves a table that cannot grow damaged). Growing moves the entries: an iterator, pointer or reference
// into a table holds only until the next insertion. Iteration order is unspecified, as with
// Qt's: a result that depends on it sorts first.

// Hashes a key as Qt does (qHash), so that every key qHash knows, a QStringList or a QPair too,
// can be a key. The seed is fixed, so that a table's order is the same from run to run, and not
// 0: with seed 0 Qt hashes texts by its slow portable function instead of the processor's AES
// instructions, which takes three times as long. The tables mix the bits further before they
// use them.
struct QtKeyHash {
    static constexpr std::size_t Seed = 0x9E3779B97F4A7C15u;
    template <class Key>
    std::size_t operator()(const Key &key) const noexcept(noexcept(qHash(key, Seed)))
    {
        return std::size_t(qHash(key, Seed));
    }
};

template <class Key, class T>
class HashMap {
    using Table = boost::unordered_flat_map<Key, T, QtKeyHash, std::equal_to<Key>,
                                            LargePageAllocator<std::pair<const Key, T>>>;

public:
    using const_iterator = typename Table::const_iterator;
    using iterator = typename Table::iterator;

    HashMap() = default;
    HashMap(std::initializer_list<std::pair<const Key, T>> entries) : table(entries) {}

    bool contains(const Key &key) const { return table.find(key) != table.end(); }
    // The value under `key`, or `fallback` where there is none.
    T value(const Key &key, const T &fallback = T()) const
    {
        const auto it = table.find(key);
        return it == table.end() ? fallback : it->second;
    }
    // Puts `value` under `key`, replacing what was there.
    void insert(const Key &key, const T &value) { table.insert_or_assign(key, value); }
    // Puts `value` under `key` where there is nothing yet: where the key's entry is, and
    // whether it is new.
    std::pair<iterator, bool> tryInsert(const Key &key, const T &value) { return table.try_emplace(key, value); }
    // The value under `key`, made default first where there is none.
    T &operator[](const Key &key) { return table[key]; }
    bool remove(const Key &key) { return table.erase(key) > 0; }
    // Room for `count` entries without growing.
    void reserve(qsizetype count) { table.reserve(std::size_t(count)); }
    void clear() { table.clear(); }
    qsizetype size() const { return qsizetype(table.size()); }
    bool isEmpty() const { return table.empty(); }

    const_iterator find(const Key &key) const { return table.find(key); }
    iterator find(const Key &key) { return table.find(key); }
    // Pairs of key and value.
    const_iterator begin() const { return table.begin(); }
    const_iterator end() const { return table.end(); }
    iterator begin() { return table.begin(); }
    iterator end() { return table.end(); }

private:
    Table table;
};

template <class Key>
class HashSet {
    using Table = boost::unordered_flat_set<Key, QtKeyHash, std::equal_to<Key>, LargePageAllocator<Key>>;

public:
    using const_iterator = typename Table::const_iterator;

    HashSet() = default;
    HashSet(std::initializer_list<Key> keys) : table(keys) {}
    template <class Iterator>
    HashSet(Iterator first, Iterator last) : table(first, last)
    {
    }

    bool contains(const Key &key) const { return table.find(key) != table.end(); }
    // Inserts `key`; whether it was new.
    bool insert(const Key &key) { return table.insert(key).second; }
    bool remove(const Key &key) { return table.erase(key) > 0; }
    // Room for `count` keys without growing.
    void reserve(qsizetype count) { table.reserve(std::size_t(count)); }
    void clear() { table.clear(); }
    qsizetype size() const { return qsizetype(table.size()); }
    bool isEmpty() const { return table.empty(); }

    const_iterator begin() const { return table.begin(); }
    const_iterator end() const { return table.end(); }

private:
    Table table;
};
