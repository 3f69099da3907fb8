// The floors of the statistics benchmark: each job as a straightforward loop over plain containers.
#include "floors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>

#include <libalglib/dataanalysis.h>
#include <libalglib/specialfunctions.h>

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

namespace {

// The relevés where every one of the rows holds a number, and the rows' numbers there (one
// vector per row), each distinct text read once.
std::vector<std::vector<double>> completeNumbers(const PooledRows &values, int columns, const std::vector<int> &which,
                                                 std::vector<int> &used)
{
    PoolNumbers number(values);
    std::vector<std::vector<double>> full(which.size(),
                                          std::vector<double>(size_t(columns), std::numeric_limits<double>::quiet_NaN()));
    for (size_t v = 0; v < which.size(); ++v)
        for (const PooledCell &cell : values.rows[size_t(which[v])])
            if (cell.col < columns)
                full[v][size_t(cell.col)] = number(cell.id);
    used.clear();
    for (int c = 0; c < columns; ++c) {
        bool complete = true;
        for (const auto &row : full)
            complete = complete && !std::isnan(row[size_t(c)]);
        if (complete)
            used.push_back(c);
    }
    std::vector<std::vector<double>> rows(which.size());
    for (size_t v = 0; v < which.size(); ++v) {
        rows[v].reserve(used.size());
        for (const int c : used)
            rows[v].push_back(full[v][size_t(c)]);
    }
    return rows;
}

double studentP(double t, int df)
{
    return std::isnan(t) || df < 1 ? std::numeric_limits<double>::quiet_NaN()
                                   : std::min(1.0, 2.0 * alglib::studenttdistribution(df, -std::fabs(t)));
}

}   // namespace

