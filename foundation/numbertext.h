// Text forms of numbers, dates, times, colours, rectangles and size pairs.
#pragma once

#include <functional>

#include <QColor>
#include <QDate>
#include <QList>
#include <QPair>
#include <QRect>
#include <QString>
#include <QTime>

#include "hashtables.h"

// How numbers are written: two sets of style, precision and least number of
// decimals; selector 'e' picks set 1, anything else set 2.
struct NumberFormat {
    int precision1 = -1;
    int precision2 = -1;
    int fixedDecimals1 = -1;
    int fixedDecimals2 = -1;
    char selector = 'e';
    char style1 = 'f';
    char style2 = 'g';
};

// The number in the C locale; "NA" for missing, NaN and infinite values. Without a
// format: fixed point with at most ten decimals and no trailing zeros.
QString formatNumber(double value, const NumberFormat *format = nullptr);
// The size of the buffer formatNumberLatin1 writes into.
inline constexpr int NumberTextBuffer = 64;
// Writes formatNumber's text of the value as Latin-1 bytes into `buffer` (NumberTextBuffer
// chars) without making a string, and gives its length; -1 where only formatNumber can
// write it (other styles than fixed point, very large values, exact ties).
int formatNumberLatin1(double value, const NumberFormat *format, char *buffer);
// Appends formatNumber's text of the value to `text`, without a string of its own where
// formatNumberLatin1 can write it.
void appendNumber(QString &text, double value, const NumberFormat *format = nullptr);
// The texts of many numbers written with one format: a value met again gets the same
// shared text instead of being written anew. Keeps at most `limit` texts.
class NumberTextCache {
public:
    explicit NumberTextCache(const NumberFormat *format = nullptr, int limit = 1 << 16);
    // formatNumber of the value.
    QString text(double value);

private:
    NumberFormat format;
    bool hasFormat = false;
    int limit;
    HashMap<quint64, QString> texts;
};

// What a cell too narrow for a number shows: a plain decimal text ("-12.345") rounded to as
// few decimals as `fits` needs, without trailing zeros; a value above or below 0 never shows
// as 0, so the shortest rounding that keeps it is the last offered. Any other text, and one
// that fits, comes back unchanged.
QString fitNumberText(const QString &text, const std::function<bool(const QString &)> &fits);

// The numbers formatted alike and joined by the separator.
QString joinNumbers(const QList<double> &values, const QString &separator,
                    const NumberFormat *format = nullptr);
// The integers in decimal joined by the separator.
QString joinInts(const QList<int> &values, const QString &separator);

// A pair of integers: width and height, or x and y.
using IntPair = QPair<int, int>;

// "hh:mm", or "hh:mm:ss" with the seconds; each part at least two digits.
QString timeToText(const QTime &time, bool withSeconds);
// "dd.MM.yyyy"; a year of 0 or below without leading zeros (an invalid date: "00.00.0").
QString dateToText(const QDate &date);
// A date from day.month.year; a year from 1 to 99 means 2000 plus it. `ok` tells
// whether the date is valid.
QDate parseDate(const QString &text, bool *ok = nullptr);
// A time from h:m or h:m:s; the seconds are added and wrap around midnight. Without
// two or three parts: midnight with `ok` cleared; otherwise `ok` tells validity.
QTime parseTime(const QString &text, bool *ok = nullptr);
// "rgba(r,g,b,a)" with decimal channels.
QString colorToRgba(const QColor &colour);
// The colour of a text like rgb(r,g,b) or rgba(r,g,b,a); missing channels are 255,
// unreadable ones 0; invalid when a channel lies outside 0..255.
QColor colorFromText(QString text);
// Style sheet of a label showing the colour text: white text on dark colours, and a
// white label with black text for an unreadable colour.
QString labelStyle(const QString &colourText);
// x, y, width and height joined by the separator.
QString rectToText(const QRect &rect, const QString &separator);
// Reads left, top, width and height from the non-empty parts, starting from the
// rectangle 10,10 of size 10x10; left and top keep the right and bottom edges.
QRect rectFromText(const QString &text, const QString &separator);
// The two integers joined by the separator (dimToText and sizeToText are the same).
QString dimToText(const IntPair &pair, const QString &separator);
QString sizeToText(const IntPair &pair, const QString &separator);
// The first two non-empty parts as integers; what is not given stays 0
// (dimFromText and sizeFromText are the same).
IntPair dimFromText(const QString &text, const QString &separator);
IntPair sizeFromText(const QString &text, const QString &separator);
