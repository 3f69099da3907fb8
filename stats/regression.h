// The record of one linear fit: fitted values, residuals, coefficients and the fit's statistics.
#pragma once

#include <QList>
#include <QString>

#include "missingvalues.h"

class lomMatrix;

// One response fitted on the explanatory rows; p = the intercept and the k rows less those
// left out as aliased (their coefficients missing), n = the relevés whose explanatory values
// and response are all present.
struct RegressionResult {
    QList<double> fitted;         // per relevé of the explanatory matrix; missing where masked
    QList<double> residuals;      // response - fitted; missing where either is missing
    QList<double> coefficients;   // b1 .. bk, then the intercept b0; MissingValue for a row left out
    QString name;                 // the response row's name
    int dfResidual = 0;           // n - p
    int dfModel = 0;              // p - 1
    double rSquared = MissingValue;
    double adjRSquared = MissingValue;
    double ssModel = 0.0;
    double ssResidual = 0.0;
    double msModel = 0.0;
    double msResidual = 0.0;
    double fValue = 0.0;
};

// Appends to the matrix, for each of its rows in order, a row "sqr_" + name of its squares
// (missing values stay missing), tag -1: the squared terms of the regressions.
void appendSquaredRows(lomMatrix &matrix);
