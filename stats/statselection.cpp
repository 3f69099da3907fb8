// The table of selectable statistics and their evaluation over one value list.
#include "lommath.h"

#include <algorithm>
#include <cmath>

#include "approximations.h"
#include "missingvalues.h"
#include "liststats.h"
#include "ranks.h"
#include "textfunctions.h"

namespace {

// Turns two flag words into a list of statistic values and into the matching lists of names. One
// table, Rows, drives both: a row's word and bit say whether it is selected, its order number
// picks the calculation in appendRowValues, and its text supplies the names. evaluateStatistics
// first drops positions with a missing value or weight and counts them, while
// evaluateCompleteStatistics takes the lists as they are; both then pass a Sample to statisticsOf,
// which walks the table. Values and names are matched by position alone, so a row must yield as
// many values as it has names.
enum Word {
    A,
    B
};

// Ties a flag bit to its names and, through order, to a case label in appendRowValues. A row whose
// order has no case there would still be named but yield no value, shifting all values after it.
struct StatRow {
    int order;   // position in the output order
    Word word;   // which flag word holds the bit
    quint32 bit;
    const char *names;   // UTF-8, several names separated by '|'
    char letter;         // kind letter; '-' where the row has no row-statistics name
    bool rowName;        // named by statisticNames
    bool columnName;     // named by columnStatisticNames
};

const char *const QuantileNames7 =
    "Minimum|5%-Quantil|25%-Quantil|Median|75%-Quantil|95%-Quantil|Maximum";
const char *const QuantileNames11 =
    "Minimum|10%-Quantil|20%-Quantil|30%-Quantil|40%-Quantil|Median|60%-Quantil|70%-Quantil|"
    "80%-Quantil|90%-Quantil|Maximum";
// The levels stand in the same sequence as the names in QuantileNames7, one level per name: the
// fourth level, 0.5, is the value shown as "Median". A level added here needs a name at the same
// place.
const char *const QuantileLevels7 = "0.0,0.05,0.25,0.5,0.75,0.95,1.0";
const char *const QuantileLevels11 = "0.0,0.1,0.2,0.3,0.4,0.5,0.6,0.7,0.8,0.9,1.0";
// Five levels for the five names of row 35, which are written directly in the table.
const char *const QuartileLevels = "0.0,0.25,0.5,0.75,1.0";

// The sequence of the lines is the output order, since the table is walked from top to bottom and
// never sorted by the order field. Bits are unique only within their word: 0x1 is "Mittelwert" in
// A but "Anzahl Werte" in B.
const StatRow Rows[] = {
    {1, A, 0x1, "Mittelwert", 't', true, true},
    {2, A, 0x2, "gew. Mittelw.", 't', true, false},
    {3, A, 0x4, "10% gest. Mittelw.", 't', true, false},
    {4, A, 0x8, "10% gest. gew. Mittelw.", 't', true, false},
    {5, B, 0x20, "Median", 't', true, true},
    {6, A, 0x10, "Standardabw.", 's', true, true},
    {7, A, 0x20, "gew. Standardabw.", 's', true, false},
    {8, A, 0x40, "10% gest. Stdabw.", 's', true, false},
    {9, A, 0x80, "10% gest. gew. Standardabw.", 's', true, false},
    {10, A, 0x1000, "95%-int. Daten (+-)", 's', true, false},
    {11, A, 0x2000, "gew. 95%-int. Daten (+-)", 's', true, false},
    {12, A, 0x4000, "10% gest. 95%-int. Daten", 's', true, false},
    {13, A, 0x8000, "10% gest. gew. 95%-int. Daten", 's', true, false},
    {14, B, 0x40, "MAD (Median-Abw.)", 's', true, true},
    {15, A, 0x100, "Varianz Daten", 'v', true, false},
    {16, A, 0x200, "gew. Varianz Daten", 'v', true, false},
    {17, A, 0x400, "10% gest. Var. Daten", 'v', true, false},
    {18, A, 0x800, "10% gest. gew. Var. Daten", 'v', true, false},
    {19, A, 0x10000, "Standardfehler", 's', true, true},
    {20, A, 0x20000, "gew. Standardfehler", 's', true, false},
    {21, A, 0x40000, "10% gest. Std-Fehler", 's', true, false},
    {22, A, 0x80000, "10% gest. gew. Std-Fehler", 's', true, false},
    {23, A, 0x1000000, "95%-int. Mittelw. (+-)", 's', true, false},
    {24, A, 0x2000000, "gew. 95%-int. Mittelw. (+-)", 's', true, false},
    {25, A, 0x4000000, "10% gest. 95%-int. Mittelw.", 's', true, false},
    {26, A, 0x8000000, "10% gest. gew. 95%-int. Mittelw.", 's', true, false},
    {27, A, 0x100000, "Varianz Mittelw.", 'v', true, false},
    {28, A, 0x200000, "gew. Varianz Mittelw.", 'v', true, false},
    {29, A, 0x400000, "10% gest. Var. Mittelw.", 'v', true, false},
    {30, A, 0x800000, "10% gest. gew. Var. Mittelw.", 'v', true, false},
    {31, B, 0x80, "Minimum", 'm', true, true},
    {32, B, 0x100, "Maximum", 'm', true, true},
    {33, B, 0x200, QuantileNames7, 'm', true, false},
    {34, B, 0x400, QuantileNames11, 'm', true, false},
    {35, B, 0x800, "Minimum|25%-Quantil|Median|75%-Quantil|Maximum", '-', false, true},
    {36, B, 0x1, "Anzahl Werte", 'n', true, true},
    {37, B, 0x2, "gew. Anzahl Werte", 'n', true, false},
    {38, B, 0x4, "gest. Anzahl Werte", 'n', true, false},
    {39, B, 0x8, "gest. gew. Anzahl Werte", 'n', true, false},
    {40, B, 0x10, "Anzahl Ungültige", 'n', true, true},
    {41, B, 0x1000, "Summe", 's', true, true},
    {42, B, 0x2000, "gew. Summe", 's', true, false},
    {43, B, 0x4000, "gest. Summe", 's', true, false},
    {44, B, 0x8000, "gest. gew. Summe", 's', true, false},
    {45, B, 0x10000, "Summe ohne NA's", 's', true, true},
    {46, B, 0x20000, "gew. Summe o.NA", 's', true, false},
    {47, B, 0x40000, "gest. Summe o.NA", 's', true, false},
    {48, B, 0x80000, "gest. gew. Summe o.NA", 's', true, false},
    {49, B, 0x100000, "Differenz", '-', false, true},
    {50, B, 0x200000, "abs. Differenz", '-', false, true},
    {51, B, 0x400000, "Produkt", '-', false, true},
    {52, B, 0x800000, "Produkt ohne NA's", '-', false, true},
    {53, B, 0x1000000, "Quotient", '-', false, true},
};

// With statisticBits 0 and statisticBits2 0x21, the rows with B bits 0x1 and 0x20 match, and the
// table puts "Median" before "Anzahl Werte" although its bit is the higher one.
bool isSelected(const StatRow &row, const StatSelection &selection)
{
    const quint32 word = row.word == A ? selection.statisticBits : selection.statisticBits2;
    return (word & row.bit) != 0;
}

// Most rows give one name; QuantileNames7 gives seven. The text must be read as UTF-8 because of
// the umlaut in row 40.
QStringList namesOf(const StatRow &row)
{
    return QString::fromUtf8(row.names).split(QLatin1Char('|'));
}

// The cleaned lists a row's value is computed from.
struct Sample {
    QList<double> w;   // values without missing entries
    QList<double> x;   // their weights; empty without weights
    int invalid = 0;   // number of positions dropped
};

// The row names state this share as 10%, so the two have to be changed together.
const double TrimFraction = 0.1;

// The letter selects the statistic and is not the letter field of StatRow: here 's' and 'S' are
// the standard deviation and the standard error, 'v' and 'V' the variances of data and mean, 'm'
// the mean, 'n' the count and 'u' the sum. Without weighting a null pointer is passed, so weights
// held in the sample have no influence.
double trimmed(char letter, const Sample &s, bool weighted)
{
    return trimmedStatistic(QLatin1Char(letter), TrimFraction, s.w, weighted ? &s.x : nullptr);
}

// 95 % half-width from a spread: missing stays missing and NaN stays NaN.
double halfWidth95(double spread)
{
    // The missing marker must leave unscaled, so it is returned before the multiplication; a NaN
    // spread passes through the product by itself.
    if (isMissing(spread))
        return MissingValue;
    // A 95% interval leaves 5% outside, 2.5% at each end, hence the halving. The factor is a
    // normal quantile and does not depend on the number of values.
    return approxNormalQuantile(0.05 / 2) * spread;
}

// Fewer than two values give NaN without calling listWeightedVariance, and halfWidth95 then
// carries that NaN into row 11.
double weightedStandardDeviation(const Sample &s)
{
    return s.w.size() >= 2 ? std::sqrt(listWeightedVariance(s.w, s.x)) : std::nan("");
}

// The variance is divided by the number of values, not by the sum of the weights: a variance of 8
// over two values gives the root of 4, which is 2.
double weightedStandardError(const Sample &s)
{
    const double n = double(s.w.size());
    return s.w.size() >= 2 ? std::sqrt(listWeightedVariance(s.w, s.x) / n) : std::nan("");
}

// The value is already computed when it arrives here; this only decides whether it is shown. For
// 1, missing, 3 the plain sum in row 41 is missing, while row 45 gives 4.
double onlyWhenComplete(const Sample &s, double value)
{
    return s.invalid == 0 ? value : MissingValue;
}

// Appends the statistic of the row (one value, the quantile rows several) to the results.
void appendRowValues(int order, const Sample &s, QList<double> &out)
{
    const QList<double> &w = s.w;
    const QList<double> &x = s.x;
    // Held as double so that it can be a divisor in row 19 and a result in row 36 without
    // conversion.
    const double n = double(w.size());
    // The labels are the order numbers of Rows. Each case appends its values and returns, so
    // nothing falls through to the next one.
    switch (order) {
    case 1: out.append(listMean(w)); return;
    case 2: out.append(listWeightedMean(w, x)); return;
    case 3: out.append(trimmed('m', s, false)); return;
    case 4: out.append(trimmed('m', s, true)); return;
    case 5: out.append(listMedian(w)); return;
    case 6: out.append(std::sqrt(listVariance(w))); return;
    case 7: out.append(weightedStandardDeviation(s)); return;
    case 8: out.append(trimmed('s', s, false)); return;
    case 9: out.append(trimmed('s', s, true)); return;
    case 10: out.append(dataIntervalHalfWidth(0.05, w)); return;
    // The weighted and trimmed half-widths use the spread of their own row the way the
    // plain ones use the standard deviation and the standard error.
    case 11: out.append(halfWidth95(weightedStandardDeviation(s))); return;
    case 12: out.append(halfWidth95(trimmed('s', s, false))); return;
    case 13: out.append(halfWidth95(trimmed('s', s, true))); return;
    case 14: out.append(listMAD(w)); return;
    case 15: out.append(listVariance(w)); return;
    // Too few values give the missing marker here, whereas the weighted standard deviation in row
    // 7 gives NaN for the same sample.
    case 16: out.append(w.size() >= 2 ? listWeightedVariance(w, x) : MissingValue); return;
    case 17: out.append(trimmed('v', s, false)); return;
    case 18: out.append(trimmed('v', s, true)); return;
    // The size check also keeps an empty list from dividing by n = 0.
    case 19: out.append(w.size() >= 2 ? std::sqrt(listVariance(w) / n) : std::nan("")); return;
    case 20: out.append(weightedStandardError(s)); return;
    case 21: out.append(trimmed('S', s, false)); return;
    case 22: out.append(trimmed('S', s, true)); return;
    case 23: out.append(meanIntervalHalfWidth(0.05, w)); return;
    case 24: out.append(halfWidth95(weightedStandardError(s))); return;
    case 25: out.append(halfWidth95(trimmed('S', s, false))); return;
    case 26: out.append(halfWidth95(trimmed('S', s, true))); return;
    case 27: out.append(listMeanVariance(w)); return;
    case 28: out.append(listWeightedMeanVariance(w, x)); return;
    case 29: out.append(trimmed('V', s, false)); return;
    case 30: out.append(trimmed('V', s, true)); return;
    case 31: out.append(listMin(w, false)); return;
    case 32: out.append(listMax(w, false)); return;
    // This append takes a whole list, so the one row adds seven values.
    case 33: out.append(listQuantiles(QLatin1String(QuantileLevels7), w)); return;
    case 34: out.append(listQuantiles(QLatin1String(QuantileLevels11), w)); return;
    case 35: out.append(listQuantiles(QLatin1String(QuartileLevels), w)); return;
    case 36: out.append(n); return;
    case 37: out.append(listCountOutside(w, &x, 0.0)); return;   // the weight of the values other than 0
    case 38: out.append(trimmed('n', s, false)); return;
    case 39: out.append(trimmed('n', s, true)); return;
    // Stays 0 for a sample built by evaluateCompleteStatistics, which drops nothing.
    case 40: out.append(double(s.invalid)); return;
    case 41: out.append(onlyWhenComplete(s, listSum(w))); return;
    case 42: out.append(onlyWhenComplete(s, listWeightedSum(w, x))); return;
    case 43: out.append(onlyWhenComplete(s, trimmed('u', s, false))); return;
    case 44: out.append(onlyWhenComplete(s, trimmed('u', s, true))); return;
    case 45: out.append(listSum(w)); return;
    case 46: out.append(listWeightedSum(w, x)); return;
    case 47: out.append(trimmed('u', s, false)); return;
    case 48: out.append(trimmed('u', s, true)); return;
    case 49: out.append(onlyWhenComplete(s, listDifference(w))); return;
    case 50: {
        const double d = listDifference(w);
        // The marker is kept away from fabs so that it comes out unchanged.
        out.append(onlyWhenComplete(s, isMissing(d) ? MissingValue : std::fabs(d)));
        return;
    }
    case 51: out.append(onlyWhenComplete(s, listProduct(w))); return;
    case 52: out.append(listProduct(w)); return;
    case 53: out.append(onlyWhenComplete(s, listQuotient(w))); return;
    default: return;
    }
}

// The selected statistics of the sample, in the order of the table of statistics.
QList<double> statisticsOf(const StatSelection &selection, const Sample &sample)
{
    QList<double> result;
    // Only a starting size: the list grows beyond it when more rows or a quantile row are
    // selected.
    result.reserve(8);
    for (const StatRow &row : Rows)
        if (isSelected(row, selection))
            appendRowValues(row.order, sample, result);
    return result;
}

}   // namespace

