// Text forms of numbers (C locale), dates, times, colours, rectangles and size pairs.
#include "numbertext.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "memoryshortage.h"
#include "missingvalues.h"
#include "textfunctions.h"

namespace {

// The value rounded to `decimals` decimals by whole-number arithmetic, into `buffer` with
// its sign and point (trailing zeros kept); the length, or -1 when the scaled value is too
// large or too near a rounding tie for the product's error (at most 2^-53 of it) to be sure.
int roundedDigits(double value, int decimals, char *buffer)
{
    // Each of these powers is exact as a double, so the product below is rounded only once. The
    // index must lie in 0..17, which fixedDigits checks before calling.
    static const double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9,
                                    1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};
    const double magnitude = std::fabs(value) * powers[decimals];
    // Below 1e12 the product's error is at most about 1.1e-4, well inside the 1e-3 margin kept
    // around a tie further down. The negated comparison also turns away a NaN.
    if (!(magnitude < 1e12))
        return -1;
    const double whole = std::floor(magnitude);
    const double fraction = magnitude - whole;
    // This close to one half the product's error could tip the rounding the wrong way, so the
    // caller has to decide from the exact value.
    if (std::fabs(fraction - 0.5) < 1e-3)
        return -1;
    // 1.237 with two decimals gives 123.7, hence whole 123 and fraction 0.7, so n becomes 124 and
    // the text "1.24".
    unsigned long long n = static_cast<unsigned long long>(whole) + (fraction > 0.5 ? 1 : 0);
    char digits[24];
    int count = 0;
    // The digits come out lowest first and are copied in reverse below; do-while gives zero its
    // one digit.
    do {
        digits[count++] = char('0' + n % 10);
        n /= 10;
    } while (n != 0);
    // Fills up to at least one digit before the point: 0.05 with two decimals has n = 5, is filled
    // to three digits and becomes "0.05".
    while (count <= decimals)
        digits[count++] = '0';
    int length = 0;
    // A negative value keeps its sign even when it rounds to zero, as the toolkit writes it.
    if (value < 0)
        buffer[length++] = '-';
    for (int i = count - 1; i >= decimals; --i)
        buffer[length++] = digits[i];
    if (decimals > 0) {
        buffer[length++] = '.';
        for (int i = decimals - 1; i >= 0; --i)
            buffer[length++] = digits[i];
    }
    return length;
}

// The digits of the value in fixed notation with `decimals` decimals, trailing zeros and a
// trailing point removed, into `buffer`; the length, or -1 where the toolkit must write
// it: values too large for the buffer, and values with an exact 5 after the last decimal,
// which the toolkit rounds away from zero.
int fixedDigits(double value, int decimals, char *buffer, int size)
{
    // Keeps the index into the powers in range and the text short: 15 digits before the point, 17
    // after, a sign and the point fit easily into NumberTextBuffer.
    if (decimals < 0 || decimals > 17 || !(std::fabs(value) < 1e15))
        return -1;
    int length = roundedDigits(value, decimals, buffer);
    if (length < 0) {
        // An exact tie at this many decimals must become whole when multiplied by 2^(decimals +
        // 1), so no tie slips past. 0.125 with two decimals gives 0.125 * 8 = 1 and goes to the
        // toolkit. Some values that are no tie pass the test as well, which only costs the slower
        // route; whole values need no rounding and are exempt.
        const double scaled = std::ldexp(value, decimals + 1);
        if (scaled == std::floor(scaled) && value != std::floor(value))
            return -1;
        // The toolkit writes a negative zero without its sign.
        const auto written = std::to_chars(buffer, buffer + size, value == 0 ? 0.0 : value,
                                           std::chars_format::fixed, decimals);
        if (written.ec != std::errc())
            return -1;
        length = int(written.ptr - buffer);
    }
    // Without decimals there is no point, and stripping zeros would turn "100" into "1". With
    // decimals the point stops the loop at the latest: "1.50" becomes "1.5", "2.00" becomes "2".
    if (decimals > 0) {
        while (buffer[length - 1] == '0')
            --length;
        if (buffer[length - 1] == '.')
            --length;
    }
    return length;
}

}   // namespace

