// Statistics tables of groups of relevés and weighted statistics per weighting row.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "calcrequest.h"
#include "hashtables.h"
#include "liststats.h"
#include "lommath.h"
#include "memoryshortage.h"
#include "textfunctions.h"

namespace {

const QChar Underscore = QLatin1Char('_');
// How many relevés ahead the weighted statistics ask for a relevé's values.
constexpr std::size_t PrefetchAhead = 8;

// One grouping: its name piece and, per group text, the columns that carry it.
struct Grouping {
    QString label;
    QStringList values;
    QList<QList<int>> columns;
};

// The texts that at least two columns share, each with its columns, in order of first use.
Grouping groupingOf(const QString &label, const QStringList &texts)
{
    Grouping g;
    g.label = label;
    g.values = findDuplicates(texts, true);
    HashMap<QString, int> index;
    for (int i = 0; i < g.values.size(); ++i)
        index.insert(g.values.at(i), i);
    g.columns.resize(g.values.size());
    for (int j = 0; j < texts.size(); ++j) {
        const auto it = index.find(texts.at(j));
        if (it != index.end())
            g.columns[it->second].append(j);
    }
    return g;
}

// The texts that occur exactly once, in list order.
QStringList singleTexts(const QStringList &texts)
{
    HashMap<QString, int> counts;
    for (const QString &text : texts)
        ++counts[text];
    QStringList single;
    for (const QString &text : texts)
        if (counts[text] == 1)
            single.append(text);
    return single;
}

// The value rows laid side by side, relevé by relevé: the values a weighting row needs of
// one relevé lie together, instead of one place in each value row.
struct ValuesByReleve {
    std::size_t rowCount = 0;
    std::vector<double, LargeBlockAllocator<double>> cells;   // relevé c's values from c * rowCount
    const double *releve(int column) const { return cells.data() + std::size_t(column) * rowCount; }
};

// The first `width` relevés of the value rows. A cell past a value row's end reads
// MissingValue, as lomMatrix::value reads it.
ValuesByReleve transposeValueRows(const lomMatrix &valueRows, int width)
{
    ValuesByReleve t;
    t.rowCount = std::size_t(valueRows.rowCount());
    t.cells.assign(std::size_t(width) * t.rowCount, MissingValue);
    for (int r = 0; r < valueRows.rowCount(); ++r) {
        const QList<double> &valueRow = valueRows.rows.at(r);
        const int valueCount = int(std::min(valueRow.size(), qsizetype(std::min(valueRows.colCount(), width))));
        for (int c = 0; c < valueCount; ++c)
            t.cells[std::size_t(c) * t.rowCount + std::size_t(r)] = valueRow[c];
    }
    return t;
}

// Per value row whether it holds a missing value in the first `width` relevés: only such a
// row can give a weighting row an incomplete list.
std::vector<char> flagMissingValues(const ValuesByReleve &t, int width)
{
    std::vector<char> hasMissing(t.rowCount, 0);
    for (std::size_t r = 0; r < t.rowCount; ++r)
        for (int c = 0; c < width && !hasMissing[r]; ++c)
            hasMissing[r] = isMissing(t.cells[std::size_t(c) * t.rowCount + r]);
    return hasMissing;
}

// The relevés where the weighting row is present (weight above 1e-10) and their weights.
void findPresentColumns(const lomSparseRows::Entries &kept, std::vector<int> &columns, std::vector<double> &weights)
{
    columns.clear();
    weights.clear();
    for (std::size_t e = 0; e < kept.count; ++e) {
        const double weight = kept.value(e);
        if (weight > 1e-10) {
            columns.push_back(kept.columns[e]);
            weights.push_back(weight);
        }
    }
}

// Calls visit(i, values) for each of the given relevés in their order, with the values of
// relevé columns[i]. The relevés lie far apart: the one some steps ahead is asked for early.
template <typename Visit>
void forEachReleve(const ValuesByReleve &t, const std::vector<int> &columns, Visit visit)
{
    const std::size_t n = columns.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + PrefetchAhead < n) {
            const double *ahead = t.releve(columns[i + PrefetchAhead]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + t.rowCount - 1);
        }
        visit(i, t.releve(columns[i]));
    }
}

// Rewrites each value row's list with its values in the given relevés.
void gatherValues(const ValuesByReleve &t, const std::vector<int> &columns, QList<QList<double>> &values,
                  std::vector<double *> &out)
{
    const std::size_t n = columns.size();
    for (std::size_t r = 0; r < t.rowCount; ++r) {
        values[qsizetype(r)].resize(qsizetype(n));
        out[r] = values[qsizetype(r)].data();
    }
    forEachReleve(t, columns, [&](std::size_t i, const double *cell) {
        for (std::size_t r = 0; r < t.rowCount; ++r)
            out[r][i] = cell[r];
    });
}

