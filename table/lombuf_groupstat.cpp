// Table document: presence counts and cover sums of species rows and columns.
#include "lombuf.h"

#include "covercodes.h"
#include "covertransform.h"
#include "lomsettings.h"
#include "memoryshortage.h"
#include "pooledvalues.h"

#include <cstdint>
#include <vector>

namespace {

bool isRowKind(int kind)
{
    return kind == RowPresenceCount || kind == RowFrequency || kind == RowCoverSum || kind == RowMeanCover
           || kind == RowPercentSum || kind == RowMeanPercent;
}

bool isColumnKind(int kind)
{
    return kind == ColumnPresenceCount || kind == ColumnCoverSum || kind == ColumnMeanCover
           || kind == ColumnPercentSum || kind == ColumnMeanPercent;
}

// Kinds that count presences rather than add cover values.
bool countsPresence(int kind)
{
    return kind == RowPresenceCount || kind == RowFrequency || kind == ColumnPresenceCount;
}

// Kinds that divide the sum by the number of columns or rows considered.
bool isMean(int kind)
{
    return kind == RowFrequency || kind == RowMeanCover || kind == RowMeanPercent || kind == ColumnMeanCover
           || kind == ColumnMeanPercent;
}

// Reads cover entries for one statistic kind: presence (0 or 1) for the counting kinds,
// otherwise the cover value; counts the entries that are no valid code.
class CoverReader {
public:
    CoverReader(const lomSettings *settings, int kind, bool naAsTrace, int *invalidCount_)
        : convert(converterFor(settings, kind, naAsTrace)), pooled(convert), invalidCount(invalidCount_)
    {
    }

    double read(const QString &entry) const { return counted(convert(entry)); }
    // As read, for a text of the part's pool: each pool number is converted once.
    double readPooled(std::uint32_t id, const QString &entry) { return counted(pooled(id, entry)); }

private:
    // An entry's value and whether it is a valid code; an empty entry reads 0.
    struct Read {
        double value = 0;
        bool valid = true;
    };
    struct Convert {
        CoverTransform transform;
        bool presence = false;
        bool naAsTrace = false;
        Read operator()(const QString &entry) const
        {
            if (entry.isEmpty())
                return {};
            bool ok = true;
            const double value = transformCover(transform, entry, naAsTrace, false, &ok).value;
            return {presence ? (value > 1e-10 ? 1 : 0) : value, ok};
        }
    };
    // Every kind reads the entries in the table's own cover code as covers in percent (a code
    // as its class mean). The output kind, that code for the cover sums and means and Percent
    // for the percent kinds, would only shape a written text, which no sum makes: the two
    // give the same numbers.
    static Convert converterFor(const lomSettings *settings, int kind, bool naAsTrace)
    {
        Convert made{CoverTransform(), countsPresence(kind), naAsTrace};
        made.transform.inputKind = settings ? settings->deckCode : 0;
        made.transform.outputKind = kind >= RowCoverSum && kind <= ColumnMeanCover ? made.transform.inputKind
                                                                                   : CoverCodeKind::Percent;
        return made;
    }

    double counted(const Read &read) const
    {
        if (!read.valid && invalidCount)
            ++*invalidCount;
        return read.value;
    }

    Convert convert;
    PooledValues<Read, Convert> pooled;
    int *invalidCount;
};

}   // namespace

double LomBuf::calcGroupStatistic(int kind, int index, bool onlyMarkedSpecies, bool naAsTrace,
                                  int *invalidCount, const QString &categoryLabel,
                                  const QStringList *itemLabels) const
{
    if (isColumnKind(kind)) {
        if (index < 0)
            return 0;
        return columnGroupStatistics(kind, onlyMarkedSpecies, naAsTrace, invalidCount, index, index + 1)
            .value(0);
    }
    if (!isRowKind(kind) || index < 0 || index >= artData.size()
        || getRowType(ArtHeadArea, index) != QLatin1Char('A'))
        return 0;
    const CoverReader reader(programSettings, kind, naAsTrace, invalidCount);
    const int length = artData.rowSize(index);
    auto counts = [&](int c) {
        return !itemLabels || (c < itemLabels->size() && itemLabels->at(c) == categoryLabel);
    };
    // Empty cells add nothing.
    double sum = 0;
    artData.forEachFilled(index, [&](int c, const QString &entry) {
        if (counts(c))
            sum += reader.read(entry);
    });
    if (!isMean(kind))
        return sum;
    // Only a mean needs the number of columns considered, empty ones included.
    int considered = itemLabels ? 0 : length;
    for (int c = 0; itemLabels && c < length; ++c)
        considered += counts(c) ? 1 : 0;
    if (considered > 0)
        sum /= considered;
    return sum;
}

QList<double> LomBuf::rowGroupStatistics(int kind, bool naAsTrace, int *invalidCount) const
{
    QList<double> sums = filledListOrThrow<QList<double>>(artData.size(), 0.0);
    if (!isRowKind(kind))
        return sums;
    CoverReader reader(programSettings, kind, naAsTrace, invalidCount);
    for (int r = 0; r < artData.size(); ++r) {
        if (getRowType(ArtHeadArea, r) != QLatin1Char('A'))
            continue;
        double sum = 0;
        artData.forEachFilledPooled(r, [&](int, std::uint32_t id, const QString &entry) {
            sum += reader.readPooled(id, entry);
        });
        const int length = artData.rowSize(r);
        if (isMean(kind) && length > 0)
            sum /= length;
        sums[r] = sum;
    }
    return sums;
}

QList<double> LomBuf::columnGroupStatistics(int kind, bool onlyMarkedSpecies, bool naAsTrace,
                                            int *invalidCount, int first, int end) const
{
    QList<double> sums = filledListOrThrow<QList<double>>(std::max(end - first, 0), 0.0);
    if (!isColumnKind(kind))
        return sums;
    CoverReader reader(programSettings, kind, naAsTrace, invalidCount);
    int considered = 0;
    // Row by row: each data row is walked once in memory order, and every column still
    // adds its rows top to bottom. Only the row's cells in the columns asked for are
    // visited, so that one column costs its rows, not the whole table.
    for (int r = 0; r < artData.size(); ++r) {
        if (getRowType(ArtHeadArea, r) != QLatin1Char('A') || (onlyMarkedSpecies && !artMarks->isMarked(r)))
            continue;
        ++considered;
        artData.forEachFilledIn(r, first, end, [&](int c, std::uint32_t id, const QString &entry) {
            sums[c - first] += reader.readPooled(id, entry);
        });
    }
    if (isMean(kind) && considered > 0)
        for (double &sum : sums)
            sum /= considered;
    return sums;
}
