// Typed ordering of cell texts by row type, the text sort keys built from it and reordering by them.
#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

// A cell text together with the type letter of its row. B and U compare as truth codes,
// D as dates, Z as times, F and P as single-precision numbers, I as 32-bit integers;
// every other letter compares as text (case-insensitive first, then by exact code units).
// Texts that do not read under their letter (a NaN under F or P among them) come before
// all readable ones, ordered among themselves by their exact text.
struct TypedValue {
    QChar typeLetter;
    QString text;

    // Whether this value comes before the other one; this value's letter decides.
    bool operator<(const TypedValue &other) const;
};

// Prefixes every key with the rank of its value in the typed order of the letter, padded to
// 20 digits and followed by a TAB. Equal values rank the later position first; identical
// neighbouring texts share a rank. keys must hold one entry per value.
void makeTypedSortKeys(QChar typeLetter, const QStringList &values, QStringList &keys);
// The ranks makeTypedSortKeys puts in front of the keys, one per value, as numbers.
QList<int> typedRanks(QChar typeLetter, const QStringList &values);

// Replaces indexes by the positions of the values in ascending order; of equal values the
// later position comes first. NaN values come before all numbers.
void sortIndexes(const QList<double> &values, QList<int> &indexes);

// Sorts the keys as plain text (code units) and, when lines are given, reorders them by the
// line index that ends every key (after its last TAB); descending reverses the whole order.
void sortByKeys(QStringList &keys, bool descending, QStringList *lines = nullptr);
