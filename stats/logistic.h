// The multinomial logit model: class probabilities from linear predictors, and its maximum-likelihood fit.
#pragma once

#include <QList>

// The probabilities of C classes from the predictors of the first C - 1 (the last class
// has the predictor 0): exp(z_c) / sum exp(z). Exact also where exp(z) would overflow.
QList<double> logitProbabilities(const QList<double> &predictors);

// The fitted class probabilities of a multinomial logit model.
struct LogitFit {
    QList<QList<double>> probabilities;   // per class, one per case
    // The likelihood has no finite maximum: the variables separate the classes, wholly or
    // in part. The probabilities are then those of the last step towards the supremum.
    bool separated = false;
};

// The maximum-likelihood fit of the classes (0 .. classCount - 1, each held by a case) on
// the variables (one list per variable, one value per case, nothing missing), by Newton's
// method from the coefficients `start`: one list per class but the last, the slopes of the
// variables and then the constant (the last class has the predictor 0). Without a usable
// start (a wrong shape, a value that is not finite) the fit starts from 0.
LogitFit fitLogitModel(const QList<QList<double>> &variables, const QList<int> &classes,
                       int classCount, const QList<QList<double>> &start);
