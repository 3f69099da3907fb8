// The selectable descriptive statistics: their bits, names, kind letters and evaluation.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Which statistics are wanted: the two flag words of a calculation request.
struct StatSelection {
    quint32 statisticBits = 0;   // first word ("Mittelwert" 0x1 ...)
    quint32 statisticBits2 = 0;  // second word ("Anzahl Werte" 0x1 ...)
};

// The selected statistics of the values in their fixed order (quantile sets give several
// values). Missing values, and with a non-empty weight list the values whose weight is
// missing, are left out first; without weights the weighted statistics are missing or NaN.
QList<double> evaluateStatistics(const StatSelection &selection, const QList<double> &values,
                                 const QList<double> *weights = nullptr);
// Display names of the selected row statistics, one per output; letters receives one kind
// letter per name (t location, m order statistic, s spread or sum, v variance, n count).
QStringList statisticNames(const StatSelection &selection, QString &letters);
// Names of the selected column statistics, each followed by a blank and the prefix when the
// prefix is not empty.
QStringList columnStatisticNames(const StatSelection &selection, const QString &prefix);