QList<double> lomMath::evaluateStatistics(const StatSelection &selection,
                                          const QList<double> &values,
                                          const QList<double> *weights)
{
    // A null pointer and an empty list both mean unweighted.
    const bool weighted = weights && !weights->isEmpty();
    const auto anyMissing = [](const QList<double> &list) {
        return std::any_of(list.begin(), list.end(), [](double v) { return isMissing(v); });
    };
    // Nothing to drop, the common case: the lists are taken as they are.
    if ((!weighted || weights->size() == values.size()) && !anyMissing(values) && !(weighted && anyMissing(*weights)))
        return evaluateCompleteStatistics(selection, values, weighted ? weights : nullptr);

    // A set bit means that the position is dropped. Values 1, missing, 3 with weights 2, 2,
    // missing give the masks 010 and 001, joined to 011: the value 1 with weight 2 remains and
    // invalid becomes 2.
    QBitArray mask = maskMissing(values);
    if (weighted) {
        // A missing weight drops its value too; the mask grows to the longer list.
        QBitArray weightMask = maskMissing(*weights);
        // Bits added by the resize are false, so a position that only the longer list has counts
        // as invalid only if its entry there is missing.
        const qsizetype length = qMax(mask.size(), weightMask.size());
        mask.resize(length);
        weightMask.resize(length);
        mask |= weightMask;
    }
    Sample sample;
    // Values and weights are filtered with the same mask, which keeps each remaining value paired
    // with its own weight.
    sample.w = dropMarkedValues(mask, values);
    if (weighted)
        sample.x = dropMarkedValues(mask, *weights);
    // Counts positions, not entries: one that lacks both value and weight counts once.
    sample.invalid = int(mask.count(true));
    return statisticsOf(selection, sample);
}

