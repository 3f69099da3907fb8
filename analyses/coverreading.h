// Cover values of species cells as the analyses read them: percent, numbers, 1 for text.
#pragma once

#include "covercodes.h"
#include "covertransform.h"
#include "pooledvalues.h"

#include <QString>

#include <cstdint>

class LomBuf;

// A species cell's value and whether its entry is valid.
struct ReadCover {
    double value = 0;
    bool valid = true;
};

// The value read; an invalid entry adds to the count (at every cell that holds it).
inline double counted(const ReadCover &read, int &invalidCount)
{
    if (!read.valid)
        ++invalidCount;
    return read.value;
}

// An entry as a cover value under the transform (0 for an empty one).
struct ReadAsCover {
    CoverTransform transform;
    bool naAsTrace = false;
    ReadCover operator()(const QString &entry) const
    {
        if (entry.isEmpty())
            return {};
        bool ok = true;
        const double value = transformCover(transform, entry, naAsTrace, false, &ok).value;
        return {value, ok};
    }
};

// Cover values of one table part's pool (from LomBuf::forEachFilledCellPooled): each
// distinct text is converted once.
using PooledCovers = PooledValues<ReadCover, ReadAsCover>;

// Reads species cells through the one cover transformation: the table's cover-code kind
// in, no transformation, the value of the class mean in percent (numbers for Percent and
// Num, 1 for any text). Entries that are no valid code read 0 and are counted.
class SpeciesCoverReader {
public:
    SpeciesCoverReader(const LomBuf &doc, bool naAsTrace);

    // The cover value; an empty cell gives 0 without a conversion.
    double cover(const QString &entry) { return counted(asCover(entry), invalid); }
    // As cover, for a text of the species part's pool (from LomBuf::forEachFilledCellPooled):
    // each distinct text is converted once, and an invalid one still counts at every cell
    // that holds it.
    double coverPooled(std::uint32_t id, const QString &entry) { return counted(covers(id, entry), invalid); }
    // The class number (1-based) for the coded kinds, the square root of the number
    // otherwise, for a text of the species part's pool as coverPooled.
    double ordinalPooled(std::uint32_t id, const QString &entry) { return counted(ordinals(id, entry), invalid); }

    int invalid = 0;   // invalid entries met so far

private:
    struct ReadAsOrdinal {
        int kind = CoverCodeKind::BrBl;
        bool naAsTrace = false;
        ReadCover operator()(const QString &entry) const
        {
            if (entry.isEmpty())
                return {};
            bool ok = true;
            const double value = coverCodeToOrdinal(entry, kind, naAsTrace, &ok);
            return {value, ok};
        }
    };
    ReadAsCover asCover;
    PooledCovers covers;
    PooledValues<ReadCover, ReadAsOrdinal> ordinals;
};

// A species is present in a relevé when its cover value lies above this.
constexpr double PresenceThreshold = 1e-10;

// True for a species row taking part in the analyses: type letter 'A'.
bool isSpeciesRow(const LomBuf &doc, int row);

// How the covers of a table fit a cover-code kind: the cells of its species rows that hold
// a cover (holdsCover: a 0 is none), how many of them are no valid entry of the kind ("NA"
// counts as valid), and the first of the kinds Braun-Blanquet .. Num that every one of
// them fits (-1 when none does).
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
