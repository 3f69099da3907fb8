// Ranks with ties, quantiles by linear interpolation, median, MAD and symmetric trimming.
#pragma once

#include <QBitArray>
#include <QChar>
#include <QList>
#include <QMultiMap>
#include <QString>

// Value -> index in the caller's list, ascending by value; among equal values the entry
// inserted last comes first (QMultiMap::insert puts a new entry before its equals).
using ValueIndexMap = QMultiMap<double, int>;

// Ranks (1-based, tie groups get their mean rank) in the map's order, transformed by mode
// (0 plain; 1 plain, 2 square root, 3 1/(n-r+1), 4 its square root, each scaled to sum 1),
// and the caller's indexes in the same order; tied indexes are shuffled with rand().
void rankValues(int mode, const ValueIndexMap &map, QList<double> &ranks, QList<int> &indexes);
// rankValues of the map that inserting (value i, i) in list order would build, without
// building it.
void rankList(int mode, const QList<double> &values, QList<double> &ranks, QList<int> &indexes);
// One quantile per probability (linear interpolation, p = 0 the minimum, 1 the maximum), in
// ascending probability; MissingValue each for no values. With a mask: bits set at the
// values below floor(n * smallest p) and from ceil(n * largest p) on in sorted order.
QList<double> sortedQuantiles(QList<double> probabilities, const QList<double> &values,
                              QBitArray *mask = nullptr);
// sortedQuantiles of the comma-separated probabilities (a part that is no number reads 0).
QList<double> listQuantiles(const QString &probabilities, const QList<double> &values);
// The median; MissingValue for an empty list.
double listMedian(const QList<double> &values);
// Median of the absolute deviations from the median, unscaled; MissingValue when empty.
double listMAD(const QList<double> &values);
// Each list without the positions that trimming the first list by f at both ends removes.
// An empty list stands for an absent one and stays empty.
QList<QList<double>> trimLists(double f, const QList<QList<double>> &lists);
// One statistic of the values trimmed by f: 'm' mean, 's' standard deviation, 'v' variance,
// 'S' standard error, 'V' variance of the mean, 'n' count, 'u' sum; weighted whenever a
// weight list is passed (even an empty one). MissingValue for any other letter.
double trimmedStatistic(QChar letter, double f, const QList<double> &values,
                        const QList<double> *weights = nullptr);
