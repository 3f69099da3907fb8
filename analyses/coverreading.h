// Cover values of species cells as the analyses read them: percent, numbers, 1 for text.
#pragma once

#include "covercodes.h"
#include "covertransform.h"

#include <QString>

#include <cstdint>
#include <vector>

class LomBuf;

// Reads species cells through the one cover transformation: the table's cover-code kind
// in, no transformation, the value of the class mean in percent (numbers for Percent and
// Num, 1 for any text). Entries that are no valid code read 0 and are counted.
class SpeciesCoverReader {
public:
    SpeciesCoverReader(const LomBuf &doc, bool naAsTrace);

    // The cover value; an empty cell gives 0 without a conversion.
    double cover(const QString &entry)
    {
        if (entry.isEmpty())
            return 0;
        bool ok = true;
        const double value = transformCover(transform, entry, naAsTrace, false, &ok).value;
        if (!ok)
            ++invalid;
        return value;
    }
    // The class number (1-based) for the coded kinds, the square root of the number
    // otherwise; an empty cell gives 0.
    double ordinal(const QString &entry)
    {
        if (entry.isEmpty())
            return 0;
        bool ok = true;
        const double value = coverCodeToOrdinal(entry, transform.inputKind, naAsTrace, &ok);
        if (!ok)
            ++invalid;
        return value;
    }
    // As cover and ordinal, for a text of the species part's pool (from
    // LomBuf::forEachFilledCellPooled): each distinct text is converted once, and an invalid
    // one still counts at every cell that holds it.
    double coverPooled(std::uint32_t id, const QString &entry) { return pooled(covers, id, entry, false); }
    double ordinalPooled(std::uint32_t id, const QString &entry) { return pooled(ordinals, id, entry, true); }
    int coverKind() const { return transform.inputKind; }

    int invalid = 0;   // invalid entries met so far

private:
    // Converted texts by pool number: state 0 not yet, 1 valid, 2 invalid.
    struct Known {
        std::vector<double> values;
        std::vector<char> state;
    };
    double pooled(Known &known, std::uint32_t id, const QString &entry, bool asOrdinal)
    {
        if (id >= known.state.size()) {
            known.state.resize(id + 1, 0);
            known.values.resize(id + 1, 0.0);
        }
        if (known.state[id] == 0) {
            const int before = invalid;
            known.values[id] = asOrdinal ? ordinal(entry) : cover(entry);
            known.state[id] = invalid > before ? 2 : 1;
            invalid = before;
        }
        if (known.state[id] == 2)
            ++invalid;
        return known.values[id];
    }
    CoverTransform transform;
    bool naAsTrace;
    Known covers;
    Known ordinals;
};

// A species is present in a relevé when its cover value lies above this.
constexpr double PresenceThreshold = 1e-10;

// True for a species row taking part in the analyses: type letter 'A'.
bool isSpeciesRow(const LomBuf &doc, int row);

// How the covers of a table fit a cover-code kind: the filled cells of its species rows,
// how many of them are no valid entry of the kind ("NA" counts as valid), and the first of
// the kinds Braun-Blanquet .. Num that every one of them fits (-1 when none does).
struct CoverCodeFit {
    int filled = 0;
    int misfits = 0;
    int fittingKind = -1;
    // More than a tenth of the covers do not fit: the kind is probably not the table's. (A
    // Braun-Blanquet table read as numbers has about four in ten: every "+" and "r".)
    bool mostlyMisfit() const { return qint64(misfits) * 10 > filled; }
};
CoverCodeFit coverCodeFit(const LomBuf &doc, int kind);

// Tells the user, when count is above 0, how many invalid cover entries a run met.
void warnInvalidCovers(int count);

// True when at least one species row of the table is marked.
bool anySpeciesRowMarked(const LomBuf &doc);
