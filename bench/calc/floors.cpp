// The floors of the statistics benchmark: each job as a straightforward loop over plain containers.
#include "floors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

double readNumber(const std::string &text)
{
    double v = std::numeric_limits<double>::quiet_NaN();
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

std::string numberText(double v)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 10).ptr;
    return std::string(buffer, end);
}

// The number of each pool text, read when first asked for; NaN for a text that is no number.
class PoolNumbers {
public:
    explicit PoolNumbers(const PooledRows &rows_) : rows(rows_), numbers(rows_.pool.size()), known(rows_.pool.size(), 0)
    {
    }
    double operator()(std::uint32_t id)
    {
        if (!known[id]) {
            numbers[id] = readNumber(rows.pool[id]);
            known[id] = 1;
        }
        return numbers[id];
    }

private:
    const PooledRows &rows;
    std::vector<double> numbers;
    std::vector<char> known;
};

// Mean, median, standard deviation, minimum, maximum and count of the values (reordered here).
struct Six {
    double values[6];
};

Six sixStatistics(std::vector<double> &v)
{
    Six s{};
    const size_t n = v.size();
    if (n == 0)
        return s;
    double sum = 0;
    double least = v.front();
    double most = v.front();
    for (double x : v) {
        sum += x;
        least = std::min(least, x);
        most = std::max(most, x);
    }
    const double mean = sum / double(n);
    double squares = 0;
    for (double x : v)
        squares += (x - mean) * (x - mean);
    // The lower middle value by selection, the upper one the least of the values above it.
    const auto middle = v.begin() + std::ptrdiff_t((n - 1) / 2);
    std::nth_element(v.begin(), middle, v.end());
    const double median = n % 2 ? *middle : (*middle + *std::min_element(middle + 1, v.end())) / 2;
    s.values[0] = mean;
    s.values[1] = median;
    s.values[2] = n > 1 ? std::sqrt(squares / double(n - 1)) : 0;
    s.values[3] = least;
    s.values[4] = most;
    s.values[5] = double(n);
    return s;
}

// The class of each text of the pool, worked out once: its index in the scale's codes, -1 for
// a text that is not one of them.
std::vector<int> classesOf(const PooledRows &rows, const CoverScale &scale)
{
    std::vector<int> classes(rows.pool.size(), -1);
    for (size_t id = 0; id < rows.pool.size(); ++id) {
        const auto found = std::find(scale.codes.cbegin(), scale.codes.cend(), rows.pool[id]);
        if (found != scale.codes.cend())
            classes[id] = int(found - scale.codes.cbegin());
    }
    return classes;
}

// The class mean of each text of the pool, 0 for a text that is not a code.
std::vector<double> coversOf(const PooledRows &rows, const CoverScale &scale)
{
    const std::vector<int> classes = classesOf(rows, scale);
    std::vector<double> covers(classes.size(), 0.0);
    for (size_t id = 0; id < classes.size(); ++id)
        covers[id] = classes[id] < 0 ? 0.0 : scale.means[size_t(classes[id])];
    return covers;
}

}   // namespace

long long floorRowSummaries(const PooledRows &rows)
{
    PoolNumbers number(rows);
    std::vector<std::string> lines;
    std::vector<double> values;
    for (const auto &row : rows.rows) {
        values.clear();
        for (const PooledCell &cell : row) {
            const double v = number(cell.id);
            if (!std::isnan(v))
                values.push_back(v);
        }
        const Six s = sixStatistics(values);
        std::string line;
        for (double v : s.values)
            line += numberText(v) + '\t';
        lines.push_back(std::move(line));
    }
    return (long long)lines.size();
}

long long floorColumnStatistics(const PooledRows &rows, int columns)
{
    PoolNumbers number(rows);
    const size_t count = rows.rows.size();
    std::vector<double> numbers(count * size_t(columns), std::numeric_limits<double>::quiet_NaN());
    for (size_t r = 0; r < count; ++r)
        for (const PooledCell &cell : rows.rows[r])
            if (cell.col < columns)
                numbers[size_t(cell.col) * count + r] = number(cell.id);
    std::vector<std::vector<std::string>> out(6, std::vector<std::string>(size_t(columns)));
    std::vector<double> values;
    long long written = 0;
    for (int c = 0; c < columns; ++c) {
        values.clear();
        for (size_t r = 0; r < count; ++r)
            if (!std::isnan(numbers[size_t(c) * count + r]))
                values.push_back(numbers[size_t(c) * count + r]);
        const Six s = sixStatistics(values);
        for (int k = 0; k < 6; ++k) {
            out[size_t(k)][size_t(c)] = numberText(s.values[k]);
            ++written;
        }
    }
    return written;
}

