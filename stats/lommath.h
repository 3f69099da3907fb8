// The statistics engine: the work data of one calculation and the routines working on it.
#pragma once

#include <QBitArray>
#include <QList>
#include <QObject>
#include <QStringList>

#include <libalglib/ap.h>

#include "lomdataframe.h"
#include "lommatrix.h"
#include "lomsparserows.h"
#include "numbertext.h"
#include "statselection.h"

struct CalcRequest;
struct LeastSquaresFit;
struct RegressionResult;

// The explanatory rows that one fit of a regression left out: constant over the relevés it
// used, or a linear combination of the rows before them (as R's lm leaves out an aliased
// term). `response` names the fit's response row; empty for the logistic regression.
struct DroppedTerms {
    QString response;
    QStringList rows;
};

// Holds the data of one calculation. Intake targets (the role-mark bits of the table):
// 1 -> matrix1, 4 -> matrix2, 2 -> matrix3, 8/16/32 -> frame1/2/3, 64 -> valueList.
class lomMath : public QObject {
public:
    explicit lomMath(QObject *parent = nullptr);

    lomMatrix matrix1;         // data rows; the responses of a regression
    lomSparseRows matrix2;     // species rows with converted cover values, those other than 0
    lomMatrix matrix3;         // variable rows: explanatory or numeric pairing rows
    lomMatrix matrix4;         // result rows, column tag = table column of each value
    lomDataframe frame1;       // treatment rows (group labels)
    lomDataframe frame2;       // strata rows
    lomDataframe frame3;       // identifier rows of paired tests
    lomDataframe frame4;       // ranking table, its rows become header rows
    QList<double> valueList;   // the weight row
    QStringList resultLines;   // TAB-separated lines for a result window
    // The column tags of the relevés the last correspondence analysis left out: those
    // without any species, which have no score.
    QList<int> leftOutColumns;
    // The group statistics' texts that only one relevé holds ("row: text"): such a text forms
    // no group of its own and has no columns in the result.
    QStringList singleMemberGroups;
    // The result rows of the last test command whose classic t test is undefined: the values
    // are constant (both groups' in the two-sample test), and the p-value is MissingValue.
    QStringList undefinedTTests;
    // Why the last correspondence analysis gave no axis; empty when it gave one or failed.
    QString noAxisReason;
    // One entry per fit of the last regression that left explanatory rows out, in the order
    // of the responses; the rows in the order of the variable rows.
    QList<DroppedTerms> droppedTerms;

    // --- Data intake ---
    // Empties the four matrices, the four text tables, valueList, resultLines,
    // leftOutColumns, singleMemberGroups, undefinedTTests, noAxisReason and droppedTerms.
    void clearData();
    // Empties the species covers and frees their blocks, kept no longer than the command
    // that needed them.
    void releaseSpeciesCovers();
    // One table row into the target. Texts that are no number become MissingValue; the
    // first row of a matrix sets its column tags 0..n-1. Target 64 replaces valueList;
    // option 2 takes signed square roots there (missing entries stay missing).
    void addRow(const QStringList &texts, int tag, const QString &name, int target, int option);
    // As addRow for a numeric target, with the row's texts already read by cellNumber.
    void addNumberRow(QList<double> values, int tag, const QString &name, int target, int option);
    // A cell text as a number: C-locale notation, surrounding blanks ignored. Texts that are
    // no finite number (empty, "NA", words such as "nan" or "inf", a decimal comma) are
    // MissingValue. Plain decimals are read without allocating.
    static double cellNumber(QStringView text);
    // One row of numbers into matrix1 (target 1), matrix2 (4) or matrix3 (2); others ignored.
    void addValueRow(const QList<double> &values, int tag, const QString &name, int target);

