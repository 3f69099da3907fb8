// Values worked out once per distinct text of a table part, keyed by the text's pool number.
#pragma once

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

// Cells of one part with equal pool numbers hold equal texts (see CellRows and
// LomBuf::forEachFilledCellPooled): a conversion of cover codes or numbers is done once per
// distinct text instead of once per cell. `convert` maps a const QString & to a T. The pool
// numbers belong to one part (header data or species data): use one object per part.
template <typename T, typename Convert>
class PooledValues {
public:
    explicit PooledValues(Convert convert_) : convert(std::move(convert_)) {}

    // The value of the text with this pool number; the reference lasts until the next call.
    const T &operator()(std::uint32_t id, const QString &text)
    {
        if (id < known.size() && known[id])
            return values[id];
        return convertNew(id, text);
    }
    // Makes room for the pool numbers below `count` at once, so that meeting them one by one
    // grows nothing.
    void reserve(std::uint32_t count)
    {
        if (count > known.size()) {
            known.resize(count, 0);
            values.resize(count);
        }
    }
    // Whether the text with this pool number was converted already.
    bool has(std::uint32_t id) const { return id < known.size() && known[id]; }

private:
    // The first meeting of a text, out of the way of the calls that find it converted.
    Q_DECL_COLD_FUNCTION Q_NEVER_INLINE const T &convertNew(std::uint32_t id, const QString &text)
    {
        if (id >= known.size()) {
            known.resize(id + 1, 0);
            values.resize(id + 1);
        }
        values[id] = convert(text);
        known[id] = 1;
        return values[id];
    }

    Convert convert;
    std::vector<char> known;   // by pool number
    std::vector<T> values;     // by pool number, where known
};

// A PooledValues whose type follows from the conversion: pooledValues([](const QString &) {...}).
template <typename Convert>
auto pooledValues(Convert convert)
{
    using Value = std::decay_t<decltype(convert(std::declval<const QString &>()))>;
    return PooledValues<Value, Convert>(std::move(convert));
}
