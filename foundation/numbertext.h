// Text forms of numbers, dates, times, colours, rectangles and size pairs.
#pragma once

#include <QColor>
#include <QDate>
#include <QList>
#include <QPair>
#include <QRect>
#include <QString>
#include <QTime>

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
// The numbers formatted alike and joined by the separator.
QString joinNumbers(const QList<double> &values, const QString &separator,
                    const NumberFormat *format = nullptr);
// The integers in decimal joined by the separator.
QString joinInts(const QList<int> &values, const QString &separator);