long long floorCoverRecode(PooledRows &rows, const CoverScale &scale, bool squareRoot,
                           std::vector<std::vector<PooledCell>> &former)
{
    // Each text of the pool is worked out once; its new text goes into the pool (found there
    // when an earlier call put it in), and every cell takes the new text's number.
    const std::vector<int> classes = classesOf(rows, scale);
    std::vector<std::uint32_t> newNumber(classes.size(), 0);
    for (size_t id = 0; id < classes.size(); ++id) {
        if (classes[id] < 0)
            continue;
        const double mean = scale.means[size_t(classes[id])];
        const std::string text = numberText(squareRoot ? std::sqrt(mean) : mean);
        const auto known = std::find(rows.pool.cbegin(), rows.pool.cend(), text);
        newNumber[id] = std::uint32_t(known - rows.pool.cbegin());
        if (known == rows.pool.cend())
            rows.pool.push_back(text);
    }
    // Each row's former cells are kept, then its numbers are rewritten in place.
    former.assign(rows.rows.size(), {});
    long long written = 0;
    for (size_t r = 0; r < rows.rows.size(); ++r) {
        std::vector<PooledCell> &cells = rows.rows[r];
        former[r] = cells;
        for (PooledCell &cell : cells)
            cell.id = newNumber[cell.id];
        written += (long long)cells.size();
        asm volatile(""
                     :
                     : "g"(cells.data()), "g"(former[r].data())
                     : "memory");
    }
    return written;
}

long long floorShannon(const PooledRows &rows, const CoverScale &scale, int columns)
{
    // The class number of each text and its v ln v, worked out once.
    const std::vector<int> classes = classesOf(rows, scale);
    std::vector<double> numbers(classes.size(), 0.0);
    std::vector<double> terms(classes.size(), 0.0);
    for (size_t id = 0; id < classes.size(); ++id) {
        numbers[id] = classes[id] + 1;
        terms[id] = numbers[id] > 0 ? numbers[id] * std::log(numbers[id]) : 0.0;
    }
    std::vector<double> sums(size_t(columns), 0.0);
    std::vector<double> logTerms(size_t(columns), 0.0);
    for (const auto &row : rows.rows)
        for (const PooledCell &cell : row) {
            sums[size_t(cell.col)] += numbers[cell.id];
            logTerms[size_t(cell.col)] += terms[cell.id];
        }
    std::vector<std::string> out(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        const double n = sums[size_t(c)];
        out[size_t(c)] = numberText(n > 0 ? std::log(n) - logTerms[size_t(c)] / n : 0);
    }
    return (long long)out.size();
}

long long floorOccurrence(const PooledRows &rows, const CoverScale &scale, int columns)
{
    const std::vector<double> covers = coversOf(rows, scale);
    std::vector<int> counts(size_t(columns), 0);
    std::vector<double> totals(size_t(columns), 0.0);
    for (const auto &row : rows.rows)
        for (const PooledCell &cell : row) {
            ++counts[size_t(cell.col)];
            totals[size_t(cell.col)] += covers[cell.id];
        }
    std::vector<std::string> out;
    out.reserve(2 * size_t(columns));
    for (int c = 0; c < columns; ++c)
        out.push_back(numberText(counts[size_t(c)]));
    for (int c = 0; c < columns; ++c)
        out.push_back(numberText(totals[size_t(c)]));
    return (long long)out.size();
}

long long floorSpeciesScores(const PooledRows &rows, const CoverScale &scale, const PooledRows &values, int columns,
                             const std::vector<std::string> &names)
{
    PoolNumbers number(values);
    std::vector<std::vector<double>> numbers(values.rows.size());
    for (size_t v = 0; v < values.rows.size(); ++v) {
        numbers[v].assign(size_t(columns), std::numeric_limits<double>::quiet_NaN());
        for (const PooledCell &cell : values.rows[v])
            numbers[v][size_t(cell.col)] = number(cell.id);
    }
    const std::vector<double> covers = coversOf(rows, scale);
    std::vector<std::string> out;
    out.reserve(rows.rows.size());
    std::vector<int> present;
    for (const auto &row : rows.rows) {
        present.clear();
        for (const PooledCell &cell : row)
            if (covers[cell.id] > 1e-10)
                present.push_back(cell.col);
        std::string text;
        for (size_t v = 0; v < numbers.size(); ++v) {
            double sum = 0;
            int n = 0;
            for (const int c : present) {
                const double x = numbers[v][size_t(c)];
                if (!std::isnan(x)) {
                    sum += x;
                    ++n;
                }
            }
            text += ' ' + names[v] + ' ' + (n > 0 ? numberText(sum / n) : std::string("NA"));
        }
        out.push_back(std::move(text));
    }
    return (long long)out.size();
}
