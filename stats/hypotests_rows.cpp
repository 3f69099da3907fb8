// The result rows of the tests: classic p-values (rank tests our own, t and sign tests from the library), randomised ones, descriptive values.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include <libalglib/statistics.h>

#include "calcrequest.h"
#include "hypotests.h"
#include "interaction.h"
#include "liststats.h"
#include "lommath.h"
#include "ranks.h"
#include "ranktests.h"
#include "textfunctions.h"

namespace {

using OneSampleRoutine = void (*)(const alglib::real_1d_array &, alglib::ae_int_t, double,
                                  double &, double &, double &, const alglib::xparams);
using TwoSampleRoutine = void (*)(const alglib::real_1d_array &, alglib::ae_int_t,
                                  const alglib::real_1d_array &, alglib::ae_int_t, double &,
                                  double &, double &, const alglib::xparams);

// Rounding inside the library may push a both-tails value a little above 1.
double bounded(double p)
{
    return p > 1.0 ? 1.0 : p;
}

// The both-tails p-value of a one-sample routine; missing when the library fails.
double classicOneSample(OneSampleRoutine routine, const QList<double> &x, double centre)
{
    alglib::real_1d_array array;
    if (!lomMath::listToArray(x, array))
        return MissingValue;
    double both = 0.0, left = 0.0, right = 0.0;
    try {
        routine(array, array.length(), centre, both, left, right, alglib::xdefault);
    } catch (const alglib::ap_error &) {
        return MissingValue;
    }
    return bounded(both);
}

double classicTwoSample(TwoSampleRoutine routine, const QList<double> &a, const QList<double> &b)
{
    alglib::real_1d_array x;
    alglib::real_1d_array y;
    if (!lomMath::listToArray(a, x) || !lomMath::listToArray(b, y))
        return MissingValue;
    double both = 0.0, left = 0.0, right = 0.0;
    try {
        routine(x, x.length(), y, y.length(), both, left, right, alglib::xdefault);
    } catch (const alglib::ap_error &) {
        return MissingValue;
    }
    return bounded(both);
}

// Appends the p-value columns that the request chooses, in the table's order. Each
// computation is called only for a chosen column. fewest is the size of the smallest sample:
// the rank tests have an exact distribution from one value per sample on (wilcox.test gives
// 1 for a single value, 2/3 for one value against two below it); the t and sign tests need
// two (the library answers a single value with a number that means nothing).
void appendTestColumns(const CalcRequest &request, qsizetype fewest, QList<double> &row,
                       const std::function<double(std::uint32_t test, bool classic)> &pValue)
{
    for (std::uint32_t test : {TestRank, TestT, TestSign}) {
        if (!(request.testBits & test))
            continue;
        const bool enoughValues = fewest >= (test == TestRank ? 1 : 2);
        for (std::uint32_t form : {TestClassic, TestRandomised})
            if (request.testBits & form)
                row.append(enoughValues ? pValue(test, form == TestClassic) : MissingValue);
    }
}

// Whether the t statistic is undefined: its standard error vanishes beside the means, as
// R's t.test finds ("data are essentially constant", or NaN where every value is 0). The
// library would answer 0 or 1, a p-value without meaning. se2 is the squared standard error.
bool tTestUndefined(double se2, double largestMean)
{
    return !(std::sqrt(se2) > 10 * std::numeric_limits<double>::epsilon() * largestMean);
}

bool oneSampleTUndefined(const QList<double> &x)
{
    return x.size() >= 2 && tTestUndefined(listMeanVariance(x), std::fabs(listMean(x)));
}

bool welchTUndefined(const QList<double> &a, const QList<double> &b)
{
    return a.size() >= 2 && b.size() >= 2
           && tTestUndefined(listMeanVariance(a) + listMeanVariance(b),
                             std::max(std::fabs(listMean(a)), std::fabs(listMean(b))));
}

bool tClassicChosen(const CalcRequest &request)
{
    return (request.testBits & TestT) && (request.testBits & TestClassic);
}

// Mean, standard deviation and standard error of a sample of n values; the deviation and
// the error are NaN ("NA") below two values, the mean missing without any.
struct Description {
    double mean;
    double deviation;
    double error;
};

Description describe(const QList<double> &x)
{
    const double variance = listVariance(x);
    const double n = double(x.size());
    if (isMissing(variance))
        return {x.isEmpty() ? MissingValue : listMean(x), std::nan(""), std::nan("")};
    return {listMean(x), std::sqrt(variance), std::sqrt(variance / n)};
}

}   // namespace

