// Correspondence analysis of a table of non-negative values, and the row and column means it uses.
#include "lommath.h"

#include <cmath>

#include <libalglib/linalg.h>

#include "calcrequest.h"
#include "memoryshortage.h"

QList<double> lomMath::rowMeans(const lomMatrix &matrix)
{
    const int n = matrix.colCount();
    QList<double> means;
    means.reserve(matrix.rowCount());
    for (int i = 0; i < matrix.rowCount(); ++i) {
        const double sum = matrix.rowSum(i);
        means.append(n > 0 ? sum / n : sum);
    }
    return means;
}

QList<double> lomMath::columnMeans(const lomMatrix &matrix)
{
    const int m = matrix.rowCount();
    const int n = matrix.colCount();
    QList<double> means = filledListOrThrow<QList<double>>(n, 0.0);
    for (int i = 0; i < m; ++i) {
        const QList<double> &row = matrix.rows.at(i);
        for (int j = 0; j < n; ++j)
            means[j] += row.value(j, MissingValue);
    }
    if (m > 0) {
        for (double &mean : means)
            mean /= m;
    }
    return means;
}

namespace {

// The columns that hold a species, by index; the tags of the others go to `leftOut`. A
// relevé without any species has no profile: it is left out, as vegan's cca refuses it, and
// gets no score; kept in, it would stand at the centre and enter the standardisation of the
// others' scores.
QList<int> columnsWithSpecies(const QList<double> &columnMeans, const QList<int> &columnTags, QList<int> &leftOut)
{
    QList<int> kept;
    leftOut.clear();
    for (int j = 0; j < columnMeans.size(); ++j) {
        if (columnMeans.at(j) > 0 || std::isnan(columnMeans.at(j)))
            kept.append(j);
        else
            leftOut.append(columnTags.value(j, -1));
    }
    return kept;
}

double meanOf(const QList<double> &values, int count)
{
    double total = 0;
    for (double value : values)
        total += value;
    return count > 0 ? total / count : 0;
}

// Why the analysis gives no axis: too few species with cover or relevés with species, no
// profile differing from the others, or no axis that passes the request's least deviation
// and share. The table then stays as it was.
QString noAxisReasonOf(const lomMatrix &input, qsizetype relevesWithSpecies, int axesWithWeight)
{
    int speciesWithCover = 0;
    for (int i = 0; i < input.rowCount() && speciesWithCover < 2; ++i)
        speciesWithCover += input.rowSum(i) > 0 ? 1 : 0;
    QString reason;
    if (speciesWithCover < 2)
        reason = (speciesWithCover == 0 ? QStringLiteral("Keine Art hat eine Deckung")
                                        : QStringLiteral("Nur eine Art hat eine Deckung"))
                 + QStringLiteral(": Die Korrespondenzanalyse braucht mindestens zwei Arten mit Deckung und "
                                  "gibt keine Achse aus.");
    else if (relevesWithSpecies < 2)
        reason = QStringLiteral("Nur eine Aufnahme enthält Arten: Die Korrespondenzanalyse braucht mindestens "
                                "zwei Aufnahmen mit Arten und gibt keine Achse aus.");
    else if (axesWithWeight == 0)
        reason = QStringLiteral("Alle Aufnahmen enthalten die Arten in denselben Anteilen: Die "
                                "Korrespondenzanalyse findet keine Achse.");
    else
        reason = QStringLiteral("Keine Achse der Korrespondenzanalyse erreicht die min. Standardabweichung "
                                "und den min. Anteil abweichender Werte.");
    return reason + QStringLiteral("\nDie Tabelle bleibt unverändert.");
}

// Standardised residuals (x - e) / sqrt(e) with the expectation e = row total x column total
// / grand total, that is row mean x column mean / grand mean, and their singular values `w`
// and right singular vectors `vt`. The product of the means alone would leave the table's
// average profile in the residuals as one more axis, constant after weighting and usually
// the first. `scale` gets the sum of x² / e, the squared size of the table the residuals are
// taken from, against which rounding in them is measured. A cell whose expectation is 0 (its
// species or relevé holds nothing) has a residual of 0; any expectation above 0, of values in
// whatever unit, is one. False when the decomposition failed.
bool decomposeResiduals(const lomMatrix &input, const QList<int> &kept, const QList<double> &c, const QList<double> &r,
                        double grandMean, alglib::real_1d_array &w, alglib::real_2d_array &vt, double &scale)
{
    const int m = input.rowCount();
    const int n = int(kept.size());
    alglib::real_2d_array a;
    alglib::real_2d_array u;
    scale = 0;
    try {
        a.setlength(m, n);
        for (int i = 0; i < m; ++i) {
            const QList<double> &row = input.rows.at(i);
            for (int t = 0; t < n; ++t) {
                const double e = grandMean > 0 ? c.at(t) * r.at(i) / grandMean : 0.0;
                const double x = row.value(kept.at(t), MissingValue);
                a[i][t] = e > 0.0 ? (x - e) / std::sqrt(e) : 0.0;
                scale += e > 0.0 ? x * x / e : 0.0;
            }
        }
        // Only the right singular vectors are used; the thin set holds every one that
        // belongs to a singular value, so no memory goes to the left ones or to the
        // arbitrary vectors of the null space.
        return alglib::rmatrixsvd(a, m, n, 0, 1, 2, w, u, vt);
    } catch (const alglib::ap_error &) {
        return false;
    }
}

// The number of leading axes whose singular value is not zero up to rounding: the others
// carry nothing of the table. Rounding is measured against the table's own scale (`scale`
// of decomposeResiduals, the grand total times 1 + the total inertia), not against the first
// singular value, which is rounding itself when every relevé holds the species in the same
// proportions. The least eigenvalue kept is thus about 1e-12 of the table's inertia plus 1;
// rounding leaves some 1e-30. Below 1e-10 of the first, an axis is the decomposition's own
// rounding.
int axesWithWeight(const alglib::real_1d_array &w, const alglib::real_2d_array &vt, int m, int n, double scale)
{
    constexpr double LeastShareOfScale = 1e-12;
    int available = 0;
    if (m > 0 && n > 0 && w.length() > 0 && w[0] > 0.0) {
        while (available < w.length() && available < vt.rows() && w[available] > 1e-10 * w[0]
               && w[available] * w[available] > LeastShareOfScale * scale)
            ++available;
    }
    return available;
}

// Appends to `result` the column scores of the request's count of axes, the first of the
// `available` ones of `vt` that can be standardised (minimum deviation and share of the
// request); an axis that cannot is skipped and the next one taken. The scores stand at the columns'
// places among all `columns` of the input, the left-out ones without a score. Before it is
// standardised an axis weighs each column by its share of the table, as vegan's unscaled
// scores (`cca(…)$CA$u`) do: their mean square under those weights is 1 in any unit of the
// values, so that the least deviation means the same for covers, shares or counts.
void appendAxisScores(const QList<int> &kept, const QList<double> &c, qsizetype columns,
                      const alglib::real_2d_array &vt, int available, const CalcRequest &request, lomMatrix &result)
{
    const int n = int(kept.size());
    double total = 0.0;
    for (double weight : c)
        total += weight > 0.0 ? weight : 0.0;
    int skipped = 0;
    for (int j = 0; j < skipped + request.outputCount && j < available; ++j) {
        QList<double> axis = filledListOrThrow<QList<double>>(n, 0.0);
        for (int t = 0; t < n; ++t)
            axis[t] = c.at(t) > 0.0 ? vt[j][t] / std::sqrt(c.at(t) / total) : 0.0;
        if (!lomMath::standardizeList(axis, true, true, request.minDeviation, request.minShare)) {
            ++skipped;
            continue;
        }
        QList<double> scores = filledListOrThrow<QList<double>>(columns, MissingValue);
        for (int t = 0; t < n; ++t)
            scores[kept.at(t)] = axis.at(t);
        result.appendRow(scores, -1, QString());
    }
}

}   // namespace