// Whether the mean is the only statistic asked for, as the species scores usually ask.
bool meanAlone(const StatSelection &selection)
{
    return selection.statisticBits == 0x1 && selection.statisticBits2 == 0;   // "Mittelwert"
}

// Each value row's mean over the given relevés, all rows in one pass over the relevé-major
// values. Each row's sum runs over the relevés in their order, as listMean sums the gathered
// list, and leaves missing values out with their count, as the statistics drop them: the same
// doubles to the last bit, without writing the lists in between.
void appendMeans(const ValuesByReleve &t, const std::vector<int> &columns, std::vector<double> &sums,
                 std::vector<std::size_t> &counts, QList<QList<QList<double>>> &allStats)
{
    sums.assign(t.rowCount, 0.0);
    counts.assign(t.rowCount, 0);
    forEachReleve(t, columns, [&](std::size_t, const double *cell) {
        for (std::size_t r = 0; r < t.rowCount; ++r) {
            if (!isMissing(cell[r])) {
                sums[r] += cell[r];
                ++counts[r];
            }
        }
    });
    for (std::size_t r = 0; r < t.rowCount; ++r) {
        const double mean = counts[r] == 0 ? MissingValue : sums[r] / double(counts[r]);
        allStats[qsizetype(r)].append(listOrThrow<double>({mean}));
    }
}

// The statistics of every value row over every weighting row, per value row, per weighting
// row: each weighting row's relevés and weights are found once and serve all value rows.
QList<QList<QList<double>>> statisticsPerWeightingRow(const StatSelection &selection, const lomMatrix &valueRows,
                                                      const lomSparseRows &weightRows)
{
    const int valueCount = valueRows.rowCount();
    QList<QList<QList<double>>> allStats = filledListOrThrow<QList<QList<QList<double>>>>(valueCount);
    for (QList<QList<double>> &stats : allStats)
        stats.reserve(weightRows.rowCount());
    const int width = weightRows.colCount();
    const ValuesByReleve byReleve = transposeValueRows(valueRows, width);
    const std::vector<char> hasMissing = flagMissingValues(byReleve, width);
    std::vector<int> presentColumns;
    std::vector<double> weightBuffer;
    // One list per value row for its values over the weighting row's relevés: the
    // statistics keep no reference to them, so they are rewritten in place.
    QList<QList<double>> values = filledListOrThrow<QList<QList<double>>>(valueCount);
    std::vector<double *> out(byReleve.rowCount);
    std::vector<double> sums;
    std::vector<std::size_t> counts;
    const bool onlyMeans = meanAlone(selection);
    for (int k = 0; k < weightRows.rowCount(); ++k) {
        findPresentColumns(weightRows.entries(k), presentColumns, weightBuffer);
        if (onlyMeans) {
            appendMeans(byReleve, presentColumns, sums, counts, allStats);
            continue;
        }
        // Weights above 1e-10 are never missing. Made at their size and copied in one go, not
        // appended one by one: this runs once per weighting row over hundreds of relevés.
        QList<double> weights = filledListOrThrow<QList<double>>(qsizetype(weightBuffer.size()));
        std::copy(weightBuffer.cbegin(), weightBuffer.cend(), weights.begin());
        gatherValues(byReleve, presentColumns, values, out);
        for (int r = 0; r < valueCount; ++r) {
            const QList<double> &list = values.at(r);
            const bool complete = !hasMissing[std::size_t(r)] || std::none_of(list.cbegin(), list.cend(), isMissing);
            allStats[r].append(complete ? lomMath::evaluateCompleteStatistics(selection, list, &weights)
                                        : lomMath::evaluateStatistics(selection, list, &weights));
        }
    }
    return allStats;
}

// How one value row's statistics are rescaled: onto the row's own centre and spread, and
// for the central values held within the row's range.
struct RowScale {
    bool rescale = false;
    bool keepInRange = false;
    double rowMean = 0, rowMin = 0, rowMax = 0;
    double referenceMean = 0, factor = 1;

    double apply(char letter, double x) const
    {
        if (!rescale || isMissing(x))
            return x;
        switch (letter) {
        case 't':
        case 'm': x = (x - referenceMean) * factor + rowMean; break;
        case 's': x = x * factor; break;
        case 'v': x = std::pow(std::sqrt(x) * factor, 2); break;
        default: break;
        }
        if (keepInRange && letter == 't') {
            if (x < rowMin)
                x = rowMin;
            else if (x > rowMax)
                x = rowMax;
        }
        return x;
    }
};

