// Newton's method on the likelihood of the multinomial logit model, and the test for classes the variables separate.
#include "logistic.h"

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
// directions before it and takes no step.
constexpr double PivotShare = 1e-10;
// The variables' own dependence is counted with a looser share, so that a direction counts as
// separating only where the weights of the cases, not the variables, make it dependent.
constexpr double DesignPivotShare = 1e-7;

// The cases' values, each variable centred and scaled, with the constant 1 last, case by case.
// Newton's steps do not depend on the scale of the variables, but solving for them does.
struct Design {
    int cases = 0;
    int width = 0;   // the variables and the constant
    std::vector<double> z;
    std::vector<double> centre;
    std::vector<double> scale;

    const double *row(int t) const { return z.data() + size_t(t) * size_t(width); }
};

Design designOf(const QList<QList<double>> &variables, int cases)
{
    Design d;
    d.cases = cases;
    const int m = int(variables.size());
    d.width = m + 1;
    d.centre.assign(size_t(m), 0.0);
    d.scale.assign(size_t(m), 1.0);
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
    }
    d.z.resize(size_t(cases) * size_t(d.width));
    for (int t = 0; t < cases; ++t) {
        double *row = d.z.data() + size_t(t) * size_t(d.width);
        for (int v = 0; v < m; ++v)
            row[v] = (variables.at(v).at(t) - d.centre[size_t(v)]) / d.scale[size_t(v)];
        row[m] = 1.0;
    }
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

// How many of the design's columns depend on those before them.
int dependentColumns(const Design &d)
{
    const int w = d.width;
    std::vector<double> cross(size_t(w) * size_t(w), 0.0);
    for (int t = 0; t < d.cases; ++t) {
        const double *z = d.row(t);
        for (int i = 0; i < w; ++i)
            for (int j = 0; j <= i; ++j)
                cross[size_t(i) * size_t(w) + size_t(j)] += z[i] * z[j];
    }
    std::vector<double> none(size_t(w), 0.0);
    return solveLeavingOutDependent(cross, w, none, DesignPivotShare);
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

// The start's coefficients on the centred and scaled design; 0 where there is no usable start.
std::vector<double> designCoefficients(const QList<QList<double>> &start, const Design &d, int freeClasses)
{
    const int m = d.width - 1;
    std::vector<double> beta(size_t(freeClasses) * size_t(d.width), 0.0);
    if (start.size() != freeClasses)
        return beta;
    for (int c = 0; c < freeClasses; ++c) {
        const QList<double> &a = start.at(c);
        if (a.size() != d.width)
            return std::vector<double>(beta.size(), 0.0);
        double constant = a.at(m);
        for (int v = 0; v < m; ++v) {
            beta[size_t(c * d.width + v)] = a.at(v) * d.scale[size_t(v)];
            constant += a.at(v) * d.centre[size_t(v)];
        }
        beta[size_t(c * d.width + m)] = constant;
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
    const int dependent = (classCount - 1) * dependentColumns(design);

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