namespace {

// The least squares of a regression floor: the design's columns (the intercept first) scaled
// by their largest value and their length, and reduced by Householder reflections.
struct FloorFit {
    int n = 0;
    int width = 0;
    std::vector<double> design;    // column by column; the triangle R in the kept columns' heads
    std::vector<double> lengths;   // the factor each column was divided by
    std::vector<double> y;         // the response, reflected
    std::vector<int> kept;         // the columns whose rest was not shorter than 1e-7
    double r(int a, int b) const { return design[size_t(kept[size_t(b)]) * size_t(n) + size_t(a)]; }
};

// The design column by column, each divided by its largest value and then its length.
void scaleDesign(FloorFit &fit, const std::vector<std::vector<double>> &rows)
{
    const int n = fit.n;
    fit.design.assign(size_t(n) * size_t(fit.width), 1.0);
    for (int j = 1; j < fit.width; ++j)
        std::copy(rows[size_t(j)].cbegin(), rows[size_t(j)].cend(), fit.design.begin() + std::ptrdiff_t(j) * n);
    fit.lengths.assign(size_t(fit.width), 0.0);
    for (int j = 0; j < fit.width; ++j) {
        double *col = &fit.design[size_t(j) * size_t(n)];
        double largest = 0.0;
        for (int t = 0; t < n; ++t)
            largest = std::max(largest, std::fabs(col[t]));
        if (largest == 0.0)
            continue;
        double sum = 0.0;
        for (int t = 0; t < n; ++t) {
            col[t] /= largest;
            sum += col[t] * col[t];
        }
        const double length = std::sqrt(sum);
        for (int t = 0; t < n; ++t)
            col[t] /= length;
        fit.lengths[size_t(j)] = largest * length;
    }
}

// Householder reflections column by column; a column whose rest is shorter than 1e-7 is left out.
void reflect(FloorFit &fit)
{
    const int n = fit.n;
    std::vector<double> v(static_cast<size_t>(n));
    for (int j = 0; j < fit.width; ++j) {
        const int done = int(fit.kept.size());
        double *col = &fit.design[size_t(j) * size_t(n)];
        double rest = 0.0;
        for (int t = done; t < n; ++t)
            rest += col[t] * col[t];
        rest = std::sqrt(rest);
        if (fit.lengths[size_t(j)] == 0.0 || rest < 1e-7)
            continue;
        const double alpha = col[done] > 0.0 ? -rest : rest;
        double vv = 0.0;
        for (int t = done; t < n; ++t) {
            v[size_t(t)] = col[t] - (t == done ? alpha : 0.0);
            vv += v[size_t(t)] * v[size_t(t)];
        }
        const auto apply = [&](double *other) {
            double dot = 0.0;
            for (int t = done; t < n; ++t)
                dot += v[size_t(t)] * other[t];
            const double f = 2.0 * dot / vv;
            for (int t = done; t < n; ++t)
                other[t] -= f * v[size_t(t)];
        };
        for (int m = j + 1; m < fit.width; ++m)
            apply(&fit.design[size_t(m) * size_t(n)]);
        apply(fit.y.data());
        col[done] = alpha;
        fit.kept.push_back(j);
    }
}

// The coefficients in the rows' units (NaN for a column left out) and the diagonal of
// (X'X)^-1 in the same units, from the triangle and its inverse.
void solveTriangle(const FloorFit &fit, std::vector<double> &coefficients, std::vector<double> &unscaled)
{
    const int q = int(fit.kept.size());
    std::vector<double> b(size_t(q), 0.0);
    for (int a = q - 1; a >= 0; --a) {
        double s = fit.y[size_t(a)];
        for (int c = a + 1; c < q; ++c)
            s -= fit.r(a, c) * b[size_t(c)];
        b[size_t(a)] = s / fit.r(a, a);
    }
    // The triangle's inverse: its rows' squares give the diagonal of (X'X)^-1.
    std::vector<double> inv(size_t(q) * size_t(q), 0.0);
    for (int c = q - 1; c >= 0; --c) {
        inv[size_t(c) * size_t(q) + size_t(c)] = 1.0 / fit.r(c, c);
        for (int a = c - 1; a >= 0; --a) {
            double s = 0.0;
            for (int e = a + 1; e <= c; ++e)
                s += fit.r(a, e) * inv[size_t(e) * size_t(q) + size_t(c)];
            inv[size_t(a) * size_t(q) + size_t(c)] = -s / fit.r(a, a);
        }
    }
    coefficients.assign(size_t(fit.width), std::numeric_limits<double>::quiet_NaN());
    unscaled.assign(size_t(fit.width), std::numeric_limits<double>::quiet_NaN());
    for (int a = 0; a < q; ++a) {
        const int j = fit.kept[size_t(a)];
        double variance = 0.0;
        for (int c = a; c < q; ++c)
            variance += inv[size_t(a) * size_t(q) + size_t(c)] * inv[size_t(a) * size_t(q) + size_t(c)];
        coefficients[size_t(j)] = b[size_t(a)] / fit.lengths[size_t(j)];
        unscaled[size_t(j)] = variance / (fit.lengths[size_t(j)] * fit.lengths[size_t(j)]);
    }
}

// Fitted values and residuals, the sums of squares and the shares, and the report: each
// coefficient with its standard error, t and p, then the model's figures. Gives the lines.
long long regressionReport(const FloorFit &fit, const std::vector<std::vector<double>> &rows,
                           const std::vector<double> &coefficients, const std::vector<double> &unscaled)
{
    const int n = fit.n;
    const int width = fit.width;
    const int q = int(fit.kept.size());
    const std::vector<double> &observed = rows[0];
    double mean = 0.0;
    for (double x : observed)
        mean += x / n;
    std::vector<double> fitted(static_cast<size_t>(n)), residuals(static_cast<size_t>(n));
    double ssResidual = 0.0, ssModel = 0.0, ssTotal = 0.0;
    for (int t = 0; t < n; ++t) {
        double value = coefficients[0];
        for (int j = 1; j < width; ++j)
            if (!std::isnan(coefficients[size_t(j)]))
                value += coefficients[size_t(j)] * rows[size_t(j)][size_t(t)];
        fitted[size_t(t)] = value;
        residuals[size_t(t)] = observed[size_t(t)] - value;
        ssResidual += residuals[size_t(t)] * residuals[size_t(t)];
        ssModel += (value - mean) * (value - mean);
        ssTotal += (observed[size_t(t)] - mean) * (observed[size_t(t)] - mean);
    }
    const int dfResidual = n - q;
    const int dfModel = q - 1;
    const double msResidual = ssResidual / dfResidual;
    const double fValue = ssModel / dfModel / msResidual;
    const double rSquared = ssModel / ssTotal;
    const double adjusted = 1.0 - (n - 1.0) * (1.0 - rSquared) / dfResidual;
    std::vector<std::string> lines;
    for (int j = 0; j < width; ++j) {
        const double se = std::sqrt(msResidual * unscaled[size_t(j)]);
        const double t = coefficients[size_t(j)] / se;
        lines.push_back(numberText(coefficients[size_t(j)]) + '\t' + numberText(se) + '\t' + numberText(t) + '\t'
                        + numberText(studentP(t, dfResidual)));
    }
    lines.push_back(numberText(rSquared) + '\t' + numberText(adjusted) + '\t' + numberText(std::sqrt(msResidual)));
    lines.push_back(numberText(dfModel) + '\t' + numberText(dfResidual) + '\t' + numberText(fValue) + '\t'
                    + numberText(std::min(1.0, alglib::fcdistribution(dfModel, dfResidual, fValue))));
    asm volatile(""
                 :
                 : "g"(fitted.data()), "g"(residuals.data())
                 : "memory");
    return (long long)lines.size();
}

}   // namespace

