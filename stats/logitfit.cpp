// Newton's method on the likelihood of the multinomial logit model, and the test for classes the variables separate.
#include "logistic.h"

#include "leastsquares.h"
#include "memoryshortage.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The fit is at its maximum when a Newton step moves no case's linear predictor by more
// than this: the probabilities then move by less than a quarter of it.
constexpr double StepTolerance = 1e-9;
// From a start near the maximum Newton's method needs a handful of steps; where the steps go
// on and on, the likelihood rises towards a supremum that no finite model reaches.
constexpr int MaxSteps = 50;
// A direction whose Cholesky pivot keeps less than this share of its diagonal depends on the
// directions before it and takes no step. On the orthonormal design only the weights of the
// cases make a direction dependent: the variables separate the classes there.
constexpr double PivotShare = 1e-10;

// The cases' values, each variable centred and scaled, with the constant 1 last, turned into
// orthonormal columns of the same span (z = Q, the design Q R). Newton's steps do not depend
// on the basis, but solving for them does: on orthonormal columns the curvature's condition
// is that of the cases' weights alone, so that a variable that lies close to the span of
// the others (but not within AliasTolerance of its length) gets its step as any other.
struct Design {
    int cases = 0;
    int width = 0;   // the variables and the constant
    std::vector<double> z;
    std::vector<double> centre;
    std::vector<double> scale;
    // R, upper triangular by the order in which the columns were taken (the constant first):
    // column j of the centred and scaled design is the sum of triangle[i][j] q_i.
    std::vector<double> triangle;
    // Columns within AliasTolerance of the span of those taken before them: their q is 0.
    int dependent = 0;

    const double *row(int t) const { return z.data() + size_t(t) * size_t(width); }
};

// Turns the columns (column-major, `cases` long each) into orthonormal ones in place, taking
// the last (the constant) first and then the others in order, and fills the triangle.
void orthonormalise(Design &d, std::vector<double> &columns)
{
    const int n = d.cases;
    const int w = d.width;
    d.triangle.assign(size_t(w) * size_t(w), 0.0);
    std::vector<int> taken;
    for (int step = 0; step < w; ++step) {
        const int j = step == 0 ? w - 1 : step - 1;
        double *column = columns.data() + size_t(j) * size_t(n);
        // The columns are centred and scaled (or 1): no square under- or overflows.
        double length = 0.0;
        for (int t = 0; t < n; ++t)
            length += column[t] * column[t];
        length = std::sqrt(length);
        // Two passes of Gram-Schmidt keep the columns orthogonal to rounding.
        for (int pass = 0; pass < 2; ++pass) {
            for (int k : taken) {
                const double *q = columns.data() + size_t(k) * size_t(n);
                double dot = 0.0;
                for (int t = 0; t < n; ++t)
                    dot += q[t] * column[t];
                for (int t = 0; t < n; ++t)
                    column[t] -= dot * q[t];
                d.triangle[size_t(k) * size_t(w) + size_t(j)] += dot;
            }
        }
        double rest = 0.0;
        for (int t = 0; t < n; ++t)
            rest += column[t] * column[t];
        rest = std::sqrt(rest);
        if (!(rest > 0.0) || rest < AliasTolerance * length) {
            std::fill(column, column + n, 0.0);
            ++d.dependent;
            continue;
        }
        for (int t = 0; t < n; ++t)
            column[t] /= rest;
        d.triangle[size_t(j) * size_t(w) + size_t(j)] = rest;
        taken.push_back(j);
    }
}

Design designOf(const QList<QList<double>> &variables, int cases)
{
    Design d;
    d.cases = cases;
    const int m = int(variables.size());
    d.width = m + 1;
    d.centre.assign(size_t(m), 0.0);
    d.scale.assign(size_t(m), 1.0);
    std::vector<double> columns(size_t(cases) * size_t(d.width), 1.0);
    for (int v = 0; v < m; ++v) {
        const QList<double> &x = variables.at(v);
        double mean = 0.0;
        for (int t = 0; t < cases; ++t)
            mean += x.at(t);
        mean /= cases;
        double squares = 0.0;
        for (int t = 0; t < cases; ++t)
            squares += (x.at(t) - mean) * (x.at(t) - mean);
        const double spread = std::sqrt(squares / cases);
        d.centre[size_t(v)] = mean;
        d.scale[size_t(v)] = spread > 0 ? spread : 1.0;
        for (int t = 0; t < cases; ++t)
            columns[size_t(v) * size_t(cases) + size_t(t)] = (x.at(t) - mean) / d.scale[size_t(v)];
    }
    orthonormalise(d, columns);
    d.z.resize(size_t(cases) * size_t(d.width));
    for (int t = 0; t < cases; ++t)
        for (int j = 0; j < d.width; ++j)
            d.z[size_t(t) * size_t(d.width) + size_t(j)] = columns[size_t(j) * size_t(cases) + size_t(t)];
    return d;
}