namespace {

// The style, precision and least number of decimals a format gives (none: fixed point, ten).
struct NumberStyle {
    char style = 'f';
    int precision = 10;
    int fixed = -1;
};

// No format and a default NumberFormat differ: the first keeps the ten decimals of NumberStyle,
// the second has precision -1 and so ends up with six.
NumberStyle styleOf(const NumberFormat *format)
{
    NumberStyle s;
    if (format) {
        const bool first = format->selector == 'e';
        s.style = first ? format->style1 : format->style2;
        s.precision = first ? format->precision1 : format->precision2;
        s.fixed = first ? format->fixedDecimals1 : format->fixedDecimals2;
    }
    // QString::number's own default precision is 6.
    if (s.precision < 0)
        s.precision = 6;
    return s;
}

}   // namespace

// The text has no terminating zero; only the returned length bounds it. After -1 the buffer may
// hold a partial text and must not be used.
int formatNumberLatin1(double value, const NumberFormat *format, char *buffer)
{
    // Comes before the look at the style, so "NA" is written for every style and is never padded
    // with decimals.
    if (isMissing(value) || !std::isfinite(value)) {
        std::memcpy(buffer, "NA", 2);
        return 2;
    }
    const NumberStyle s = styleOf(format);
    if (s.style != 'f')
        return -1;
    int length = fixedDigits(value, s.precision, buffer, NumberTextBuffer);
    // Passes on the -1 of fixedDigits, and ends here when the format asks for no least number of
    // decimals.
    if (length < 0 || s.fixed <= 0)
        return length;
    const char *point = static_cast<const char *>(std::memchr(buffer, '.', size_t(length)));
    const int decimals = point ? int(buffer + length - point) - 1 : 0;
    if (decimals >= s.fixed)
        return length;
    // "7" with two fixed decimals needs 1 + 1 + 2 = 4 characters, "7.00"; "1.5" with three needs 3
    // + 3 - 1 = 5, "1.500".
    const int padded = length + (point ? 0 : 1) + s.fixed - decimals;
    // Padding that would run past the buffer is left to formatNumber, which pads in a QString of
    // any length.
    if (padded > NumberTextBuffer)
        return -1;
    if (!point)
        buffer[length++] = '.';
    std::memset(buffer + length, '0', size_t(padded - length));
    return padded;
}

QString formatNumber(double value, const NumberFormat *format)
{
    char buffer[NumberTextBuffer];
    const int length = formatNumberLatin1(value, format, buffer);
    if (length >= 0)
        return QString::fromLatin1(buffer, length);
    const NumberStyle s = styleOf(format);
    // The call above may have failed only because the padding was too long; the digits themselves
    // can then still be written the fast way. The -1 for other styles leads to the toolkit.
    const int digits = s.style == 'f' ? fixedDigits(value, s.precision, buffer, int(sizeof buffer)) : -1;
    QString text;
    if (digits >= 0) {
        text = QString::fromLatin1(buffer, digits);
    } else {
        text = QString::number(value, s.style, s.precision);
        // Other styles are returned as the toolkit writes them: zeros are not stripped, and the
        // fixed decimals have no effect.
        if (s.style != 'f')
            return text;
        // As in fixedDigits, zeros are removed only behind a point, so that "100" keeps its own.
        if (text.contains(QLatin1Char('.'))) {
            text = chopTrailing(text, QLatin1Char('0'));
            if (text.endsWith(QLatin1Char('.')))
                text.chop(1);
        }
    }
    // Adds the same zeros as formatNumberLatin1, so a number looks alike whichever way it was
    // written.
    if (s.fixed > 0) {
        qsizetype point = text.indexOf(QLatin1Char('.'));
        if (point < 0) {
            point = text.size();
            text.append(QLatin1Char('.'));
        }
        const qsizetype decimals = text.size() - point - 1;
        if (decimals < s.fixed)
            text.append(QString(s.fixed - decimals, QLatin1Char('0')));
    }
    return text;
}

void appendNumber(QString &text, double value, const NumberFormat *format)
{
    char buffer[NumberTextBuffer];
    const int length = formatNumberLatin1(value, format, buffer);
    if (length >= 0)
        text.append(QLatin1StringView(buffer, length));
    else
        text.append(formatNumber(value, format));
}

// The format is copied, so the caller's need not outlive the cache. hasFormat remembers a null
// pointer, because passing the default copy instead would give six decimals rather than ten.
NumberTextCache::NumberTextCache(const NumberFormat *format_, int limit_)
    : format(format_ ? *format_ : NumberFormat()), hasFormat(format_ != nullptr), limit(limit_)
{
}

