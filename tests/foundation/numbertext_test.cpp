// Text forms of numbers, dates, times, colours, rectangles and size pairs.
#include <clocale>
#include <cmath>
#include <limits>
#include <random>

#include <QLocale>

#include <gtest/gtest.h>

#include "missingvalues.h"
#include "numbertext.h"

namespace {

// The toolkit's fixed-point text of the value without trailing zeros and point.
QString toolkitTrimmed(double v, int decimals)
{
    QString text = QString::number(v, 'f', decimals);
    // Zeros may go only behind a point. Without this check 100 written with 0 decimals would
    // shrink to 1.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        // Once the zeros are gone a whole number still ends in its point: 3.00 becomes 3. and then
        // 3.
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

}   // namespace

TEST(NumberText, FormatNumber)
{
    EXPECT_EQ(formatNumber(2.5), QStringLiteral("2.5"));
    EXPECT_EQ(formatNumber(3), QStringLiteral("3"));
    EXPECT_EQ(formatNumber(100), QStringLiteral("100"));
    // Without a format up to ten decimals are written, and trailing zeros are dropped, as 2.5 and
    // 3 show.
    EXPECT_EQ(formatNumber(1.0 / 3), QStringLiteral("0.3333333333"));
    // isMissing is false for NaN, so formatNumber has to catch it, and both infinities, beyond the
    // sentinel check.
    for (double v : {MissingValue, std::nan(""), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()})
        EXPECT_EQ(formatNumber(v), QStringLiteral("NA"));
    NumberFormat four;
    // precision1 rounds and fixedDecimals1 sets the least number of decimals kept. With both at 4,
    // 2.5 is padded to 2.5000. NA is never padded.
    four.precision1 = 4;
    four.fixedDecimals1 = 4;
    EXPECT_EQ(formatNumber(2.5, &four), QStringLiteral("2.5000"));
    EXPECT_EQ(formatNumber(3, &four), QStringLiteral("3.0000"));
    EXPECT_EQ(formatNumber(std::nan(""), &four), QStringLiteral("NA"));
    NumberFormat g;
    // This selector makes formatNumber take the fields ending in 2. style2 is not set here, and
    // the expected text shows that it then stands at 'g'.
    g.selector = 'x';
    g.precision2 = 3;
    EXPECT_EQ(formatNumber(2.5, &g), QString::number(2.5, 'g', 3));
}

// The fixed-point texts are written without the toolkit where that is safe; they must be the
// toolkit's texts, trimmed, for every value.
TEST(NumberText, FixedTextsEqualTheToolkitsTrimmedTexts)
{
    const auto toolkit = toolkitTrimmed;
    // Exact halves after the last decimal (the toolkit rounds them away from zero), the
    // signed zero, tiny and large values, counts and shares.
    const double special[] = {0.0, -0.0, 2.5, -2.5, 0.5, 0.125, 0.375, 1.0 / 2048, 1 + 1.0 / 2048, -1.0 / 2048,
                              1e-11, -1e-11, 5e-11, 123456789.123456789, 999999999999999.9, 1e15, 1e300,
                              2.0 / 3, 1.0 / 3, 0.1, 17, -4};
    // 1.0 / 2048 is exactly 0.00048828125, eleven decimals, so at 10 decimals it is a true tie and
    // must give 0.0004882813. 0.125 is the same kind of tie at 2 decimals. 17 decimals reach past
    // the digits a double holds exactly for most fractions.
    for (int decimals : {0, 2, 6, 10, 17}) {
        NumberFormat format;
        format.precision1 = decimals;
        for (double v : special)
            EXPECT_EQ(formatNumber(v, &format), toolkit(v, decimals)) << v << " " << decimals;
    }
    // A fixed seed repeats the same sequence, so a value that fails once can be met again.
    std::mt19937_64 random(20);
    std::uniform_real_distribution<double> spread(-1, 1);
    for (int decimals : {0, 4, 5, 10}) {
        NumberFormat format;
        format.precision1 = decimals;
        for (int i = 0; i < 100000; ++i) {
            // The exponent runs from -14 to 13. The cast to int has to come before the
            // subtraction, since random() is unsigned and would wrap around below zero.
            double v = spread(random) * std::pow(10.0, double(int(random() % 28) - 14));
            // The divisor runs from 1 to 997 and so is never zero.
            if (i % 3 == 0)
                v = double(random() % 1000) / double(1 + random() % 997);   // shares of small counts
            // This builds on the v from above, so at every fifteenth step it shifts a share
            // instead of a spread value. With 4 decimals the shift is 0.00005, half a unit of the
            // last decimal.
            if (i % 5 == 0)
                v = std::round(v * 1e6) / 1e6 + 0.5 * std::pow(10.0, -decimals);   // near a tie
            // ASSERT ends the test at the first difference; EXPECT could print a message for each
            // of the 100000 values.
            ASSERT_EQ(formatNumber(v, &format), toolkit(v, decimals)) << v << " " << decimals;
        }
    }
}

// Padded fixed-point texts (a least number of decimals) written into a byte buffer are the
// toolkit's texts, trimmed and padded; other styles are left to formatNumber.
TEST(NumberText, BufferTextsEqualTheToolkitsPaddedTexts)
{
    // The reference text: trimmed first, then filled up to the least number of decimals. It only
    // adds zeros and never cuts, so 0.125 with least 2 stays 0.125.
    auto toolkit = [](double v, int decimals, int least) {
        QString text = toolkitTrimmed(v, decimals);
        if (least > 0) {
            // A whole number lost its point in trimming. It must get one back before the loop,
            // because indexOf would otherwise give -1 and the count below would take all
            // characters for decimals. With least 2, 3 becomes 3. and then 3.00.
            if (!text.contains(QLatin1Char('.')))
                text.append(QLatin1Char('.'));
            // Size less the point's index less one is the number of decimals: 3 - 1 - 1 = 1 for
            // 2.5.
            while (text.size() - text.indexOf(QLatin1Char('.')) - 1 < least)
                text.append(QLatin1Char('0'));
        }
        return text;
    };
    std::mt19937_64 random(33);
    std::uniform_real_distribution<double> spread(-1, 1);
    char buffer[NumberTextBuffer];
    // The least number may exceed the precision: with {0, 3} the value 7.4 is rounded to 7 and
    // then padded to 7.000. {3, 70} asks for a very long padding, for which formatNumber must
    // still give the full text.
    const struct {
        int precision;
        int least;
    } formats[] = {{-1, -1}, {2, 2}, {4, 4}, {10, 2}, {0, 3}, {6, 12}, {3, 70}};
    for (const auto &f : formats) {
        NumberFormat format;
        format.precision1 = f.precision;
        format.fixedDecimals1 = f.least;
        // A negative precision stands for 6 decimals, not for the ten used when no format is
        // given.
        const int decimals = f.precision < 0 ? 6 : f.precision;
        for (int i = 0; i < 20000; ++i) {
            double v = spread(random) * std::pow(10.0, double(int(random() % 24) - 10));
            if (i % 4 == 0)
                v = double(random() % 5000);   // counts
            // This comes last so that it replaces a count too. The sign of the zero must come out
            // as the toolkit writes it.
            if (i % 7 == 0)
                v = -0.0;
            const QString expected = toolkit(v, decimals, f.least);
            ASSERT_EQ(formatNumber(v, &format), expected) << v << " " << f.precision << " " << f.least;
            // A negative length means that the buffer was not used for this value, and the caller
            // has to turn to formatNumber. That is allowed for any value here; only a text that is
            // delivered must be right.
            const int length = formatNumberLatin1(v, &format, buffer);
            if (length >= 0) {
                // The text is taken by its returned length, so nothing here relies on a closing
                // zero byte in the buffer.
                ASSERT_EQ(QString::fromLatin1(buffer, length), expected) << v << " " << f.precision << " " << f.least;
            }
        }
    }
    // Missing values read NA; other styles and very large values are formatNumber's alone.
    EXPECT_EQ(formatNumberLatin1(MissingValue, nullptr, buffer), 2);
    EXPECT_EQ(QLatin1String(buffer, 2), QLatin1String("NA"));
    NumberFormat g;
    g.selector = 'x';
    g.precision2 = 3;
    EXPECT_EQ(formatNumberLatin1(2.5, &g, buffer), -1);
    EXPECT_EQ(formatNumberLatin1(1e300, nullptr, buffer), -1);
    // 1e20 is above the range of a 64-bit integer, about 1.8e19, and must still be written with
    // all its digits and no exponent.
    EXPECT_EQ(formatNumber(1e20), QStringLiteral("100000000000000000000"));
    // Appending gives formatNumber's text on both roads, after what the line holds.
    const struct {
        double value;
        const NumberFormat *format;
    } appended[] = {{2.5, &g}, {1e300, nullptr}, {MissingValue, nullptr}, {1.0 / 3, nullptr}};
    // The first two entries are refused by formatNumberLatin1, as checked above, so appendNumber
    // has to fall back to formatNumber for them. The x and tab at the start show that the line is
    // extended and not replaced.
    for (const auto &a : appended) {
        QString line = QStringLiteral("x\t");
        appendNumber(line, a.value, a.format);
        EXPECT_EQ(line, QStringLiteral("x\t") + formatNumber(a.value, a.format)) << a.value;
    }
}

TEST(NumberText, CacheGivesTheSameTextsAndKeepsToItsLimit)
{
    NumberFormat four;
    four.precision1 = 4;
    four.fixedDecimals1 = 4;
    // Three different values pass through a cache limited to two, and each comes twice. Whatever
    // the cache holds at that moment, the text must equal a freshly formatted one.
    NumberTextCache cache(&four, 2);
    for (double v : {0.5, 1.0 / 3, 0.5, 7.0, 1.0 / 3, 7.0})
        EXPECT_EQ(cache.text(v), formatNumber(v, &four)) << v;
    // Without arguments the cache follows formatNumber without a format: ten decimals, the last
    // one rounded up to 7.
    NumberTextCache plain;
    EXPECT_EQ(plain.text(2.0 / 3), QStringLiteral("0.6666666667"));
    EXPECT_EQ(plain.text(MissingValue), QStringLiteral("NA"));
}

TEST(NumberText, NumbersKeepThePointWhateverTheUserLocale)
{
    // A user with a comma as decimal separator must still get files and texts with a point.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // With nullptr setlocale only asks. Its result points to storage that the next call may
    // overwrite, hence the copy into a string before the locale is changed.
    const std::string previousNumeric = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");   // where installed; otherwise stays "C"
    NumberFormat four;
    four.precision1 = 4;
    four.fixedDecimals1 = 4;
    // All results are collected before anything is checked. A failing ASSERT leaves the test at
    // once and would otherwise leave the German locale set for the tests that follow.
    const QString formatted = formatNumber(1234.5);
    const QString fixed = formatNumber(2.5, &four);
    const QString joined = joinNumbers({0.5, 1}, QStringLiteral(";"));
    const double read = leadingDouble(QStringLiteral("12.5 m"));
    const QList<double> parts = doublesFromText(QStringLiteral("1.5;2,5"), QStringLiteral(";"));
    std::setlocale(LC_NUMERIC, previousNumeric.c_str());
    QLocale::setDefault(previous);

    EXPECT_EQ(formatted, QStringLiteral("1234.5"));
    EXPECT_EQ(fixed, QStringLiteral("2.5000"));
    EXPECT_EQ(joined, QStringLiteral("0.5;1"));
    EXPECT_DOUBLE_EQ(read, 12.5);
    ASSERT_EQ(parts.size(), 2);
    EXPECT_DOUBLE_EQ(parts[0], 1.5);
    // A list part must be a number as a whole, so 2,5 is missing here, while leadingDouble would
    // read 2 from it.
    EXPECT_TRUE(isMissing(parts[1]));
}

TEST(NumberText, FormatNumberFixedAndJoined)
{
    NumberFormat f2;
    f2.selector = 'x';
    f2.style2 = 'f';
    f2.precision2 = 2;
    f2.fixedDecimals2 = -1;
    // Rounding comes before trimming: 2.499 becomes 2.50 and then 2.5, and 9.996 becomes 10.00 and
    // then 10. The -1 above asks for no padding.
    EXPECT_EQ(formatNumber(2.499, &f2), QStringLiteral("2.5"));
    EXPECT_EQ(formatNumber(9.996, &f2), QStringLiteral("10"));
    EXPECT_EQ(formatNumber(1234567.0, &f2), QStringLiteral("1234567"));
    // Two decimals are rounded and at least one is kept: 7.00 is trimmed to 7 and padded to 7.0.
    f2.fixedDecimals2 = 1;
    EXPECT_EQ(formatNumber(7, &f2), QStringLiteral("7.0"));
    EXPECT_EQ(formatNumber(7.25, &f2), QStringLiteral("7.25"));   // never cut below precision
    NumberFormat e;
    e.style1 = 'e';
    e.precision1 = 2;
    e.fixedDecimals1 = 5;   // only style 'f' pads
    // In style 'e' the text is the toolkit's own, neither trimmed nor padded, so 1.50e+03 keeps
    // its zero.
    EXPECT_EQ(formatNumber(1500, &e), QString::number(1500.0, 'e', 2));
    // A missing value is written as NA and keeps its place, so the positions in the list still
    // match.
    EXPECT_EQ(joinNumbers({1, MissingValue, 0.5}, QStringLiteral(";")), QStringLiteral("1;NA;0.5"));
    EXPECT_EQ(joinNumbers({}, QStringLiteral(";")), QString());
    EXPECT_EQ(joinInts({3, -1}, QStringLiteral("\t")), QStringLiteral("3\t-1"));
}

TEST(NumberText, TimesAndDates)
{
    EXPECT_EQ(timeToText(QTime(8, 5, 9), false), QStringLiteral("08:05"));
    EXPECT_EQ(timeToText(QTime(8, 5, 9), true), QStringLiteral("08:05:09"));
    EXPECT_EQ(dateToText(QDate(2024, 7, 1)), QStringLiteral("01.07.2024"));
    // Years are padded to four digits, but a negative year is written as it is. An invalid date
    // gives zeros for day, month and year and no empty text.
    EXPECT_EQ(dateToText(QDate(100, 7, 1)), QStringLiteral("01.07.0100"));
    EXPECT_EQ(dateToText(QDate(-44, 3, 15)), QStringLiteral("15.03.-44"));
    EXPECT_EQ(dateToText(QDate()), QStringLiteral("00.00.0"));

    struct DateCase {
        const char *text;
        QDate expected;
    };
    // Two-digit years belong to the 2000s, so 24 is 2024, while 100 stays the year 100 and 0 is
    // refused rather than read as 2000. Exactly three parts are needed and the day must exist:
    // 29.2. passes for 2024, a leap year, and fails for 2023.
    const DateCase dates[] = {
        {"1.7.24", QDate(2024, 7, 1)},
        {"01.07.2024", QDate(2024, 7, 1)},
        {"1.7.100", QDate(100, 7, 1)},
        {"29.2.24", QDate(2024, 2, 29)},
        {"29.2.23", QDate()},
        {"1.7", QDate()},
        {"1.7.24.1", QDate()},
        {"1.1.0", QDate()},
        {"x.7.24", QDate()},
        {"", QDate()},
    };
    for (const DateCase &c : dates) {
        // ok starts as the opposite of the expected result, so a parser that forgets to set it
        // fails the check.
        bool ok = !c.expected.isValid();
        const QDate got = parseDate(QString::fromLatin1(c.text), &ok);
        EXPECT_EQ(ok, c.expected.isValid()) << c.text;
        if (c.expected.isValid()) {
            EXPECT_EQ(got, c.expected) << c.text;
        } else {
            EXPECT_FALSE(got.isValid()) << c.text;
        }
    }

    struct TimeCase {
        const char *text;
        bool valid;
        QTime expected;
    };
    // Seconds may run over either end and wrap around midnight: 23:59 plus 75 seconds is 00:00:15,
    // and 0:00 less one second is 23:59:59. Hours may not, so 25:00 gives an invalid time. A text
    // with the wrong number of parts gives midnight with ok false.
    const TimeCase times[] = {
        {"8:05", true, QTime(8, 5)},
        {"8:05:09", true, QTime(8, 5, 9)},
        {"23:59:75", true, QTime(0, 0, 15)},
        {"0:00:-1", true, QTime(23, 59, 59)},
        {"25:00", false, QTime()},
        {"1:2:3:4", false, QTime(0, 0)},
        {"0800", false, QTime(0, 0)},
        {"", false, QTime(0, 0)},
    };
    for (const TimeCase &c : times) {
        bool ok = !c.valid;
        const QTime got = parseTime(QString::fromLatin1(c.text), &ok);
        EXPECT_EQ(ok, c.valid) << c.text;
        // Validity of the time and ok are separate: 0800 returns a valid midnight although ok is
        // false. Callers must look at ok, since midnight is also a proper time.
        if (c.expected.isValid()) {
            EXPECT_EQ(got, c.expected) << c.text;
        } else {
            EXPECT_FALSE(got.isValid()) << c.text;
        }
    }
}

TEST(NumberText, Colours)
{
    EXPECT_EQ(colorToRgba(QColor(230, 230, 230)), QStringLiteral("rgba(230,230,230,255)"));
    struct Case {
        const char *text;
        bool valid;
        int r, g, b, a;
    };
    // Parts that are absent count as 255, parts that are empty or unreadable as 0. So rgb(10,20)
    // gets blue 255, and white, a single unreadable part, becomes 0,255,255, which is cyan. A
    // number outside 0 to 255 makes the whole colour invalid, and text after the first bracket
    // pair is ignored.
    const Case cases[] = {
        {"rgb(230,230,230)", true, 230, 230, 230, 255},
        {"rgba(1,2,3,4)", true, 1, 2, 3, 4},
        {"rgb(10,20)", true, 10, 20, 255, 255},
        {"rgb(10,,x)", true, 10, 0, 0, 255},
        {"rgba(1,2,3,4) rgb(9,9,9)", true, 1, 2, 3, 4},
        {"rgb(300,0,0)", false, 0, 0, 0, 0},
        {"rgb(-1,0,0)", false, 0, 0, 0, 0},
        {"white", true, 0, 255, 255, 255},
        {"", true, 0, 255, 255, 255},
    };
    for (const Case &c : cases) {
        const QColor colour = colorFromText(QString::fromLatin1(c.text));
        EXPECT_EQ(colour.isValid(), c.valid) << c.text;
        // The zeros given for invalid cases only fill the table and are not compared.
        if (c.valid) {
            EXPECT_EQ(colour, QColor(c.r, c.g, c.b, c.a)) << c.text;
        }
    }
    // Written and read back unchanged.
    const QColor teal(0, 128, 128, 200);
    EXPECT_EQ(colorFromText(colorToRgba(teal)), teal);

    // The two colours differ by one in blue: components adding up to 399 get white writing, up to
    // 400 black. An unreadable colour falls back to black on white.
    EXPECT_EQ(labelStyle(QStringLiteral("rgb(100,100,199)")),
              QStringLiteral("QLabel { background-color: rgb(100,100,199); color: white; }"));
    EXPECT_EQ(labelStyle(QStringLiteral("rgb(100,100,200)")),
              QStringLiteral("QLabel { background-color: rgb(100,100,200); color: black; }"));
    EXPECT_EQ(labelStyle(QStringLiteral("rgb(999,0,0)")),
              QStringLiteral("QLabel { background-color: white; color: black; }"));
}

TEST(NumberText, RectanglesAndPairs)
{
    const QString comma = QStringLiteral(",");
    // The numbers are left, top, width and height, not the right and bottom edges.
    EXPECT_EQ(rectToText(QRect(100, 100, 750, 500), comma), QStringLiteral("100,100,750,500"));
    EXPECT_EQ(rectFromText(QStringLiteral("100,100,750,500"), comma), QRect(100, 100, 750, 500));
    // Empty parts are skipped and numbers after the fourth are ignored.
    EXPECT_EQ(rectFromText(QStringLiteral(",100,,100,750,500,9"), comma),
              QRect(100, 100, 750, 500));
    EXPECT_EQ(rectFromText(QString(), comma), QRect(10, 10, 10, 10));
    // Only left and top are replaced; the right and bottom edges stay those of the default
    // 10,10,10,10, that is 10 + 10 - 1 = 19. The width is therefore 19 - 100 + 1 = -80, and
    // callers must expect a negative size from a short text.
    const QRect partial = rectFromText(QStringLiteral("100,100"), comma);
    EXPECT_EQ(partial.right(), 19);
    EXPECT_EQ(partial.bottom(), 19);
    EXPECT_EQ(partial.width(), -80);
    EXPECT_EQ(partial.height(), -80);

    EXPECT_EQ(dimToText({120, 28}, comma), QStringLiteral("120,28"));
    EXPECT_EQ(sizeToText({120, 28}, QStringLiteral("x")), QStringLiteral("120x28"));
    EXPECT_EQ(dimFromText(QStringLiteral("120,,28"), comma), IntPair(120, 28));
    EXPECT_EQ(sizeFromText(QStringLiteral("120,,28"), comma), IntPair(120, 28));
    EXPECT_EQ(dimFromText(QString(), comma), IntPair(0, 0));
    // A number that is not there counts as 0; an empty part between two numbers is skipped.
    EXPECT_EQ(dimFromText(QStringLiteral("7"), comma), IntPair(7, 0));
}

// A cell too narrow for a number shows it rounded to the decimals that fit, never a present
// value as 0; other texts and texts that fit stay as they are.
TEST(FitNumberText, RoundsPlainDecimalsToTheWidthThatIsThere)
{
    // Whole digits are never cut, so 12345.6 becomes 12346 even where three characters fit. 0.025
    // stops at 0.03 because one decimal less would show 0, and -0.004 stays whole because two
    // decimals would already do so. Rounding may shorten further: 2.9999 becomes 3. Texts such as
    // 12. or .5 do not count as plain decimals.
    const struct {
        const char *text;
        int width;   // characters that fit
        const char *shown;
    } cases[] = {
        {"1.4142135624", 4, "1.41"},
        {"1.4142135624", 3, "1.4"},
        {"1.4142135624", 1, "1"},
        {"1.4142135624", 20, "1.4142135624"},
        {"2.9999", 4, "3"},
        {"-12.345", 5, "-12.3"},
        {"-12.345", 3, "-12"},
        {"0.025", 4, "0.03"},
        {"0.025", 1, "0.03"},
        {"-0.004", 2, "-0.004"},
        {"11.2", 2, "11"},
        {"12345.6", 3, "12346"},
        {"2m", 1, "2m"},
        {"1e-05", 2, "1e-05"},
        {"3", 0, "3"},
        {"12.", 1, "12."},
        {".5", 1, ".5"},
        {"Poa annua", 3, "Poa annua"},
        {"NA", 1, "NA"},
    };
    for (const auto &c : cases) {
        const int width = c.width;
        // The caller's function decides what fits; here it counts characters. For 1.4142135624 in
        // 4, 1.414 is still five long and 1.41 is taken.
        EXPECT_EQ(fitNumberText(QString::fromLatin1(c.text), [width](const QString &t) { return t.size() <= width; }),
                  QString::fromLatin1(c.shown))
            << c.text << " in " << c.width;
    }
}