RowScale rowScaleOf(unsigned optionBits, const QList<double> &valueRow, const QList<QList<double>> &stats)
{
    RowScale scale;
    scale.rescale = optionBits & OptionStandardize;
    scale.keepInRange = scale.rescale && (optionBits & OptionKeepInRange);
    double rowSpread = 1;
    if (optionBits & (OptionStandardize | OptionKeepInRange)) {
        const QList<double> present = presentValues(valueRow);
        scale.rowMean = listMean(present);
        rowSpread = std::sqrt(listVariance(present));   // NaN below two values
        scale.rowMin = listMin(present);
        scale.rowMax = listMax(present);
    }
    if (scale.rescale) {
        // A weighting row without a result has no place on the scale: leave it out
        // rather than let the missing-value sentinel drag the reference away.
        QList<double> firsts;
        for (const QList<double> &s : stats)
            if (!s.isEmpty() && !isMissing(s.first()))
                firsts.append(s.first());
        scale.referenceMean = listMean(firsts);
        const double referenceSpread = std::sqrt(listVariance(firsts));
        // Species' means that hardly differ, their spread below 1e-4 of the row's own (a
        // factor above 1e4), are left as they are rather than blown up. The limit is the
        // row's spread, so that a row in small or large units is rescaled alike; beside a row
        // of a single value, whose spread is NaN, only means that are all equal are left.
        constexpr double LeastReferenceShare = 1e-4;
        const double least = std::isnan(rowSpread) ? 0.0 : LeastReferenceShare * rowSpread;
        scale.factor = referenceSpread <= least ? 1.0 : rowSpread / referenceSpread;
    }
    return scale;
}

}   // namespace

void lomMath::groupStatistics(const CalcRequest &request)
{
    const StatSelection selection = statSelectionOf(request);
    QList<Grouping> groupings;
    // A text that only one relevé holds forms no group; the caller names these.
    singleMemberGroups.clear();
    const auto addGrouping = [&](const QString &name, const QStringList &texts) {
        groupings.append(groupingOf(blanksToDots(name), texts));
        for (const QString &text : singleTexts(texts))
            singleMemberGroups.append(name + QStringLiteral(": ") + text);
    };
    if (request.optionBits & OptionCombinedGroups) {
        QStringList keys;
        for (int j = 0; j < frame1.colCount(); ++j) {
            QStringList parts;
            for (int g = 0; g < frame1.rowCount(); ++g)
                parts.append(frame1.value(g, j));
            keys.append(parts.join(Underscore));
        }
        QStringList names;
        for (int g = 0; g < frame1.rowCount(); ++g)
            names.append(frame1.rowNames.value(g));
        if (frame1.rowCount() > 0)
            addGrouping(names.join(Underscore), keys);
    } else {
        for (int g = 0; g < frame1.rowCount(); ++g)
            addGrouping(frame1.rowNames.value(g), frame1.rows.at(g));
    }

    QString letters;
    const QStringList statistics = statisticNames(selection, letters);
    QStringList columnNames;
    for (const Grouping &g : groupings)
        for (const QString &value : g.values)
            for (const QString &statistic : statistics)
                columnNames.append(g.label + Underscore + blanksToDots(value) + Underscore
                                   + statistic);

    for (int r = 0; r < matrix1.rowCount(); ++r) {
        QList<double> results;
        for (const Grouping &g : groupings) {
            for (const QList<int> &columns : g.columns) {
                QList<double> values;
                values.reserve(columns.size());
                for (int j : columns)
                    values.append(matrix1.value(r, j));
                results += evaluateStatistics(selection, values);
            }
        }
        matrix4.appendRow(results, r, matrix1.rowNames.value(r));
    }
    matrix4.colNames = columnNames;
}

void lomMath::weightedRowStatistics(const CalcRequest &request)
{
    const StatSelection selection = statSelectionOf(request);
    QString letters;
    const QStringList statistics = statisticNames(selection, letters);
    const QList<QList<QList<double>>> allStats = statisticsPerWeightingRow(selection, matrix1, matrix2);

    // One result column per value row and statistic, named after both.
    for (int r = 0; r < matrix1.rowCount(); ++r) {
        const QList<QList<double>> &stats = allStats.at(r);
        const RowScale scale = rowScaleOf(request.optionBits, matrix1.rows.at(r), stats);
        const int outputs = stats.isEmpty() ? 0 : int(stats.first().size());
        for (int p = 0; p < outputs; ++p) {
            const char letter = p < letters.size() ? letters.at(p).toLatin1() : 'n';
            QList<double> column;
            for (const QList<double> &s : stats)
                column.append(scale.apply(letter, s.value(p, MissingValue)));
            matrix4.appendColumn(column, -1,
                                 blanksToDots(matrix1.rowNames.value(r)) + Underscore
                                     + blanksToDots(statistics.value(p)));
        }
    }
    QStringList names = matrix2.rowNames();
    names.resize(matrix4.rowCount());
    matrix4.rowNames = names;
}
