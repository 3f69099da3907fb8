// Least squares with an intercept by Householder reflections, leaving out the terms that the terms before them explain.
#pragma once

#include <QList>

class lomMatrix;

// What is left of an explanatory column, once the intercept and the columns kept before it
// are taken out, counts as nothing below this share of the column's own length: the column
// is aliased and left out, as R's lm leaves it out (its QR tolerance 1e-7). A share, never
// an amount: multiplying a column by any factor changes no decision.
inline constexpr double AliasTolerance = 1e-7;

// One least-squares fit with an intercept.
struct LeastSquaresFit {
    // b1 .. bk of the explanatory rows, then the intercept b0; MissingValue for a row left out.
    QList<double> coefficients;
    // The diagonal of (X'X)^-1 of the terms kept, in the order of the coefficients: times the
    // residual mean square, the variance of each coefficient. MissingValue for a row left out.
    QList<double> unscaledVariances;
    // The explanatory rows left out, ascending.
    QList<int> aliased;
    // The terms kept, the intercept included.
    int rank = 0;
};

// The explanatory rows (cases as columns, nothing missing) that the intercept and the rows
// kept before them explain, ascending: a constant row, a row of zeros, a linear combination
// of earlier rows, and every row beyond as many terms as there are cases. Taken in the order
// of the rows, so that of two aliased rows the later one goes, as in R's lm.
QList<int> aliasedRows(const lomMatrix &explanatory);

// The least-squares fit of the response on the rows of explanatory (cases as columns,
// nothing missing, one response value per case) with an intercept; the aliased rows are
// left out. Scaling a row scales its coefficient inversely and leaves the others as they are.
LeastSquaresFit leastSquaresFit(const QList<double> &response, const lomMatrix &explanatory);