QString NumberTextCache::text(double value)
{
    // The key is the bit pattern, not the value: a NaN, which does not equal itself, is found
    // again, and 0.0 and -0.0 get separate entries.
    quint64 key = 0;
    std::memcpy(&key, &value, sizeof key);
    const auto found = texts.find(key);
    if (found != texts.end())
        return found->second;
    const QString written = formatNumber(value, hasFormat ? &format : nullptr);
    // A full cache throws nothing out; values not in it are then written anew at each call, with
    // the same text.
    if (texts.size() < limit)
        texts.insert(key, written);
    return written;
}

namespace {

// Whether the text is a plain decimal number with decimals: an optional '-', digits, '.' and
// digits.
bool isPlainDecimal(const QString &text)
{
    const qsizetype start = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // Also refuses a text without a point (-1), one without digits before it ("-.5") and one
    // ending in it ("5."). A second point or an exponent fails in the loop below.
    if (point <= start || point == text.size() - 1)
        return false;
    for (qsizetype i = start; i < text.size(); ++i)
        if (i != point && !text.at(i).isDigit())
            return false;
    return true;
}

}   // namespace

// The result need not satisfy `fits`: when no rounding does, the shortest one tried comes back.
// `fits` is called once for the text itself and once for each rounding offered.
QString fitNumberText(const QString &text, const std::function<bool(const QString &)> &fits)
{
    if (fits(text) || !isPlainDecimal(text))
        return text;
    // Each rounding starts from the full value rather than from the previous text, so rounding
    // errors do not add up.
    const double value = text.toDouble();
    const int decimals = int(text.size() - text.indexOf(QLatin1Char('.')) - 1);
    QString shortest = text;
    NumberFormat fewer;   // fixed point without trailing zeros
    // "0.046" is offered as "0.05"; one decimal would give "0", so the loop ends and "0.05" is
    // returned even if it does not fit.
    for (int kept = decimals - 1; kept >= 0; --kept) {
        fewer.precision1 = kept;
        const QString rounded = formatNumber(value, &fewer);
        if (rounded.toDouble() == 0 && value != 0)
            break;
        shortest = rounded;
        if (fits(rounded))
            break;
    }
    return shortest;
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

namespace {

QString twoDigits(int value)
{
    return padLeft(QString::number(value), 2, QStringLiteral("0"));
}

// The non-empty parts of the text between separators.
QStringList nonEmptyParts(const QString &text, const QString &separator)
{
    // Neighbouring separators count as one: "1,,2" gives 1 and 2, so an empty part moves the later
    // numbers forward instead of reading as 0.
    return text.split(separator, Qt::SkipEmptyParts);
}

// QString::toInt, with 0 for a part that is no integer.
int intOrZero(const QString &text)
{
    return text.toInt(nullptr, 10);
}

}   // namespace

QString timeToText(const QTime &time, bool withSeconds)
{
    QString text = twoDigits(time.hour()) + QLatin1Char(':') + twoDigits(time.minute());
    if (withSeconds)
        text += QLatin1Char(':') + twoDigits(time.second());
    return text;
}

QString dateToText(const QDate &date)
{
    const int year = date.year();
    const QString yearText = year > 0 ? padLeft(QString::number(year), 4, QStringLiteral("0"))
                                      : QString::number(year);
    return twoDigits(date.day()) + QLatin1Char('.') + twoDigits(date.month()) + QLatin1Char('.')
           + yearText;
}

QDate parseDate(const QString &text, bool *ok)
{
    // Empty parts are kept so that "1..2024" still has three parts; its month then reads as 0 and
    // makes the date invalid.
    const QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() != 3) {
        if (ok)
            *ok = false;
        return QDate();
    }
    const int day = intOrZero(parts.at(0));
    const int month = intOrZero(parts.at(1));
    int year = intOrZero(parts.at(2));
    // "5.3.24" becomes 5 March 2024. A year of 0 is left alone and gives an invalid date, as QDate
    // has no year 0.
    if (year >= 1 && year <= 99)
        year += 2000;
    const QDate date(year, month, day);
    if (ok)
        *ok = date.isValid();
    return date;
}