void lomMath::testSampleRows(const CalcRequest &request, const lomMatrix &matrix)
{
    BusyCursor busy;
    for (int i = 0; i < matrix.rowCount(); ++i) {
        const QList<double> x = presentValues(matrix.rows.at(i));
        const bool tUndefined = tClassicChosen(request) && oneSampleTUndefined(x);
        QList<double> row;
        appendTestColumns(request, x.size(), row, [&](std::uint32_t test, bool classic) {
            const QChar kind = test == TestRank ? QLatin1Char('r')
                               : test == TestT  ? QLatin1Char('t')
                                                : QLatin1Char('s');
            if (!classic)
                return signFlipTest(kind, x, request.randomRounds);
            if (test == TestRank)
                return signedRankTestP(x);
            if (test == TestT && tUndefined)
                return MissingValue;
            return classicOneSample(test == TestT ? alglib::studentttest1 : alglib::onesamplesigntest,
                                    x, 0.0);
        });
        const Description d = describe(x);
        row << d.mean << d.deviation << d.error << double(x.size());
        matrix4.appendRow(row, matrix.rowTags.at(i), matrix.rowNames.value(i));
        if (tUndefined)
            undefinedTTests.append(matrix.rowNames.value(i));
    }
}

void lomMath::testGroupPairs(const CalcRequest &request, const QStringList &labels)
{
    BusyCursor busy;
    const bool ignoreCase = request.optionBits & OptionIgnoreCase;
    forEachLabelPair(labels, [&](const QString &first, const QString &second) {
        lomMatrix groupA;
        lomMatrix groupB;
        groupMatrix(8, first, ignoreCase, groupA);
        groupMatrix(8, second, ignoreCase, groupB);
        for (int i = 0; i < matrix1.rowCount(); ++i) {
            const QList<double> a = presentValues(groupA.rows.at(i));
            const QList<double> b = presentValues(groupB.rows.at(i));
            const bool tUndefined = tClassicChosen(request) && welchTUndefined(a, b);
            QList<double> row;
            appendTestColumns(request, std::min(a.size(), b.size()), row, [&](std::uint32_t test, bool classic) {
                if (test == TestSign) {
                    // Group 1 against the median of both groups.
                    const double median = listMedian(a + b);
                    if (classic)
                        return classicOneSample(alglib::onesamplesigntest, a, median);
                    QList<double> shifted = a;
                    for (double &v : shifted)
                        v -= median;
                    return signFlipTest(QLatin1Char('s'), shifted, request.randomRounds);
                }
                if (!classic)
                    return permutationTest(test == TestRank ? QLatin1Char('r')
                                                            : QLatin1Char('t'),
                                           a, b, request.randomRounds);
                if (test == TestRank)
                    return rankSumTestP(a, b);
                return tUndefined ? MissingValue : classicTwoSample(alglib::unequalvariancettest, a, b);
            });
            const Description da = describe(a);
            const Description db = describe(b);
            row << da.mean << db.mean << da.deviation << db.deviation << da.error
                << db.error << double(a.size()) << double(b.size());
            const QString name = groupPairName(first, second, matrix1.rowNames.value(i));
            matrix4.appendRow(row, -1, name);
            if (tUndefined)
                undefinedTTests.append(name);
        }
    });
}
