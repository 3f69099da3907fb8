// Statistics per category of relevés, per relevé (alone, paired or in series) and weighted per relevé.
#include "calcrequest.h"
#include "checkedlists.h"
#include "grouplabels.h"
#include "lommath.h"

#include <cstddef>
#include <vector>

namespace {

const QChar Tab = QLatin1Char('\t');

// Whether relevé d continues the series of relevé d - 1: same texts in every strata row.
bool continuesSeries(const lomDataframe &strata, int d)
{
    if (d <= 0)
        return false;
    for (int row = 0; row < strata.rowCount(); ++row)
        if (strata.value(row, d - 1) != strata.value(row, d))
            return false;
    return true;
}

}   // namespace

QString lomMath::resultColumnHeader() const
{
    return Tab + matrix4.colNames.join(Tab);
}

void lomMath::evaluateByCategory(const CalcRequest &request)
{
    const StatSelection selection = statSelectionOf(request);
    const bool ignoreCase = request.optionBits & OptionIgnoreCase;
    QStringList categories = groupLabels(16, ignoreCase);
    categories.sort(Qt::CaseSensitive);
    const bool split = categories.size() >= 2;
    // The strata labels are formed once for all categories.
    const QList<QList<int>> columns =
        split ? columnsOfLabels(frame2, categories, ignoreCase) : QList<QList<int>>();

    for (int i = 0; i < categories.size(); ++i) {
        // Without strata the rows are read where they are.
        lomMatrix part;
        QList<double> weights;
        if (split) {
            copyColumns(matrix1, columns.at(i), part);
            if (!valueList.isEmpty())
                for (int c : columns.at(i))
                    weights.append(valueList.value(c, MissingValue));
        } else {
            weights = valueList;
        }
        const lomMatrix &rows = split ? part : matrix1;

        matrix4.clear();
        for (int r = 0; r < rows.rowCount(); ++r)
            matrix4.appendRow(evaluateStatistics(selection, rows.rows.at(r), &weights),
                              rows.rowTags.at(r), rows.rowNames.value(r));
        labelResults(request);

        if (i > 0)
            resultLines.append(QString());
        QString header;
        if (split)
            header = QStringLiteral("Kategorie: ") + QString(categories.at(i)).replace(Tab, '_');
        resultLines.append(header + resultColumnHeader());
        for (int r = 0; r < matrix4.rowCount(); ++r)
            resultLines.append(matrix4.rowNames.value(r) + Tab
                               + joinNumbers(matrix4.rows.at(r), Tab, &request.numberFormat));
    }
}

void lomMath::evaluateColumns(const CalcRequest &request)
{
    const StatSelection selection = statSelectionOf(request);
    matrix4.clear();
    QList<double> column;
    for (int d = 0; d < matrix1.colCount(); ++d) {
        QList<double> results;
        if (request.pairMode == PairByRows && matrix3.rowCount() > 0) {
            // Data row i pairs with variable row i modulo their number.
            for (int i = 0; i < matrix1.rowCount(); ++i) {
                const QList<double> pair = listOrThrow<double>({matrix1.value(i, d),
                                                                matrix3.value(i % matrix3.rowCount(), d)});
                results += evaluateStatistics(selection, pair, &valueList);
            }
        } else if (request.pairMode == PairSeries) {
            // A relevé whose strata differ from its predecessor's starts a new series and
            // gets the statistics of a missing pair.
            const bool inSeries = continuesSeries(frame2, d);
            for (int g = 0; g < matrix1.rowCount(); ++g) {
                const QList<double> pair =
                    inSeries ? listOrThrow<double>({matrix1.value(g, d), matrix1.value(g, d - 1)})
                             : QList<double>{MissingValue, MissingValue};
                results += evaluateStatistics(selection, pair, &valueList);
            }
        } else if (request.pairMode != PairByRows) {
            // The column's values, as matrix1.column gives them, into a list kept for every column.
            column.resize(matrix1.rowCount());
            for (int i = 0; i < matrix1.rowCount(); ++i)
                column[i] = matrix1.value(i, d);
            results = evaluateStatistics(selection, column, &valueList);
        }
        matrix4.appendColumn(results, matrix1.colTags.at(d), QString());
    }
    labelResults(request);
}

void lomMath::evaluateWeighted(const CalcRequest &request)
{
    const StatSelection selection = statSelectionOf(request);
    matrix4.clear();
    // The species of each relevé with their covers, from the kept entries in one pass: per
    // column its rows in ascending order, as a walk down the column would meet them.
    const std::size_t columns = std::size_t(matrix2.colCount());
    std::vector<std::size_t> start(columns + 1, 0);
    for (int j = 0; j < matrix2.rowCount(); ++j) {
        const lomSparseRows::Entries kept = matrix2.entries(j);
        for (std::size_t e = 0; e < kept.count; ++e)
            ++start[std::size_t(kept.columns[e]) + 1];
    }
    for (std::size_t k = 0; k < columns; ++k)
        start[k + 1] += start[k];
    std::vector<int> species(start.back());
    std::vector<double> covers(start.back());
    std::vector<std::size_t> next(start.begin(), start.end() - 1);
    for (int j = 0; j < matrix2.rowCount(); ++j) {
        const lomSparseRows::Entries kept = matrix2.entries(j);
        for (std::size_t e = 0; e < kept.count; ++e) {
            const std::size_t at = next[std::size_t(kept.columns[e])]++;
            species[at] = j;
            covers[at] = kept.value(e);
        }
    }
    for (std::size_t k = 0; k < columns; ++k) {
        QList<double> results;
        for (int i = 0; i < matrix1.colCount(); ++i) {
            QList<double> values;
            QList<double> weights;
            for (std::size_t at = start[k]; at < start[k + 1]; ++at) {
                const double weight = covers[at];
                const double value = matrix1.value(species[at], i);
                if (weight > 1e-10 && !isMissing(value)) {
                    values.append(value);
                    weights.append(weight);
                }
            }
            results += evaluateStatistics(selection, values, &weights);
        }
        matrix4.appendColumn(results, matrix2.colTags().at(int(k)), QString());
    }
    labelResults(request);
}
