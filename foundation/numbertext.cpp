// Number texts in the C locale.
#include "numbertext.h"

#include <cmath>

#include "missingvalues.h"

QString formatNumber(double value, const NumberFormat *format)
{
    if (isMissing(value) || !std::isfinite(value))
        return QStringLiteral("NA");
    char style = 'f';
    int precision = 10;
    int fixed = -1;
    if (format) {
        const bool first = format->selector == 'e';
        style = first ? format->style1 : format->style2;
        precision = first ? format->precision1 : format->precision2;
        fixed = first ? format->fixedDecimals1 : format->fixedDecimals2;
    }
    // QString::number's own default precision is 6.
    QString text = QString::number(value, style, precision < 0 ? 6 : precision);
    if (style != 'f')
        return text;
    qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        qsizetype end = text.size();
        while (end > point + 1 && text.at(end - 1) == QLatin1Char('0'))
            --end;
        if (end == point + 1)
            end = point;
        text.truncate(end);
    }
    if (fixed > 0) {
        point = text.indexOf(QLatin1Char('.'));
        if (point < 0) {
            point = text.size();
            text.append(QLatin1Char('.'));
        }
        const qsizetype decimals = text.size() - point - 1;
        if (decimals < fixed)
            text.append(QString(fixed - decimals, QLatin1Char('0')));
    }
    return text;
}

QString joinNumbers(const QList<double> &values, const QString &separator,
                    const NumberFormat *format)
{
    QStringList parts;
    parts.reserve(values.size());
    for (double v : values)
        parts << formatNumber(v, format);
    return parts.join(separator);
}

QString joinInts(const QList<int> &values, const QString &separator)
{
    QStringList parts;
    parts.reserve(values.size());
    for (int v : values)
        parts << QString::number(v);
    return parts.join(separator);
}
