// Similarity of two value lists by one of ten kinds; larger always means more alike.
#pragma once

#include <QList>

// Kind codes of pairStatistic.
enum PairKind : int {
    PairPearson = 0x800,             // Pearson's r (also any kind not listed)
    PairSpearman = 0x1000,           // r of the ranks; both lists are replaced by their ranks
    PairRSquared = 0x2000,           // r squared
    PairCovariance = 0x4000,         // covariance, divisor n - 1
    PairCrossProducts = 0x8000,      // sum of cross products of the deviations from the means
    PairCosine = 0x10000,            // cosine of the angle between the two lists
    PairEuclidean = 0x20000,         // minus the Euclidean distance
    PairManhattan = 0x40000,         // minus the sum of absolute differences
    PairMeanAbsDiff = 0x80000,       // minus the mean absolute difference
    PairTrimmedAbsDiff = 0x100000,   // minus the 10 % trimmed mean absolute difference
};

// The statistic of the kind for two lists of equal length; 0 for empty lists or lists of
// different length, 0 for a correlation of a list without spread. Missing values are not
// skipped.
double pairStatistic(int kind, QList<double> &x, QList<double> &y);