// Makes no check for missing entries, so the caller must know that there are none. Because invalid
// stays 0, onlyWhenComplete lets every sum, difference, product and quotient through.
QList<double> lomMath::evaluateCompleteStatistics(const StatSelection &selection, const QList<double> &values,
                                                  const QList<double> *weights)
{
    Sample sample;
    // QList shares its data on assignment, so no elements are copied here.
    sample.w = values;
    if (weights)
        sample.x = *weights;
    return statisticsOf(selection, sample);
}

// Gives names and letters in step: the letter at position i belongs to name i. Rows 35 and 49 to
// 53 are left out although evaluateStatistics yields values for them, so names and values pair by
// position only for selections without these rows.
QStringList lomMath::statisticNames(const StatSelection &selection, QString &letters)
{
    // The caller's string is replaced, not extended.
    letters.clear();
    QStringList names;
    for (const StatRow &row : Rows) {
        if (!row.rowName || !isSelected(row, selection))
            continue;
        const QStringList rowNames = namesOf(row);
        names.append(rowNames);
        // One letter per name, not per row: row 33 adds seven times 'm'.
        letters.append(QString(rowNames.size(), QLatin1Char(row.letter)));
    }
    return names;
}

// Despite its name, prefix goes behind each statistic: "Median" with prefix "X" becomes "Median
// X". Rows without columnName, such as the weighted and trimmed ones, are skipped even when
// selected.
QStringList lomMath::columnStatisticNames(const StatSelection &selection,
                                          const QString &prefix)
{
    // An empty prefix adds no trailing space.
    const QString suffix = prefix.isEmpty() ? QString() : QLatin1Char(' ') + prefix;
    QStringList names;
    for (const StatRow &row : Rows) {
        if (!row.columnName || !isSelected(row, selection))
            continue;
        // Row 35 adds five names, each with the suffix.
        for (const QString &name : namesOf(row))
            names.append(name + suffix);
    }
    return names;
}
