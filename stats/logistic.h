// Class probabilities of the multinomial logit model from its linear predictors.
#pragma once

#include <QList>

// The probabilities of C classes from the predictors of the first C - 1 (the last class
// has the predictor 0): exp(z_c) / sum exp(z). Exact also where exp(z) would overflow.
QList<double> logitProbabilities(const QList<double> &predictors);