long long floorRegression(const PooledRows &values, int columns, int response, const std::vector<int> &explanatory)
{
    std::vector<int> which{response};
    which.insert(which.end(), explanatory.cbegin(), explanatory.cend());
    std::vector<int> used;
    const std::vector<std::vector<double>> rows = completeNumbers(values, columns, which, used);
    FloorFit fit;
    fit.n = int(used.size());
    fit.width = int(explanatory.size()) + 1;   // the intercept first
    if (fit.n <= fit.width)
        return 0;
    scaleDesign(fit, rows);
    fit.y = rows[0];
    reflect(fit);
    std::vector<double> coefficients, unscaled;
    solveTriangle(fit, coefficients, unscaled);
    return regressionReport(fit, rows, coefficients, unscaled);
}

long long floorDiscriminant(const PooledRows &values, const PooledRows &groups, int columns,
                            const std::vector<int> &variables, int axes)
{
    // The group of each relevé: its text's number among the distinct texts, -1 for none.
    std::vector<int> groupOf(size_t(columns), -1);
    std::map<std::string, int> numbered;
    std::vector<int> classOfText(groups.pool.size(), -1);
    for (const PooledCell &cell : groups.rows.at(0)) {
        int &k = classOfText[cell.id];
        if (k < 0)
            k = numbered.emplace(groups.pool[cell.id], int(numbered.size())).first->second;
        if (cell.col < columns)
            groupOf[size_t(cell.col)] = k;
    }
    std::vector<int> used;
    std::vector<std::vector<double>> rows = completeNumbers(values, columns, variables, used);
    const int n = int(used.size());
    const int p = int(variables.size());
    const int classes = int(numbered.size());
    if (n < 2 || classes < 2)
        return 0;
    // Each row centred and divided by its spread, handed to the library one relevé per line.
    std::vector<double> spreads(size_t(p), 1.0);
    alglib::real_2d_array x;
    x.setlength(n, p + 1);
    for (int v = 0; v < p; ++v) {
        double mean = 0.0;
        for (double value : rows[size_t(v)])
            mean += value;
        mean /= n;
        double squares = 0.0;
        for (double value : rows[size_t(v)])
            squares += (value - mean) * (value - mean);
        const double spread = std::sqrt(squares / (n - 1));
        if (spread > 0.0)
            spreads[size_t(v)] = spread;
        for (int t = 0; t < n; ++t)
            x[t][v] = (rows[size_t(v)][size_t(t)] - mean) / spreads[size_t(v)];
    }
    for (int t = 0; t < n; ++t)
        x[t][p] = groupOf[size_t(used[size_t(t)])];
    alglib::ae_int_t info = 0;
    alglib::real_2d_array w;
    alglib::fisherldan(x, n, p, classes, info, w);
    if (info < 0)
        return 0;
    // Each axis turned back into the rows' units and of length 1 there; the scores as texts.
    axes = std::min({axes, classes - 1, p, int(w.cols())});
    std::vector<std::string> texts;
    texts.reserve(size_t(axes) * size_t(n));
    for (int axis = 0; axis < axes; ++axis) {
        double length = 0.0;
        for (int v = 0; v < p; ++v)
            length = std::hypot(length, w[v][axis] / spreads[size_t(v)]);
        for (int t = 0; t < n; ++t) {
            double sum = 0.0;
            for (int v = 0; v < p; ++v)
                sum += w[v][axis] * x[t][v];
            texts.push_back(numberText(length > 0.0 ? sum / length : sum));
        }
    }
    return (long long)texts.size();
}