// Solves A x = b in place of b for the symmetric positive semi-definite A (n x n, its lower
// triangle read and overwritten) by its Cholesky factor. A direction whose pivot keeps less
// than `share` of its diagonal is left out: its x is 0. Returns how many were left out.
int solveLeavingOutDependent(std::vector<double> &a, int n, std::vector<double> &b, double share)
{
    std::vector<char> out(size_t(n), 0);
    int leftOut = 0;
    const auto at = [&a, n](int i, int j) -> double & { return a[size_t(i) * size_t(n) + size_t(j)]; };
    for (int j = 0; j < n; ++j) {
        const double diagonal = at(j, j);
        double pivot = diagonal;
        for (int k = 0; k < j; ++k)
            pivot -= at(j, k) * at(j, k);
        if (!(diagonal > 0) || !(pivot > share * diagonal)) {
            out[size_t(j)] = 1;
            ++leftOut;
            for (int i = j; i < n; ++i)
                at(i, j) = 0.0;
            continue;
        }
        const double root = std::sqrt(pivot);
        at(j, j) = root;
        for (int i = j + 1; i < n; ++i) {
            double s = at(i, j);
            for (int k = 0; k < j; ++k)
                s -= at(i, k) * at(j, k);
            at(i, j) = s / root;
        }
    }
    for (int i = 0; i < n; ++i) {
        double s = b[size_t(i)];
        for (int k = 0; k < i; ++k)
            s -= at(i, k) * b[size_t(k)];
        b[size_t(i)] = out[size_t(i)] ? 0.0 : s / at(i, i);
    }
    for (int i = n - 1; i >= 0; --i) {
        double s = b[size_t(i)];
        for (int k = i + 1; k < n; ++k)
            s -= at(k, i) * b[size_t(k)];
        b[size_t(i)] = out[size_t(i)] ? 0.0 : s / at(i, i);
    }
    return leftOut;
}

// The log-likelihood of the classes and its derivatives in the coefficients of the design:
// per class but the last, one slope per variable and the constant.
class Likelihood {
public:
    Likelihood(const Design &design, const QList<int> &classes, int classCount)
        : d(design), y(classes), freeClasses(classCount - 1), exps(size_t(classCount))
    {
    }

    int size() const { return freeClasses * d.width; }

    double logLikelihood(const std::vector<double> &beta)
    {
        double sum = 0.0;
        for (int t = 0; t < d.cases; ++t) {
            shares(beta, t);
            const int c = y.at(t);
            // log(e_c / total), exact also where the others are tiny beside e_c.
            sum -= std::log1p(others(c) / exps[size_t(c)]);
        }
        return sum;
    }

    // The gradient of the log-likelihood and its negative Hessian (lower triangle).
    void derivatives(const std::vector<double> &beta, std::vector<double> &gradient,
                     std::vector<double> &hessian)
    {
        const int n = size();
        const int w = d.width;
        gradient.assign(size_t(n), 0.0);
        hessian.assign(size_t(n) * size_t(n), 0.0);
        std::vector<double> p(static_cast<size_t>(freeClasses));
        std::vector<double> q(static_cast<size_t>(freeClasses));
        for (int t = 0; t < d.cases; ++t) {
            shares(beta, t);
            const double *z = d.row(t);
            for (int c = 0; c < freeClasses; ++c) {
                p[size_t(c)] = exps[size_t(c)] / total;
                q[size_t(c)] = others(c) / total;   // 1 - p, without cancellation
                const double residual = y.at(t) == c ? q[size_t(c)] : -p[size_t(c)];
                for (int i = 0; i < w; ++i)
                    gradient[size_t(c * w + i)] += residual * z[i];
            }
            for (int c = 0; c < freeClasses; ++c) {
                for (int e = 0; e <= c; ++e) {
                    const double h = c == e ? p[size_t(c)] * q[size_t(c)] : -p[size_t(c)] * p[size_t(e)];
                    for (int i = 0; i < w; ++i) {
                        double *row = hessian.data() + size_t(c * w + i) * size_t(n) + size_t(e * w);
                        const double hz = h * z[i];
                        const int last = c == e ? i : w - 1;
                        for (int j = 0; j <= last; ++j)
                            row[j] += hz * z[j];
                    }
                }
            }
        }
    }

    // The largest change that the step makes to a linear predictor of a case.
    double largestPredictorChange(const std::vector<double> &step) const
    {
        double change = 0.0;
        for (int t = 0; t < d.cases; ++t)
            for (int c = 0; c < freeClasses; ++c)
                change = std::max(change, std::fabs(predictor(step, t, c)));
        return change;
    }

    QList<QList<double>> probabilities(const std::vector<double> &beta) const
    {
        QList<QList<double>> result =
            filledListOrThrow<QList<QList<double>>>(freeClasses + 1, filledListOrThrow<QList<double>>(d.cases, 0.0));
        QList<double> predictors = filledListOrThrow<QList<double>>(freeClasses);
        for (int t = 0; t < d.cases; ++t) {
            for (int c = 0; c < freeClasses; ++c)
                predictors[c] = predictor(beta, t, c);
            const QList<double> shares = logitProbabilities(predictors);
            for (int c = 0; c <= freeClasses; ++c)
                result[c][t] = shares.at(c);
        }
        return result;
    }

private:
    double predictor(const std::vector<double> &beta, int t, int c) const
    {
        const double *z = d.row(t);
        const double *b = beta.data() + size_t(c) * size_t(d.width);
        double eta = 0.0;
        for (int i = 0; i < d.width; ++i)
            eta += b[i] * z[i];
        return eta;
    }