    // --- Library arrays (false when the library failed, e.g. out of memory) ---
    static bool listToArray(const QList<double> &values, alglib::real_1d_array &array);
    // Empties the list, appends every element; returns the array's length.
    static int arrayToList(const alglib::real_1d_array &array, QList<double> &values);
    // Element [i][j] (transposed: [j][i]) = row i, column j. A matrix without rows leaves
    // the array untouched.
    static bool matrixToArray(const lomMatrix &matrix, alglib::real_2d_array &array,
                              bool transposed);
    // Rebuilds the matrix (tags -1, no names) from the rows below rowLimit and columns
    // below columnLimit; -1 means no limit.
    static void arrayToMatrix(const alglib::real_2d_array &array, lomMatrix &matrix,
                              bool transposed, int rowLimit, int columnLimit);
    // c = a x b; false (c emptied) when a's columns do not match b's rows or the library fails.
    static bool multiplyArrays(const alglib::real_2d_array &a, const alglib::real_2d_array &b,
                               alglib::real_2d_array &c);

    // --- Hypothesis tests, randomisation tests, principal components ---
    // max(W+, W-) of the ranks of |x|; a 0 gives half its rank to each side. 0 for an empty
    // sample.
    static double signedRankStatistic(const QList<double> &sample);
    // |R1 - n1 (N + 1) / 2|: how far the rank sum of a (ranked together with b) lies from
    // its expectation. 0 when both are empty.
    static double rankSumStatistic(const QList<double> &a, const QList<double> &b);
    // Share of `count` random sign flips ('r' rank, 't' mean, 's' sign statistic) at least
    // as extreme as the sample; draws from Qt's global 64-bit generator. NaN for count < 1.
    static double signFlipTest(QChar kind, const QList<double> &sample, int count);
    // Share of `count` reassignments of the pooled values ('r' rank sum, 't' mean
    // difference) at least as extreme as a against b; draws from rand(). NaN for count < 1.
    static double permutationTest(QChar kind, const QList<double> &a, const QList<double> &b,
                                  int count);
    // The test command (OperationOneSampleTests, OperationTwoSampleTests, OperationPairedTests):
    // result rows into matrix4. On success the text holds the header line; on failure the
    // message. More than two samples are tested pair by pair without asking: the caller asks
    // first (testSampleCount).
    bool runTests(const CalcRequest &request, QString &text);
    // The number of samples runTests would compare: the labels of frame1 for the two-sample
    // and the paired tests (0 for paired tests without identifiers), else 0.
    int testSampleCount(const CalcRequest &request) const;
    // "Variable", the chosen test columns and the descriptive columns, TAB-separated.
    static QString testHeader(const CalcRequest &request);
    // One-sample tests against 0 of every row; one result row per row into matrix4.
    void testSampleRows(const CalcRequest &request, const lomMatrix &matrix);
    // Two-group tests of every data row for every pair of the (sorted) labels of frame1.
    void testGroupPairs(const CalcRequest &request, const QStringList &labels);
    // d gets one column B - A per identifier found in both (first occurrence each), in the
    // order of the identifiers of A; rows named as A's, tags -1.
    static void pairDifferences(const lomMatrix &a, const lomMatrix &b, lomMatrix &d,
                                const QStringList &idsA, const QStringList &idsB);
    // Scores of the input's complete relevés on the first `count` axes into matrix4 (one
    // row per axis, MissingValue for incomplete relevés). False with message "PCA failed"
    // when the library fails, matrix4 then unchanged.
    bool principalComponents(const lomMatrix &input, const CalcRequest &request, QString &message);
    // Appends each source row centred (and, with scale, divided by its deviation) to the
    // target, tag -1 and no name; the target is not emptied.
    static void standardizedRows(const lomMatrix &source, lomMatrix &target, bool scale);
    // Appends the variance table of the first `count` axes to resultLines; percentages
    // refer to the total variance.
    void pcaReport(const CalcRequest &request, const alglib::real_1d_array &variances,
                   double total, const NumberFormat &format);

    // --- List operations of the engine ---
    // The sign-test statistic: max(p, q) + half the ties (the 0s); 0 when empty.
    static double signStatistic(const QList<double> &values);
    // Centres and/or scales the list in place (a list whose spread is rounding of its values'
    // size, 1e-12 of their largest magnitude, is only centred); false when scaling finds a
    // spread below leastDeviation (> 1e-10) or fewer than leastShare of the values lie above
    // the threshold or below its negative (leastShare > 1e-10).
    static bool standardizeList(QList<double> &values, bool centre, bool scale,
                                double leastDeviation, double leastShare);
    // Each value squared in order; missing values stay missing.
    static QList<double> squaredList(const QList<double> &values);

