// Shared internals of the cover conversions: indexed class tables and the number reader.
#pragma once

#include <QString>
#include <QStringView>

namespace coverDetail {

// Transformation methods for which a coded scale keeps each class's result ready.
inline constexpr int TabledMethods = 9;

// One coded scale, indexed for look-ups that neither allocate nor fold case through Qt.
struct CodedScale {
    static constexpr int MaxClasses = 12;
    static constexpr int MaxCodeLength = 3;
    int count = 0;
    quint64 keys[MaxClasses] = {};   // the code's UTF-16 units (16 bits each) and length
    // Class + 1 of each one- or two-character ASCII code, indexed by pairIndex; 0 none.
    qint8 byPair[128 * 128] = {};
    const double *means = nullptr;
    const double *bounds = nullptr;
    const QString *codes = nullptr;
    // The value of each class after transformation method m (0 to 8) of its mean.
    double byMethod[TabledMethods][MaxClasses] = {};
};

// The scale of a coded kind; nullptr for every other kind value.
const CodedScale *codedScale(int kind);

// The code of the class holding the percentage (empty when none does).
QString codeOfPercent(const CodedScale &scale, double percent);

// Transformation method applied to a value (see CoverTransform::method).
double transformValue(int method, double value);

// The full conversion behind readNumber for texts that are not plain decimals.
bool readNumberSlow(QStringView text, double &value);

// A non-empty code read as kind: the class mean (or, with ordinal, the class number), for
// non-coded kinds the number (or its square root); "NA" is 0.01 when allowed. An invalid
// code gives 0 and clears ok, a valid one sets it.
double codeValue(QStringView code, int kind, bool naAllowed, bool ordinal, bool &ok);

// True when the text is exactly "NA" (the missing text; "na" is not it).
inline bool isNaText(QStringView text)
{
    return text.size() == 2 && text[0] == QLatin1Char('N') && text[1] == QLatin1Char('A');
}

// An ASCII capital folded to lower case; every other character as it is. Characters
// outside ASCII so never match a lower-case ASCII code, just as after Unicode lower-casing.
inline char16_t foldCapital(char16_t c)
{
    return char16_t(c + (char16_t(c - u'A') < 26 ? 32 : 0));
}

// The slot of a one- or two-character ASCII text (folded) in CodedScale::byPair, or -1
// for other texts (also for a second character NUL, which would clash with one character).
inline int pairIndex(QStringView text)
{
    const qsizetype n = text.size();
    if (n != 1 && n != 2)
        return -1;
    const char16_t c0 = foldCapital(text[0].unicode());
    const char16_t c1 = n == 2 ? foldCapital(text[1].unicode()) : char16_t(0);
    if (c0 >= 128 || c1 >= 128 || (n == 2 && c1 == 0))
        return -1;
    return int(c0) | (int(c1) << 7);
}

// Packs up to MaxCodeLength folded UTF-16 units and the length above them; longer or
// empty texts give 0, which no code packs to.
inline quint64 packCode(QStringView text)
{
    const qsizetype n = text.size();
    if (n == 0 || n > CodedScale::MaxCodeLength)
        return 0;
    quint64 key = quint64(n) << 48;
    for (qsizetype i = 0; i < n; ++i)
        key |= quint64(foldCapital(text[i].unicode())) << (16 * i);
    return key;
}

// The 0-based class of the code, compared as if lower-cased; -1 when it is none. The
// usual one- and two-character codes are found by one table read, without branching on
// which code it is (codes come in random order).
inline int classOfCode(const CodedScale &scale, QStringView code)
{
    const int slot = pairIndex(code);
    if (slot >= 0)
        return scale.byPair[slot] - 1;
    const quint64 key = packCode(code);
    if (key == 0)
        return -1;
    for (int i = 0; i < scale.count; ++i)
        if (scale.keys[i] == key)
            return i;
    return -1;
}

// The text without leading and trailing blanks (U+0020 only; tabs stay), as a view: the
// read path copies nothing.
inline QStringView trimBlanks(QStringView text)
{
    const QChar *p = text.data();
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && p[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && p[end - 1] == QLatin1Char(' '))
        --end;
    return QStringView(p + begin, end - begin);
}

// True when the text (without surrounding blanks) is a number equal to 0 in C-locale
// notation: [sign] zeros with at most one point, at least one zero, [e [sign] digits].
inline bool isZeroNumber(QStringView text)
{
    const QChar *p = text.data();
    const qsizetype n = text.size();
    qsizetype i = 0;
    if (i < n && (p[i] == QLatin1Char('-') || p[i] == QLatin1Char('+')))
        ++i;
    qsizetype zeros = 0;
    bool point = false;
    for (; i < n; ++i) {
        if (p[i] == QLatin1Char('0'))
            ++zeros;
        else if (p[i] == QLatin1Char('.') && !point)
            point = true;
        else
            break;
    }
    if (zeros == 0)
        return false;
    if (i < n && (p[i] == QLatin1Char('e') || p[i] == QLatin1Char('E'))) {
        if (++i < n && (p[i] == QLatin1Char('-') || p[i] == QLatin1Char('+')))
            ++i;
        const qsizetype digits = i;
        while (i < n && char16_t(p[i].unicode() - u'0') <= 9)
            ++i;
        if (i == digits)
            return false;
    }
    return i == n;
}

// Reads plain decimals ([sign] digits [. digits] [e [sign] digits]) whose digits fit in
// 53 bits and whose scale is an exact power of ten (at most 22): one correctly rounded
// multiplication or division then gives the same double as the full conversion. False
// for every other text.
inline bool readPlainDecimal(QStringView text, double &value)
{
    static constexpr double ExactPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr quint64 ExactMantissaLimit = quint64(1) << 53;
    const QChar *p = text.data();
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (p[i] == QLatin1Char('-') || p[i] == QLatin1Char('+'))) {
        negative = p[i] == QLatin1Char('-');
        ++i;
    }
    // The integer digits, then the fraction's: at most 19 digits cannot overflow, and a
    // mantissa only grows, so one check at the end finds one past 53 bits.
    constexpr qsizetype MostDigits = 19;
    quint64 mantissa = 0;
    const qsizetype integerFrom = i;
    for (; i < n && char16_t(p[i].unicode() - u'0') <= 9; ++i)
        mantissa = mantissa * 10 + (p[i].unicode() - u'0');
    qsizetype digits = i - integerFrom;
    if (digits == 0)
        return false;   // empty, a bare sign, or a point without digits before it
    int decimals = 0;
    if (i < n && p[i] == QLatin1Char('.')) {
        const qsizetype fractionFrom = ++i;
        for (; i < n && char16_t(p[i].unicode() - u'0') <= 9; ++i)
            mantissa = mantissa * 10 + (p[i].unicode() - u'0');
        decimals = int(i - fractionFrom);
        if (decimals == 0)
            return false;   // a point without digits after it
        digits += decimals;
    }
    if (digits > MostDigits || mantissa > ExactMantissaLimit)
        return false;
    int exponent = 0;
    if (i < n) {
        if ((p[i] != QLatin1Char('e') && p[i] != QLatin1Char('E')) || ++i == n)
            return false;
        bool negativeExponent = false;
        if (p[i] == QLatin1Char('-') || p[i] == QLatin1Char('+')) {
            negativeExponent = p[i] == QLatin1Char('-');
            if (++i == n)
                return false;
        }
        for (; i < n; ++i) {
            const char16_t c = p[i].unicode();
            if (char16_t(c - u'0') > 9 || exponent > 1000)
                return false;
            exponent = exponent * 10 + (c - u'0');
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    const int scale = exponent - decimals;
    if (scale < -22 || scale > 22)
        return false;
    double v = double(mantissa);
    if (scale > 0)
        v *= ExactPowers[scale];
    else if (scale < 0)
        v /= ExactPowers[-scale];
    value = negative ? -v : v;
    return true;
}

// Reads the whole text as a C-locale double by the toolkit's rules; false when it does
// not read or reads to an infinity or NaN.
inline bool readNumber(QStringView text, double &value)
{
    return readPlainDecimal(text, value) || readNumberSlow(text, value);
}

}   // namespace coverDetail