QTime parseTime(const QString &text, bool *ok)
{
    const QStringList parts = text.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    if (parts.size() != 2 && parts.size() != 3) {
        if (ok)
            *ok = false;
        return QTime(0, 0, 0);
    }
    // Unreadable parts count as 0, so "ab:cd" is a valid midnight with `ok` set; only hours or
    // minutes out of range make the time invalid.
    QTime time(intOrZero(parts.at(0)), intOrZero(parts.at(1)), 0);
    // Adding allows seconds above 59: "10:59:75" becomes 11:00:15. An invalid time stays invalid
    // through addSecs, so `ok` still reports a bad hour or minute.
    if (parts.size() == 3)
        time = time.addSecs(intOrZero(parts.at(2)));
    if (ok)
        *ok = time.isValid();
    return time;
}

QString colorToRgba(const QColor &colour)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alpha());
}

QColor colorFromText(QString text)
{
    const qsizetype open = text.indexOf(QLatin1Char('('));
    QString inner;
    if (open >= 0) {
        const qsizetype nextOpen = text.indexOf(QLatin1Char('('), open + 1);
        // The channels end at the next opening or closing parenthesis, whichever comes first;
        // without either, the rest of the text is taken.
        inner = text.mid(open + 1, nextOpen < 0 ? -1 : nextOpen - open - 1);
        const qsizetype close = inner.indexOf(QLatin1Char(')'));
        if (close >= 0)
            inner.truncate(close);
    }
    const QStringList parts = inner.split(QLatin1Char(','), Qt::KeepEmptyParts);
    // The preset makes a colour without alpha opaque: "rgb(10,20,30)" gives 10, 20, 30 and 255.
    // Parts after the fourth are ignored.
    int channels[4] = {255, 255, 255, 255};
    for (qsizetype i = 0; i < 4 && i < parts.size(); ++i)
        channels[i] = intOrZero(parts.at(i));
    for (int c : channels)
        if (c < 0 || c > 255)
            return QColor();
    return QColor(channels[0], channels[1], channels[2], channels[3]);
}

QString labelStyle(const QString &colourText)
{
    const QColor colour = colorFromText(colourText);
    QString background = QStringLiteral("white");
    QString foreground = QStringLiteral("black");
    if (colour.isValid()) {
        background = colourText;
        // Blue counts half because it looks darker than red or green. 200,90,20 gives 200 + 90 +
        // 10 = 300 and black text; 200,90,18 gives 299 and white text.
        if (colour.red() + colour.green() + colour.blue() / 2 <= 299)
            foreground = QStringLiteral("white");
    }
    return QStringLiteral("QLabel { background-color: ") + background + QStringLiteral("; color: ")
           + foreground + QStringLiteral("; }");
}

QString rectToText(const QRect &rect, const QString &separator)
{
    // A list of given elements through a checked call (Qt 6.4 writes into the block of
    // QList{…} without looking whether it came).
    return joinInts(listOrThrow({rect.x(), rect.y(), rect.width(), rect.height()}), separator);
}

QRect rectFromText(const QString &text, const QString &separator)
{
    // The right and bottom edges start at 19. Left and top have to be set before width and height,
    // since moving an edge changes the size: "0" alone gives width 20, while "0,0,50,20" ends with
    // 50x20.
    QRect rect(10, 10, 10, 10);
    const QStringList parts = nonEmptyParts(text, separator);
    if (parts.size() > 0)
        rect.setLeft(intOrZero(parts.at(0)));
    if (parts.size() > 1)
        rect.setTop(intOrZero(parts.at(1)));
    if (parts.size() > 2)
        rect.setWidth(intOrZero(parts.at(2)));
    if (parts.size() > 3)
        rect.setHeight(intOrZero(parts.at(3)));
    return rect;
}

QString dimToText(const IntPair &pair, const QString &separator)
{
    return joinInts(listOrThrow({pair.first, pair.second}), separator);
}

QString sizeToText(const IntPair &pair, const QString &separator)
{
    return dimToText(pair, separator);
}

IntPair dimFromText(const QString &text, const QString &separator)
{
    // An empty text has no parts and gives 0,0, which the caller cannot tell from a written "0,0";
    // parts after the second are ignored.
    const QStringList parts = nonEmptyParts(text, separator);
    IntPair pair(0, 0);
    if (parts.size() > 0)
        pair.first = intOrZero(parts.at(0));
    if (parts.size() > 1)
        pair.second = intOrZero(parts.at(1));
    return pair;
}

IntPair sizeFromText(const QString &text, const QString &separator)
{
    return dimFromText(text, separator);
}
