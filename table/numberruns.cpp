// Runs of numbers: a row written as numbers from left to right keeps them as one run.
//
// Invariants: a row holds either a run or separate cells, never both at once (a row with
// cells takes further numbers as cells); run[i] is the number of column runFrom + i, an empty
// cell being runGap(), a NaN no written number is stored as; the run ends before the row's
// length; runFilled counts the entries that are not gaps; the run owns the pool numbers
// runIds .. runIds + runIdSpan - 1 and is never longer than runIdSpan.
#include "cellrows.h"

#include "numbertext.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>


namespace {

// The bits of a run's gap: a quiet NaN with a payload that no arithmetic gives.
constexpr std::uint64_t RunGapBits = 0x7ff8'00de'adbe'ef01ull;

std::uint64_t bitsOf(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}   // namespace

double CellRows::runGap()
{
    double gap;
    std::memcpy(&gap, &RunGapBits, sizeof gap);
    return gap;
}

bool CellRows::isRunGap(double value)
{
    return std::isnan(value) && bitsOf(value) == RunGapBits;
}

QString CellRows::runText(double value)
{
    return formatNumber(value);
}

void CellRows::takeRunIds(Row &row, int span)
{
    row.runIds = runIdCount;
    row.runIdSpan = std::uint32_t(std::max(span, 0));
    runIdCount += row.runIdSpan;
}

void CellRows::appendNumbers(int r, int first, const double *values, int count, double least)
{
    // A block outside the rows, past the row's end or reaching into its filled cells changes
    // nothing: callers may hand in blocks they have not checked.
    if (r < 0 || r >= size() || count <= 0 || first < 0 || qint64(first) + count > rows[size_t(r)].length)
        return;
    Row &row = rows[size_t(r)];
    // A run is extended without a search when the block starts past its end.
    const bool pastRun = !row.run.empty() && qint64(first) >= qint64(row.runFrom) + qint64(row.run.size());
    if (!pastRun && lastFilled(r) >= first)
        return;
    keepWholeRow(r);
    const auto stored = [](double value) {
        return std::isnan(value) ? std::numeric_limits<double>::quiet_NaN() : value;
    };
    // A row that holds texts or single numbers keeps its numbers as cells of their own, and
    // so does a run whose pool numbers would run out.
    if (!row.cells.empty() || (row.run.empty() && qint64(runIdCount) + row.length > qint64(NumberCell))) {
        for (int i = 0; i < count; ++i)
            if (!(values[i] < least))
                row.cells.push_back(Entry{std::uint32_t(first + i), addNumber(stored(values[i]))});
        return;
    }
    if (!row.run.empty() && first < row.runFrom)
        row.run.clear();   // gaps only
    if (row.run.empty()) {
        row.runFrom = first;
        row.run.reserve(size_t(row.length - first));
        takeRunIds(row, row.length - first);
    }
    // The cells between the run's last number and `first` (all gaps) become gaps.
    row.run.resize(size_t(first - row.runFrom), runGap());
    if (qint64(first) + count - row.runFrom > row.runIdSpan)
        takeRunIds(row, row.length - row.runFrom);
    const size_t at = row.run.size();
    row.run.insert(row.run.end(), values, values + count);
    double *written = row.run.data() + at;
    int filled = 0;
    for (int i = 0; i < count; ++i) {
        if (written[i] < least) {
            written[i] = runGap();
        } else {
            written[i] = stored(written[i]);
            ++filled;
        }
    }
    row.runFilled += filled;
}

NumberRun::NumberRun(const std::vector<double> &values, double least)
    : NumberRun(BigArray<double>(values.begin(), values.end()), least)
{
}

NumberRun::NumberRun(BigArray<double> values, double least) : numbers(std::move(values))
{
    for (double &value : numbers) {
        if (value < least) {
            value = CellRows::runGap();
        } else {
            if (std::isnan(value))
                value = std::numeric_limits<double>::quiet_NaN();
            ++filledCount;
        }
    }
}

void CellRows::appendNumbers(int r, int first, NumberRun &&ready)
{
    const int count = ready.size();
    if (r < 0 || r >= size() || count <= 0 || first < 0 || qint64(first) + count > rows[size_t(r)].length)
        return;
    Row &row = rows[size_t(r)];
    if (row.cells.empty() && row.run.empty() && qint64(runIdCount) + row.length <= qint64(NumberCell)) {
        keepWholeRow(r);
        row.run = std::move(ready.numbers);
        row.runFrom = first;
        row.runFilled = ready.filledCount;
        takeRunIds(row, row.length - first);
        ready = NumberRun();
        return;
    }
    // Otherwise the numbers go in as those of appendNumbers, each stretch between empty
    // cells at once.
    const double *values = ready.numbers.data();
    for (int i = 0; i < count;) {
        if (isRunGap(values[i])) {
            ++i;
            continue;
        }
        int end = i + 1;
        while (end < count && !isRunGap(values[end]))
            ++end;
        appendNumbers(r, first + i, values + i, end - i, -std::numeric_limits<double>::infinity());
        i = end;
    }
    ready = NumberRun();
}

void CellRows::unpackRun(Row &row)
{
    if (row.run.empty())
        return;
    // The cells are made beside the run: out of memory part-way, the row keeps its run alone,
    // and a later unpacking does not find cells of this one before its own.
    BigArray<Entry> cells;
    cells.reserve(size_t(row.runFilled));
    for (size_t i = 0; i < row.run.size(); ++i)
        if (!isRunGap(row.run[i]))
            cells.push_back(Entry{std::uint32_t(row.runFrom + int(i)), addNumber(row.run[i])});
    row.cells.swap(cells);
    BigArray<double>().swap(row.run);
    row.runFrom = 0;
    row.runFilled = 0;
}