    // --- Random subsets, selectable statistics and the ranking table ---
    // (approximations.cpp, statselection.cpp, rankingtable.cpp)
    // Resizes bits to n cleared bits and sets min(k, n) of them at random positions drawn
    // from the process-wide 64-bit generator; returns the number of set bits.
    static int drawRandomSubset(int k, int n, QBitArray &bits);
    // The selected statistics of the values in their fixed order (quantile sets give
    // several values). Missing values, and with a non-empty weight list the values whose
    // weight is missing, are left out first; without weights the weighted statistics are
    // missing or NaN.
    static QList<double> evaluateStatistics(const StatSelection &selection,
                                            const QList<double> &values,
                                            const QList<double> *weights = nullptr);
    // As evaluateStatistics, for values and weights (null or of the same length) that the
    // caller knows to hold no missing value: nothing is checked or dropped.
    static QList<double> evaluateCompleteStatistics(const StatSelection &selection, const QList<double> &values,
                                                    const QList<double> *weights);
    // Display names of the selected row statistics, one per output; letters receives one
    // kind letter per name (t location, m order statistic, s spread or sum, v variance,
    // n count).
    static QStringList statisticNames(const StatSelection &selection, QString &letters);
    // Names of the selected column statistics, each followed by a blank and the prefix when
    // the prefix is not empty.
    static QStringList columnStatisticNames(const StatSelection &selection,
                                            const QString &prefix);
    // Fills frame with the rows "Rang r" (name of the row with the r-th largest value of each
    // column) and "Wert r" (that value, formatted) for r = 1 .. min(k, row count).
    static void rankingTable(const lomMatrix &matrix, lomDataframe &frame, int k,
                             const NumberFormat &format);

    // --- Groups of relevés by label, evaluations by category and result names ---
    // (grouplabels.cpp, groupeval.cpp, grouptables.cpp, resultlabels.cpp)
    // Text tables by code: 8 frame1, 16 frame2, 32 frame3. A column's label is its texts from
    // the first row down joined by TAB; with ignoreCase labels are upper-cased.
    // The distinct labels in order of first appearance, the empty label first when a column
    // has it; numbers (when given) receives per column its label's number among the non-empty
    // labels, -1 for the empty label. An unknown code or a table without rows gives [""].
    QStringList groupLabels(int code, bool ignoreCase, QList<double> *numbers = nullptr) const;
    // The columns (ascending) whose label equals the given one: exactly, or in upper case
    // with ignoreCase.
    QList<int> groupColumns(int code, const QString &label, bool ignoreCase) const;
    // The target becomes matrix1's values at the group's columns, one row per matrix1 row
    // with its tag and name; lines (when given and frame3 has rows) receives per group column
    // frame3's texts of that column joined by TAB.
    void groupMatrix(int code, const QString &label, bool ignoreCase, lomMatrix &target,
                     QStringList *lines = nullptr) const;
    // The entries of values at the group's columns, in column order (missing past its end).
    QList<double> groupValues(int code, const QString &label, bool ignoreCase,
                              const QList<double> &values) const;
    // OperationByCategory: statistics of every data row per category of the strata rows, as
    // blocks of resultLines; matrix4 keeps the last category's rows.
    void evaluateByCategory(const CalcRequest &request);
    // OperationPerColumn: statistics of every relevé over the data rows, of data rows paired
    // with variable rows (PairByRows) or of neighbouring relevés of one series (PairSeries);
    // one column per relevé.
    void evaluateColumns(const CalcRequest &request);
    // OperationWeightedPerColumn: per relevé (column of matrix2) the weighted statistics of
    // every column of matrix1 over the rows present in the relevé.
    void evaluateWeighted(const CalcRequest &request);
    // A TAB followed by matrix4's column names joined by TAB.
    QString resultColumnHeader() const;
    // OperationFactorScores: per value row the statistics within every group of relevés sharing
    // a text of a grouping row (frame1), or of all grouping rows together (OptionCombinedGroups).
    void groupStatistics(const CalcRequest &request);
    // OperationSpeciesScores: per weighting row (matrix2) the weighted statistics of every value
    // row over the relevés where it is present, optionally rescaled to the value row
    // (OptionStandardize, OptionKeepInRange).
    void weightedRowStatistics(const CalcRequest &request);
    // Names matrix4's columns (OperationByCategory) or rows (OperationPerColumn,
    // OperationWeightedPerColumn, axes of the ordinations).
    void labelResults(const CalcRequest &request);

