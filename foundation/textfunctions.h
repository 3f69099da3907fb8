// Shared text, list and bit-mask functions: padding, trimming, matching, masks and list deletion.
#pragma once

#include <QBitArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

class QRandomGenerator64;

// Only the space character counts as a blank in these functions.

// The fill appended until the text is at least `width` long; never cut. An empty fill
// returns the text unchanged.
QString padRight(QString text, int width, const QString &fill);
// The fill put in front until the text is at least `width` long; never cut. An empty fill
// returns the text unchanged.
QString padLeft(QString text, int width, const QString &fill);
// The text without its leading blanks.
QString trimLeadingBlanks(QString text);
// The text without every trailing occurrence of `c`.
QString chopTrailing(QString text, QChar c);
// The separator appended until the text holds at least `count` occurrences of it
// (case-sensitive). An empty separator returns the text unchanged.
QString padSeparators(QString text, int count, const QString &separator);
// The text split at the separator, padded with `fill` to at least `count` parts.
QStringList splitPadded(const QString &text, QChar separator, int count, const QString &fill);
// The text without leading and trailing blanks, inner runs of blanks reduced to one.
QString squeezeBlanks(QString text);
// The first ten names joined by ", " for a notice, with " und N weitere" where `total` (the
// number of names in all) is larger.
QString firstTenNamed(const QStringList &names, qsizetype total);
// Every blank and every "_" replaced by ".".
QString blanksToDots(QString text);
// The text before the last "." of the whole text; the whole text when it holds none.
QString baseName(const QString &fileName);
// How matchText compares: the whole text or a part of it, with or without case.
enum MatchMode : int {
    MatchEqualIgnoringCase = 0,
    MatchEqual = 1,
    MatchContainsIgnoringCase = 2,
    MatchContains = 3
};

// Whether the text matches the pattern by the MatchMode; any other mode matches
// everything. The pattern "#0" matches only the empty text, in every mode.
bool matchText(int mode, const QString &pattern, const QString &text);

// A mask of the list's length with the missing values marked.
QBitArray maskMissing(const QList<double> &values);
// One bit per character; every character other than '0' sets its bit.
QBitArray bitsFromFlags(const QString &flags);
// "1" for each set bit, "0" for each clear one.
QString bitsToFlags(const QBitArray &bits);
// `position` gets the index of the first empty label (-1 when none); the mask over the
// codes marks those equal to that position (none when there is no empty label).
QBitArray maskCategory(const QStringList &labels, const QList<double> &codes, int &position);

// The entries, in order, whose index lies inside the mask and whose bit is clear.
QList<double> dropMarkedValues(const QBitArray &mask, const QList<double> &values);
// The values without the missing ones, in order.
QList<double> presentValues(const QList<double> &values);
QList<int> dropMarkedInts(const QBitArray &mask, const QList<int> &values);
QStringList dropMarkedTexts(const QBitArray &mask, const QStringList &texts);
// The columns without every row in which any column holds a missing value.
QList<QList<double>> dropMissingRows(const QList<QList<double>> &columns);

// The entries that occur again later in the list, in list order; with `distinct` each
// such text only once.
QStringList findDuplicates(const QStringList &texts, bool distinct);
// The index of the first entry containing the text (with `prefix`: beginning with it),
// case-sensitive; -1 when none.
int findInList(const QString &text, const QStringList &list, bool prefix);
// Appends the value unless the list holds it already.
void addUniqueInt(int value, QList<int> &list);
// The index of the last value, or of a random one of the equal values ending the list, drawn
// from `generator` (the process-wide one when null); -1 for an empty list.
int pickTopTie(const QList<double> &values, QRandomGenerator64 *generator = nullptr);

// Replace the whole destination by the source.
void copyStringList(QStringList &destination, const QStringList &source);
void copyStringListTo(const QStringList &source, QStringList &destination);
void copyListInto(const QList<QStringList> &source, QList<QStringList> &destination);