    // exps: exp of each class's predictor less the largest (0 for the last class); total
    // their sum; largest the class with the largest.
    void shares(const std::vector<double> &beta, int t)
    {
        double top = 0.0;
        for (int c = 0; c < freeClasses; ++c) {
            exps[size_t(c)] = predictor(beta, t, c);
            top = std::max(top, exps[size_t(c)]);
        }
        exps[size_t(freeClasses)] = 0.0;
        total = 0.0;
        largest = freeClasses;
        for (int c = 0; c <= freeClasses; ++c) {
            exps[size_t(c)] = std::exp(exps[size_t(c)] - top);
            total += exps[size_t(c)];
            if (exps[size_t(c)] > exps[size_t(largest)])
                largest = c;
        }
    }

    // The sum of the other classes' exps. Only the largest class can take nearly all of the
    // total; its others are summed one by one.
    double others(int c) const
    {
        if (c != largest)
            return total - exps[size_t(c)];
        double sum = 0.0;
        for (int e = 0; e <= freeClasses; ++e)
            if (e != c)
                sum += exps[size_t(e)];
        return sum;
    }

    const Design &d;
    const QList<int> &y;
    const int freeClasses;
    std::vector<double> exps;
    double total = 0.0;
    int largest = 0;
};

// The start's coefficients on the orthonormal design; 0 where there is no usable start.
std::vector<double> designCoefficients(const QList<QList<double>> &start, const Design &d, int freeClasses)
{
    const int m = d.width - 1;
    const int w = d.width;
    std::vector<double> beta(size_t(freeClasses) * size_t(w), 0.0);
    if (start.size() != freeClasses)
        return beta;
    std::vector<double> scaled(static_cast<size_t>(w));
    for (int c = 0; c < freeClasses; ++c) {
        const QList<double> &a = start.at(c);
        if (a.size() != w)
            return std::vector<double>(beta.size(), 0.0);
        // On the centred and scaled variables first, then on the orthonormal columns.
        double constant = a.at(m);
        for (int v = 0; v < m; ++v) {
            scaled[size_t(v)] = a.at(v) * d.scale[size_t(v)];
            constant += a.at(v) * d.centre[size_t(v)];
        }
        scaled[size_t(m)] = constant;
        for (int i = 0; i < w; ++i) {
            double sum = 0.0;
            for (int j = 0; j < w; ++j)
                sum += d.triangle[size_t(i) * size_t(w) + size_t(j)] * scaled[size_t(j)];
            beta[size_t(c * w + i)] = sum;
        }
    }
    for (double b : beta)
        if (!std::isfinite(b))
            return std::vector<double>(beta.size(), 0.0);
    return beta;
}

}   // namespace

LogitFit fitLogitModel(const QList<QList<double>> &variables, const QList<int> &classes,
                       int classCount, const QList<QList<double>> &start)
{
    const int cases = int(classes.size());
    const Design design = designOf(variables, cases);
    Likelihood model(design, classes, classCount);
    const int n = model.size();
    std::vector<double> beta = designCoefficients(start, design, classCount - 1);
    const int dependent = (classCount - 1) * design.dependent;

    double logLikelihood = model.logLikelihood(beta);
    std::vector<double> step;
    std::vector<double> hessian;
    std::vector<double> trial(static_cast<size_t>(n));
    bool converged = false;
    int leftOut = 0;
    for (int round = 0; round < MaxSteps; ++round) {
        model.derivatives(beta, step, hessian);
        leftOut = solveLeavingOutDependent(hessian, n, step, PivotShare);
        const double change = model.largestPredictorChange(step);
        converged = change < StepTolerance;
        // Halve the step until the likelihood does not fall by more than its rounding.
        const double scale = 1.0 + std::fabs(logLikelihood);
        const double before = logLikelihood;
        bool moved = false;
        double factor = 1.0;
        for (int halving = 0; halving < 40; ++halving) {
            for (int k = 0; k < n; ++k)
                trial[size_t(k)] = beta[size_t(k)] + factor * step[size_t(k)];
            const double next = model.logLikelihood(trial);
            if (next >= logLikelihood - 1e-12 * scale) {
                beta.swap(trial);
                logLikelihood = next;
                moved = true;
                break;
            }
            factor /= 2;
        }
        if (!moved || converged)
            break;
        // A step that moves a case's predictor by more than a unit and buys next to nothing
        // runs along a direction that no case weighs: towards the supremum of separated classes.
        if (factor * change > 1.0 && logLikelihood - before < 1e-9 * scale)
            break;
    }

    LogitFit fit;
    // Quasi-complete separation shows as directions whose curvature vanishes in the
    // weights of the cases although the variables themselves do not depend on each other.
    fit.separated = !converged || leftOut > dependent;
    fit.probabilities = model.probabilities(beta);
    return fit;
}