bool lomMath::computeCA(const lomMatrix &input, const CalcRequest &request, QString &message)
{
    noAxisReason.clear();
    const int m = input.rowCount();
    const QList<int> columnTags = input.colTags;
    const QList<double> allColumnMeans = columnMeans(input);
    const QList<int> kept = columnsWithSpecies(allColumnMeans, columnTags, leftOutColumns);
    const int n = int(kept.size());
    QList<double> c;
    c.reserve(n);
    for (int j : kept)
        c.append(allColumnMeans.at(j));
    // The left-out columns add nothing to a row, so the row means over all columns are
    // those over the kept ones up to a factor that the grand mean below cancels.
    const QList<double> r = rowMeans(input);
    const double grandMean = meanOf(r, m);

    alglib::real_1d_array w;
    alglib::real_2d_array vt;
    double scale = 0;
    // A value that is no finite number leaves no expectation to compare with.
    bool decomposed = std::isfinite(grandMean);
    if (decomposed && m > 0 && n > 0)
        decomposed = decomposeResiduals(input, kept, c, r, grandMean, w, vt, scale);
    matrix4.clear();
    if (!decomposed) {
        leftOutColumns.clear();
        message = QStringLiteral("CA failed");
        return false;
    }
    const int available = axesWithWeight(w, vt, m, n, scale);
    appendAxisScores(kept, c, allColumnMeans.size(), vt, available, request, matrix4);
    if (matrix4.rowCount() > 0)
        matrix4.colTags = columnTags;
    else if (request.outputCount > 0)
        noAxisReason = noAxisReasonOf(input, n, available);
    labelResults(request);
    return true;
}
