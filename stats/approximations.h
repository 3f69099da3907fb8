// Closed-form normal and F approximations, 95 % interval half-widths and the 2x2 table term.
#pragma once

#include <QList>

#include <vector>

// Absolute standard normal quantile of p (symmetric in p and 1 - p); +1.79e308 for p <= 0.
double approxNormalQuantile(double p);
// Upper tail P(Z > |z|) of the standard normal distribution (logistic approximation).
double approxNormalTail(double z);
// Upper tail of x under the F distribution with a and b degrees of freedom.
double approxFTail(double x, int a, int b);
// Half-width of the interval holding 1 - alpha of the data; NaN for fewer than two values.
double dataIntervalHalfWidth(double alpha, const QList<double> &values);
// Half-width of the 1 - alpha confidence interval of the mean; NaN for fewer than two values.
double meanIntervalHalfWidth(double alpha, const QList<double> &values);
// Probability of the 2x2 table (a b / c d) under its fixed margins; counts must be >= 0.
double hypergeomProb(int a, int b, int c, int d);
// One-sided p-value of Fisher's exact test of the 2x2 table (a b / c d) in the direction of
// its association: the probability of a or more in the first cell when a lies at or above
// its expectation under the margins, of a or less when below; 1 for an empty table.
double fisherDirectedP(int a, int b, int c, int d);

// hypergeomProb and fisherDirectedP for many tables of at most `total` items, with the
// log-factorials up to `total` computed once; the same values as the free functions.
class HypergeomTable {
public:
    explicit HypergeomTable(int total);
    double prob(int a, int b, int c, int d) const;
    double directedP(int a, int b, int c, int d) const;

private:
    std::vector<double> lnFact;
};
