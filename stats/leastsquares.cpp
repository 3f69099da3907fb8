// Least squares with an intercept by Householder reflections, leaving out the terms that the terms before them explain.
#include "leastsquares.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "checkedlists.h"
#include "lommatrix.h"
#include "missingvalues.h"

namespace {

// The design, the intercept first and then the explanatory rows, one column of case values
// each, reduced column by column to its triangle R by reflections that the response
// undergoes too. A column whose rest below the rows already reduced is shorter than
// AliasTolerance of its own length is aliased and takes no reflection (R's dqrdc2 moves it
// to the end, which leaves the same terms). The reflections keep a column's length, and
// what they moved into the rows above its rest is what the kept columns explain of it.
class Reduction {
public:
    Reduction(const QList<double> *response, const lomMatrix &explanatory)
        : n(explanatory.colCount()), width(explanatory.rowCount() + 1), lengths(size_t(width), 0.0)
    {
        design.assign(size_t(n) * size_t(width), 1.0);
        for (int v = 0; v + 1 < width; ++v)
            for (int t = 0; t < n; ++t)
                at(t, v + 1) = explanatory.value(v, t);
        // Each column is divided by its length first, so that no square of a value under- or
        // overflows and the reflections see columns of one size; the coefficients are divided
        // by the lengths afterwards.
        for (int j = 0; j < width; ++j) {
            double largest = 0.0;
            for (int t = 0; t < n; ++t)
                largest = std::max(largest, std::fabs(at(t, j)));
            if (largest > 0.0) {
                for (int t = 0; t < n; ++t)
                    at(t, j) /= largest;
                const double length = restLength(j, 0);
                for (int t = 0; t < n; ++t)
                    at(t, j) /= length;
                lengths[size_t(j)] = largest * length;
            }
        }
        if (response)
            y.assign(response->cbegin(), response->cend());
        y.resize(size_t(n), 0.0);
        for (int j = 0; j < width; ++j) {
            // A column of zeros has nothing left; the others are of length 1.
            const int done = int(kept.size());
            if (done < n && lengths[size_t(j)] > 0.0 && restLength(j, done) >= AliasTolerance)
                reflect(j);
        }
    }

    int n;
    int width;
    std::vector<int> kept;         // the design's columns kept, in order: the rows of R
    std::vector<double> lengths;   // each column's length before it was divided by it

    // R's entry of kept term a in the column of kept term b.
    double r(int a, int b) const { return design[index(a, kept[size_t(b)])]; }
    // The response after the reflections.
    double reflectedResponse(int a) const { return y[size_t(a)]; }

private:
    size_t index(int t, int j) const { return size_t(j) * size_t(n) + size_t(t); }
    double &at(int t, int j) { return design[index(t, j)]; }

    double restLength(int j, int from) const
    {
        double sum = 0.0;
        for (int t = from; t < n; ++t)
            sum += design[index(t, j)] * design[index(t, j)];
        return std::sqrt(sum);
    }

    // The reflection that turns the rest of column j (rows from `done` down) into a multiple
    // of the first unit vector, applied to the columns after it and to the response.
    void reflect(int j)
    {
        const int done = int(kept.size());
        const double length = restLength(j, done);
        const double alpha = at(done, j) > 0.0 ? -length : length;
        std::vector<double> v(size_t(n - done));
        for (int t = done; t < n; ++t)
            v[size_t(t - done)] = at(t, j);
        v[0] -= alpha;
        double vv = 0.0;
        for (double e : v)
            vv += e * e;
        const auto apply = [&](double *column) {
            double dot = 0.0;
            for (int t = done; t < n; ++t)
                dot += v[size_t(t - done)] * column[t];
            const double f = 2.0 * dot / vv;
            for (int t = done; t < n; ++t)
                column[t] -= f * v[size_t(t - done)];
        };
        for (int m = j + 1; m < width; ++m)
            apply(design.data() + index(0, m));
        apply(y.data());
        at(done, j) = alpha;
        for (int t = done + 1; t < n; ++t)
            at(t, j) = 0.0;
        kept.push_back(j);
    }

    std::vector<double> design;
    std::vector<double> y;
};

// R's inverse (upper triangular, row by row): its rows' squares give diag((X'X)^-1).
std::vector<double> inverseTriangle(const Reduction &red)
{
    const int q = int(red.kept.size());
    std::vector<double> inv(size_t(q) * size_t(q), 0.0);
    for (int c = q - 1; c >= 0; --c) {
        inv[size_t(c) * size_t(q) + size_t(c)] = 1.0 / red.r(c, c);
        for (int a = c - 1; a >= 0; --a) {
            double s = 0.0;
            for (int b = a + 1; b <= c; ++b)
                s += red.r(a, b) * inv[size_t(b) * size_t(q) + size_t(c)];
            inv[size_t(a) * size_t(q) + size_t(c)] = -s / red.r(a, a);
        }
    }
    return inv;
}

}   // namespace

QList<int> aliasedRows(const lomMatrix &explanatory)
{
    const Reduction red(nullptr, explanatory);
    QList<int> aliased;
    size_t next = 1;   // the intercept is kept whenever there is a case
    for (int j = 1; j < red.width; ++j) {
        if (next < red.kept.size() && red.kept[next] == j)
            ++next;
        else
            aliased.append(j - 1);
    }
    return aliased;
}

LeastSquaresFit leastSquaresFit(const QList<double> &response, const lomMatrix &explanatory)
{
    const Reduction red(&response, explanatory);
    const int q = int(red.kept.size());
    // Back substitution for the kept terms' coefficients.
    std::vector<double> b(size_t(q), 0.0);
    for (int a = q - 1; a >= 0; --a) {
        double s = red.reflectedResponse(a);
        for (int c = a + 1; c < q; ++c)
            s -= red.r(a, c) * b[size_t(c)];
        b[size_t(a)] = s / red.r(a, a);
    }
    const std::vector<double> inv = inverseTriangle(red);

    LeastSquaresFit fit;
    fit.rank = q;
    const int k = red.width - 1;
    fit.coefficients = filledListOrThrow<QList<double>>(k + 1, MissingValue);
    fit.unscaledVariances = filledListOrThrow<QList<double>>(k + 1, MissingValue);
    for (int a = 0; a < q; ++a) {
        // Column 0 of the design is the intercept, listed last.
        const int j = red.kept[size_t(a)];
        const int slot = j == 0 ? k : j - 1;
        double variance = 0.0;
        for (int c = a; c < q; ++c)
            variance += inv[size_t(a) * size_t(q) + size_t(c)] * inv[size_t(a) * size_t(q) + size_t(c)];
        const double length = red.lengths[size_t(j)];
        fit.coefficients[slot] = b[size_t(a)] / length;
        fit.unscaledVariances[slot] = variance / (length * length);
    }
    for (int j = 0; j < k; ++j)
        if (isMissing(fit.coefficients.at(j)))
            fit.aliased.append(j);
    return fit;
}
