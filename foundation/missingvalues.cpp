// Reading numbers out of texts; numbers always use the point as decimal separator.
#include "missingvalues.h"

namespace {

// Takes only the ASCII digits; QChar::isDigit would also accept the digits of other scripts.
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The leading run of characters of `allowed` after the leading blanks.
QString numberPrefix(const QString &text, QLatin1String allowed)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char(' '))
        ++start;
    qsizetype end = start;
    // Only membership in `allowed` is checked, not order: a sign in the middle stays in the run
    // and leaves it to the conversion to refuse the whole.
    while (end < text.size() && allowed.contains(text.at(end)))
        ++end;
    return text.mid(start, end - start);
}

}   // namespace

int leadingInt(QString text)
{
    bool ok = false;
    // "  42 km" gives 42; "12-3" is one run that toInt refuses, so it is missing, as is a number
    // too large for an int.
    const int value = numberPrefix(text, QLatin1String("+-0123456789")).toInt(&ok, 10);
    return ok ? value : MissingInt;
}

double leadingDouble(QString text)
{
    bool ok = false;
    // An exponent is not read, since 'e' ends the run: "1e5" gives 1.
    const double value = numberPrefix(text, QLatin1String("+-.0123456789")).toDouble(&ok);
    return ok ? value : MissingValue;
}

int findFirstDigit(QString text, bool firstDigit)
{
    if (text.isEmpty())
        return -1;
    if (firstDigit) {
        for (qsizetype i = 0; i < text.size(); ++i)
            if (isAsciiDigit(text.at(i)))
                return int(i);
        return -1;
    }
    qsizetype n = 0;
    while (n < text.size() && isAsciiDigit(text.at(n)))
        ++n;
    // "12ab" gives 2, the position of the first non-digit; "ab" and "12" both give -1.
    if (n == 0 || n == text.size())
        return -1;
    return int(n);
}

QList<double> doublesFromTexts(const QStringList &texts)
{
    QList<double> values;
    values.reserve(texts.size());
    for (const QString &t : texts) {
        bool ok = false;
        // Unlike leadingDouble, trailing text spoils the number: "3 km" is missing here.
        const double v = t.toDouble(&ok);
        values.append(ok ? v : MissingValue);
    }
    return values;
}

QList<double> doublesFromText(const QString &text, const QString &separator)
{
    // An empty text still splits into one empty part, so the result is one missing value, not an
    // empty list.
    return doublesFromTexts(text.split(separator, Qt::KeepEmptyParts));
}

QList<int> intsFromText(const QString &text, const QString &separator)
{
    QList<int> values;
    const QStringList parts = text.split(separator, Qt::KeepEmptyParts);
    for (const QString &p : parts) {
        bool ok = false;
        const int v = p.toInt(&ok, 10);
        // Dropping a part moves the later ones forward: "1;x;3" gives 1 and 3, so positions do not
        // match those in the text.
        if (ok)
            values.append(v);
    }
    return values;
}