    // --- Discriminant and correspondence analysis, regressions, the dispatcher ---
    // (lda.cpp, correspondence.cpp, regression*.cpp, logistic.cpp, lommath_calculate.cpp)
    // Runs one request on the collected data: 1 when it ran, 0 when nothing was computed,
    // with the reason in message where there is one (the caller keeps its own default).
    // A failed ordination or discriminant analysis counts as run, its reason in message.
    // Nothing is shown or asked here; the caller tells the user.
    int calculate(const CalcRequest &request, QString &message);
    // Discriminant scores of the input's complete relevés into matrix4, classes from the
    // labels of frame1. False with the reason in message when it cannot run or fails.
    bool discriminantAnalysis(const lomMatrix &input, const CalcRequest &request, QString &message);
    // Standardised column scores of the first accepted axes into matrix4 (emptied first).
    // Columns without any value above 0 (relevés without species) are left out of the
    // analysis: their scores are MissingValue and their tags go to leftOutColumns. False
    // with message "CA failed" when the decomposition fails, matrix4 then empty. When no
    // axis comes out (one species with cover, say), matrix4 is empty and noAxisReason says why.
    bool computeCA(const lomMatrix &input, const CalcRequest &request, QString &message);
    // Plain means per row (per column), missing values included as numbers.
    static QList<double> rowMeans(const lomMatrix &matrix);
    static QList<double> columnMeans(const lomMatrix &matrix);
    // Fits every data row on the variable rows: fit_/resid_ rows into matrix4 and reports
    // into resultLines as the options ask. 1 when any response was fitted, else 0. A response
    // refused for want of relevés is named in message (may be null) with the reason.
    int linearRegression(const CalcRequest &request, QString *message = nullptr);
    // Least squares of the response on the rows of explanatory (cases as columns, nothing
    // missing) into fit (leastsquares.h): coefficients b1..bk, then the intercept;
    // MissingValue for a row left out as aliased. False without explanatory rows or with no
    // more relevés than terms kept.
    static bool fitLinear(const QList<double> &response, const lomMatrix &explanatory,
                          LeastSquaresFit &fit);
    // Fitted values, residuals and the fit's sums, shares and degrees of freedom over every
    // relevé of explanatory; masked relevés (mask may be null) get MissingValue. A missing
    // coefficient (a row left out) counts in neither the fit nor the degrees of freedom.
    static RegressionResult linearFitResult(const QString &name, const QList<double> &coefficients,
                                            const QList<double> &response,
                                            const lomMatrix &explanatory, const QBitArray *mask);
    // Appends the report lines of one fit: coefficients with standard errors and Student-t
    // p-values, the model's shares and its F test; fit is the least squares the result came
    // from, on the rows of explanatory. A row left out shows NA throughout, as in R's
    // summary(lm()).
    static void regressionReport(const RegressionResult &result, const LeastSquaresFit &fit,
                                 const lomMatrix &explanatory, QStringList &lines,
                                 const NumberFormat &format);
    // Class probabilities of the labelled, complete relevés at the maximum likelihood into
    // matrix4 and their ranking into frame4. False with the reason in message when there is
    // nothing to fit or the library did not fit the model (message "" when there were no
    // rows); true with a notice in message when the variables separate the classes.
    bool logisticRegression(const CalcRequest &request, QString &message);
};
