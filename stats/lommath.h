// The statistics engine: the work data of one calculation and the routines working on it.
#pragma once

#include <QBitArray>
#include <QList>
#include <QObject>
#include <QStringList>

#include <libalglib/ap.h>

#include "lomdataframe.h"
#include "lommatrix.h"
#include "numbertext.h"
#include "statselection.h"

struct CalcRequest;

// Holds the data of one calculation. Intake targets (the role-mark bits of the table):
// 1 -> matrix1, 4 -> matrix2, 2 -> matrix3, 8/16/32 -> frame1/2/3, 64 -> valueList.
class lomMath : public QObject
{
public:
    explicit lomMath(QObject *parent = nullptr);

    lomMatrix matrix1;      // data rows; the responses of a regression
    lomMatrix matrix2;      // species rows with converted cover values
    lomMatrix matrix3;      // variable rows: explanatory or numeric pairing rows
    lomMatrix matrix4;      // result rows, column tag = table column of each value
    lomDataframe frame1;    // treatment rows (group labels)
    lomDataframe frame2;    // strata rows
    lomDataframe frame3;    // identifier rows of paired tests
    lomDataframe frame4;    // ranking table, its rows become header rows
    QList<double> valueList;   // the weight row
    QStringList resultLines;   // TAB-separated lines for a result window

    // --- Data intake ---
    // Empties the four matrices, the four text tables, valueList and resultLines.
    void clearData();
    // One table row into the target. Texts that are no number become MissingValue; the
    // first row of a matrix sets its column tags 0..n-1. Target 64 replaces valueList;
    // option 2 takes signed square roots there (missing entries stay missing).
    void addRow(const QStringList &texts, int tag, const QString &name, int target, int option);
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

    // --- List operations of the engine ---
    // The sign-test statistic: max(p, q) + half the ties (ties: 0 .. 1e-10); 0 when empty.
    static double signStatistic(const QList<double> &values);
    // Centres and/or scales the list in place; false when scaling finds a spread below
    // leastDeviation (> 1e-10) or fewer than leastShare of the values lie above the
    // threshold or below its negative (leastShare > 1e-10).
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
    // Operation 12: statistics of every data row per category of the strata rows, as blocks
    // of resultLines; matrix4 keeps the last category's rows.
    void evaluateByCategory(const CalcRequest &request);
    // Operation 13: statistics of every relevé over the data rows, of data rows paired with
    // variable rows (41) or of neighbouring relevés of one series (42); one column per relevé.
    void evaluateColumns(const CalcRequest &request);
    // Operation 14: per relevé (column of matrix2) the weighted statistics of every column of
    // matrix1 over the rows present in the relevé.
    void evaluateWeighted(const CalcRequest &request);
    // A TAB followed by matrix4's column names joined by TAB.
    QString resultColumnHeader() const;
    // Operation 21: per value row the statistics within every group of relevés sharing a
    // text of a grouping row (frame1), or of all grouping rows together (option 0x2000).
    void groupStatistics(const CalcRequest &request);
    // Operation 22: per weighting row (matrix2) the weighted statistics of every value row
    // over the relevés where it is present, optionally rescaled to the value row (0x1, 0x2).
    void weightedRowStatistics(const CalcRequest &request);
    // Names matrix4's columns (operation 12) or rows (13, 14, axes of the ordinations).
    void labelResults(const CalcRequest &request);
};
