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

// Mean, median, standard deviation, minimum, maximum and count of the values (sorted here).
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
    for (double x : v)
        sum += x;
    const double mean = sum / double(n);
    double squares = 0;
    for (double x : v)
        squares += (x - mean) * (x - mean);
    std::sort(v.begin(), v.end());
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    s.values[0] = mean;
    s.values[1] = median;
    s.values[2] = n > 1 ? std::sqrt(squares / double(n - 1)) : 0;
    s.values[3] = v.front();
    s.values[4] = v.back();
    s.values[5] = double(n);
    return s;
}

}   // namespace

long long floorRowSummaries(const TextRows &rows)
{
    std::vector<std::string> lines;
    std::vector<double> values;
    for (const auto &row : rows) {
        values.clear();
        for (const std::string &text : row) {
            const double v = readNumber(text);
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

long long floorColumnStatistics(const TextRows &rows, int columns)
{
    std::vector<double> numbers(rows.size() * size_t(columns));
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < columns && c < int(rows[r].size()); ++c)
            numbers[size_t(c) * rows.size() + r] = readNumber(rows[r][size_t(c)]);
    std::vector<std::vector<std::string>> out(6, std::vector<std::string>(size_t(columns)));
    std::vector<double> values;
    long long written = 0;
    for (int c = 0; c < columns; ++c) {
        values.clear();
        for (size_t r = 0; r < rows.size(); ++r)
            if (!std::isnan(numbers[size_t(c) * rows.size() + r]))
                values.push_back(numbers[size_t(c) * rows.size() + r]);
        const Six s = sixStatistics(values);
        for (int k = 0; k < 6; ++k) {
            out[size_t(k)][size_t(c)] = numberText(s.values[k]);
            ++written;
        }
    }
    return written;
}

long long floorCoverTexts(const CodeRows &rows, const std::vector<double> &means, bool squareRoot)
{
    std::vector<std::vector<std::pair<int, std::string>>> out(rows.size());
    long long written = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        out[r].reserve(rows[r].size());
        for (const CodeCell &cell : rows[r]) {
            const double mean = means[size_t(cell.code)];
            out[r].emplace_back(cell.col, numberText(squareRoot ? std::sqrt(mean) : mean));
            ++written;
        }
    }
    return written;
}

long long floorShannon(const CodeRows &rows, int columns)
{
    // v ln v of the nine class numbers, worked out once.
    double terms[9];
    for (int k = 0; k < 9; ++k)
        terms[k] = (k + 1) * std::log(double(k + 1));
    std::vector<double> sums(size_t(columns), 0.0);
    std::vector<double> logTerms(size_t(columns), 0.0);
    for (const auto &row : rows)
        for (const CodeCell &cell : row) {
            sums[size_t(cell.col)] += cell.code + 1;   // the class number
            logTerms[size_t(cell.col)] += terms[cell.code];
        }
    std::vector<std::string> out(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        const double n = sums[size_t(c)];
        out[size_t(c)] = numberText(n > 0 ? std::log(n) - logTerms[size_t(c)] / n : 0);
    }
    return (long long)out.size();
}

long long floorOccurrence(const CodeRows &rows, const std::vector<double> &means, int columns)
{
    std::vector<int> counts(size_t(columns), 0);
    std::vector<double> totals(size_t(columns), 0.0);
    for (const auto &row : rows)
        for (const CodeCell &cell : row) {
            ++counts[size_t(cell.col)];
            totals[size_t(cell.col)] += means[size_t(cell.code)];
        }
    std::vector<std::string> out;
    out.reserve(2 * size_t(columns));
    for (int c = 0; c < columns; ++c)
        out.push_back(numberText(counts[size_t(c)]));
    for (int c = 0; c < columns; ++c)
        out.push_back(numberText(totals[size_t(c)]));
    return (long long)out.size();
}

long long floorSpeciesScores(const CodeRows &rows, const std::vector<double> &means, const TextRows &values,
                             const std::vector<std::string> &names)
{
    std::vector<std::vector<double>> numbers(values.size());
    for (size_t v = 0; v < values.size(); ++v) {
        numbers[v].reserve(values[v].size());
        for (const std::string &text : values[v])
            numbers[v].push_back(readNumber(text));
    }
    std::vector<std::string> out;
    out.reserve(rows.size());
    std::vector<int> present;
    for (const auto &row : rows) {
        present.clear();
        for (const CodeCell &cell : row)
            if (cell.code >= 0 && means[size_t(cell.code)] > 1e-10)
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
