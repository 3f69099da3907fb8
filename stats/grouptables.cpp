// Statistics tables of groups of relevés and weighted statistics per weighting row.
#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "calcrequest.h"
#include "liststats.h"
#include "lommath.h"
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
    QHash<QString, int> index;
    for (int i = 0; i < g.values.size(); ++i)
        index.insert(g.values.at(i), i);
    g.columns.resize(g.values.size());
    for (int j = 0; j < texts.size(); ++j) {
        const auto it = index.constFind(texts.at(j));
        if (it != index.constEnd())
            g.columns[it.value()].append(j);
    }
    return g;
}

// The row's values without missing ones.
QList<double> presentValues(const QList<double> &values)
{
    return dropMarkedValues(maskMissing(values), values);
}

}   // namespace

void lomMath::groupStatistics(const CalcRequest &request)
{
    const StatSelection selection = statSelectionOf(request);
    QList<Grouping> groupings;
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
            groupings.append(groupingOf(blanksToDots(names.join(Underscore)), keys));
    } else {
        for (int g = 0; g < frame1.rowCount(); ++g)
            groupings.append(groupingOf(blanksToDots(frame1.rowNames.value(g)), frame1.rows.at(g)));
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
    const bool rescale = request.optionBits & OptionStandardize;
    const bool keepInRange = rescale && (request.optionBits & OptionKeepInRange);
    QString letters;
    const QStringList statistics = statisticNames(selection, letters);

    // The statistics of every value row over every weighting row: each weighting row's
    // relevés (where it is present, from its kept entries) and weights are found once and
    // serve all value rows.
    const int valueRows = matrix1.rowCount();
    QList<QList<QList<double>>> allStats(valueRows);   // per value row, per weighting row
    for (QList<QList<double>> &stats : allStats)
        stats.reserve(matrix2.rowCount());
    // The value rows laid side by side, relevé by relevé: the values a weighting row needs
    // of one relevé lie together, instead of one place in each value row. A cell past a
    // value row's end reads MissingValue, as matrix1.value reads it.
    const std::size_t rowCount = std::size_t(valueRows);
    const int width = matrix2.colCount();
    std::vector<double, LargeBlockAllocator<double>> byColumn(std::size_t(width) * rowCount, MissingValue);
    for (int r = 0; r < valueRows; ++r) {
        const QList<double> &valueRow = matrix1.rows.at(r);
        const int valueCount = int(std::min(valueRow.size(), qsizetype(std::min(matrix1.colCount(), width))));
        for (int c = 0; c < valueCount; ++c)
            byColumn[std::size_t(c) * rowCount + std::size_t(r)] = valueRow[c];
    }
    // Only a value row with missing values can give a weighting row an incomplete list.
    std::vector<char> hasMissing(rowCount, 0);
    for (std::size_t r = 0; r < rowCount; ++r)
        for (int c = 0; c < width && !hasMissing[r]; ++c)
            hasMissing[r] = isMissing(byColumn[std::size_t(c) * rowCount + r]);
    std::vector<int> presentColumns;
    std::vector<double> weightBuffer;
    // One list per value row for its values over the weighting row's relevés: the
    // statistics keep no reference to them, so they are rewritten in place.
    QList<QList<double>> values(valueRows);
    std::vector<double *> out(rowCount);
    for (int k = 0; k < matrix2.rowCount(); ++k) {
        const lomSparseRows::Entries kept = matrix2.entries(k);
        presentColumns.clear();
        weightBuffer.clear();
        for (std::size_t e = 0; e < kept.count; ++e) {
            const double weight = kept.value(e);
            if (weight > 1e-10) {
                presentColumns.push_back(kept.columns[e]);
                weightBuffer.push_back(weight);
            }
        }
        // Weights above 1e-10 are never missing.
        const QList<double> weights(weightBuffer.begin(), weightBuffer.end());
        const std::size_t n = presentColumns.size();
        for (std::size_t r = 0; r < rowCount; ++r) {
            values[qsizetype(r)].resize(qsizetype(n));
            out[r] = values[qsizetype(r)].data();
        }
        for (std::size_t i = 0; i < n; ++i) {
            // The relevés lie far apart: the one some steps ahead is asked for early.
            if (i + PrefetchAhead < n) {
                const double *ahead = byColumn.data() + std::size_t(presentColumns[i + PrefetchAhead]) * rowCount;
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + rowCount - 1);
            }
            const double *cell = byColumn.data() + std::size_t(presentColumns[i]) * rowCount;
            for (std::size_t r = 0; r < rowCount; ++r)
                out[r][i] = cell[r];
        }
        for (int r = 0; r < valueRows; ++r) {
            const QList<double> &list = values.at(r);
            const bool complete = !hasMissing[std::size_t(r)] || std::none_of(list.cbegin(), list.cend(), isMissing);
            allStats[r].append(complete ? evaluateCompleteStatistics(selection, list, &weights)
                                        : evaluateStatistics(selection, list, &weights));
        }
    }

    for (int r = 0; r < valueRows; ++r) {
        double rowMean = 0, rowSpread = 1, rowMin = 0, rowMax = 0;
        if (request.optionBits & (OptionStandardize | OptionKeepInRange)) {
            const QList<double> present = presentValues(matrix1.rows.at(r));
            rowMean = listMean(present);
            rowSpread = std::sqrt(listVariance(present));   // NaN below two values
            rowMin = listMin(present);
            rowMax = listMax(present);
        }
        const QList<QList<double>> &stats = allStats.at(r);

        double referenceMean = 0, factor = 1;
        if (rescale) {
            // A weighting row without a result has no place on the scale: leave it out
            // rather than let the missing-value sentinel drag the reference away.
            QList<double> firsts;
            for (const QList<double> &s : stats)
                if (!s.isEmpty() && !isMissing(s.first()))
                    firsts.append(s.first());
            referenceMean = listMean(firsts);
            const double referenceSpread = std::sqrt(listVariance(firsts));
            factor = referenceSpread < 0.0001 ? 1.0 : rowSpread / referenceSpread;
        }

        const int outputs = stats.isEmpty() ? 0 : int(stats.first().size());
        for (int p = 0; p < outputs; ++p) {
            const char letter = p < letters.size() ? letters.at(p).toLatin1() : 'n';
            QList<double> column;
            for (const QList<double> &s : stats) {
                double x = s.value(p, MissingValue);
                if (rescale && !isMissing(x)) {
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
                }
                column.append(x);
            }
            matrix4.appendColumn(column, -1,
                                 blanksToDots(matrix1.rowNames.value(r)) + Underscore
                                     + blanksToDots(statistics.value(p)));
        }
    }
    QStringList names = matrix2.rowNames;
    names.resize(matrix4.rowCount());
    matrix4.rowNames = names;
}
