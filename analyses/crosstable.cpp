// Cross table of two categorisations: counting, scores for the order, tau-c and the result lines.
#include "crosstable.h"
#include "checkedlists.h"

#include "calcrequest.h"
#include "calcresults.h"
#include "categories.h"
#include "crosstau.h"
#include "hashtables.h"
#include "interaction.h"
#include "lombuf.h"
#include "liststats.h"
#include "memoryshortage.h"
#include "messages.h"
#include "textfiles.h"

namespace {

const QString Tab = QStringLiteral("\t");

// The index of each item's label in the labels; -1 for none.
QList<int> labelIndexes(const QStringList &labels, const QStringList &items)
{
    HashMap<QString, int> index;
    index.reserve(labels.size());
    for (int i = 0; i < labels.size(); ++i)
        index.insert(labels.at(i), i);
    QList<int> positions;
    positions.reserve(items.size());
    // An item without a label still gets an entry, so position k keeps belonging to relevé k.
    for (const QString &item : items)
        positions.append(index.value(item, -1));
    return positions;
}

// Per label the mean of the numbers of the header row in the relevés of that label;
// MissingValue for a label without numbers.
QList<double> labelMeans(const QStringList &row, const QList<int> &positions, int labels)
{
    QList<QList<double>> values = filledListOrThrow<QList<QList<double>>>(labels);
    for (int k = 0; k < positions.size(); ++k) {
        if (positions.at(k) < 0)
            continue;
        bool ok = false;
        const double v = row.value(k).toDouble(&ok);
        // A text that is no number, or a cell missing at the end of the row, is left out instead
        // of counting as 0: "3", "" and "5" give the mean 4.
        if (ok)
            values[positions.at(k)].append(v);
    }
    QList<double> means;
    means.reserve(labels);
    for (const QList<double> &list : values)
        means.append(list.isEmpty() ? MissingValue : listMean(list));
    return means;
}

// The first-axis scores of the matrix's columns by correspondence analysis; a failed
// analysis adds its reason to `failures` and gives no scores.
QList<double> caColumnScores(lomMath &math, const lomMatrix &matrix, const CalcRequest &request,
                             QStringList *failures)
{
    // Scores of an earlier run must go first, because the return below takes any row in matrix4 as
    // the result of this one.
    math.clearData();
    QString message;
    if (!math.computeCA(matrix, request, message) && failures)
        failures->append(message);
    return math.matrix4.rowCount() > 0 ? math.matrix4.rows.first() : QList<double>();
}

// Sums are held as double but are whole numbers here. Going through an integer writes all digits,
// where the default text form of a double would turn 1234567 into 1.23457e+06.
QString count(double value)
{
    return QString::number(qRound64(value));
}

// The lines of the counts: a heading of the column names, per row its counts, sum, matching
// count and share of matches, then the same sums per column, closed by an empty line.
QStringList countLines(const lomMatrix &m, const NumberFormat &format)
{
    const int columns = m.colCount();
    QStringList lines;
    QStringList heading = listOrThrow<QString>({QString()});
    for (int j = 0; j < columns; ++j)
        heading << m.colName(j);
    // The empty field sets the sums apart from the counts. Each row line below needs the same
    // empty field to stay under its heading.
    heading << QString() << QStringLiteral("Anzahl") << QStringLiteral("Treffer")
            << QStringLiteral("Anteil Treffer");
    lines << heading.join(Tab);
    double total = 0, hits = 0;
    for (int i = 0; i < m.rowCount(); ++i) {
        QStringList line = listOrThrow<QString>({m.rowName(i)});
        for (int j = 0; j < columns; ++j)
            line << QString::number(m.value(i, j), 'g', 6);
        const double n = m.rowSum(i);
        const double h = m.rowSumMatching(i);
        // The share is the matching count over the row sum: 3 of 4 gives 0.75. Only the share
        // follows the chosen number format.
        line << QString() << count(n) << count(h) << formatNumber(h / n, &format);
        lines << line.join(Tab);
    }
    lines << QString();
    QStringList sums = listOrThrow<QString>({QStringLiteral("Anzahl")});
    QStringList colHits = listOrThrow<QString>({QStringLiteral("Treffer")});
    QStringList shares = listOrThrow<QString>({QStringLiteral("Anteil Treffer")});
    for (int j = 0; j < columns; ++j) {
        const double n = m.colSum(j);
        const double h = m.colSumMatching(j);
        // The grand totals grow here, in the column loop alone; adding the row sums too would
        // count each relevé twice.
        total += n;
        hits += h;
        sums << count(n);
        colHits << count(h);
        shares << formatNumber(h / n, &format);
    }
    // The grand totals stand under the headings of the sum columns: one empty field leads to
    // "Anzahl", two to "Treffer" and three to "Anteil Treffer".
    sums << QString() << count(total);
    colHits << QString() << QString() << count(hits);
    shares << QString() << QString() << QString() << formatNumber(hits / total, &format);
    lines << sums.join(Tab) << colHits.join(Tab) << shares.join(Tab) << QString();
    return lines;
}

}   // namespace

// Builds both categorisations over the relevés, counts their pairs in a matrix, derives scores if
// the order asks for them, and appends the test results to the counts. Problems are added to
// failures, which may be null, and the lines are returned all the same.
QStringList crossTableLines(LomBuf &doc, const CalcRequest &request, QStringList *failures)
{
    // The text holds the row criterion, a comma and the column criterion, such as "1000,0100".
    const QStringList parts = request.selectionText.split(QLatin1Char(','));
    QStringList rowLabels, rowItems, colLabels, colItems;
    doc.buildCategories(0, rowLabels, rowItems, parts.value(0), 0, nullptr, true);
    doc.buildCategories(0, colLabels, colItems, parts.value(1), 0, nullptr, true);

    lomMatrix m;
    m.fill(int(rowLabels.size()), int(colLabels.size()), 0);
    m.rowTitle = criterionLabel(doc, parts.value(0));
    m.colTitle = criterionLabel(doc, parts.value(1));
    // Names lose their TABs because the lines are joined by TAB; one inside a name would shift the
    // columns after it.
    for (int j = 0; j < colLabels.size(); ++j)
        m.setColName(shownCategoryLabel(colLabels.at(j)), j);
    for (int i = 0; i < rowLabels.size(); ++i)
        m.setRowName(shownCategoryLabel(rowLabels.at(i)), i);

    // The lookup uses the raw labels, not the shown names set above, since the items still contain
    // their TABs.
    const QList<int> rowOf = labelIndexes(rowLabels, rowItems);
    const QList<int> colOf = labelIndexes(colLabels, colItems);
    // Entry k of both lists is the same relevé, so each one adds to a single cell: rows 0, 1, 0
    // with columns 1, 1, 1 give 2 in cell (0,1) and 1 in cell (1,1).
    for (int k = 0; k < rowOf.size() && k < colOf.size(); ++k)
        m.increment(rowOf.at(k), colOf.at(k));

    QList<double> rowScores, colScores;
    if (request.orderMode == OrderByRowMean) {
        const int s = request.orderRow;
        const QChar type = doc.getRowType(KopfHeadArea, s);
        // Only a header row of type 'F' or 'I' supplies means; with another type both score lists
        // stay empty.
        if (s >= 0 && s < doc.kopfRowCount() && (type == QLatin1Char('F') || type == QLatin1Char('I'))) {
            // The same header row scores both sides, grouped once by row category and once by
            // column category.
            rowScores = labelMeans(doc.rowCells(KopfDataArea, s), rowOf, int(rowLabels.size()));
            colScores = labelMeans(doc.rowCells(KopfDataArea, s), colOf, int(colLabels.size()));
        }
    } else if (request.orderMode == OrderByCorrespondence) {
        colScores = caColumnScores(doc.math(), m, request, failures);
        // The helper returns column scores only, so the row scores come from a second analysis of
        // the transposed matrix. The first scores are already copied into colScores when that run
        // clears the engine's data.
        lomMatrix transposed;
        m.copyTo(transposed, true);
        rowScores = caColumnScores(doc.math(), transposed, request, failures);
        doc.math().clearData();
    }
    TauTest test = crossTableTau(m, request.orderMode, rowScores, colScores);
    // This result replaces the first one, so the τ and p-value written below belong to the order
    // by mean positions, which is given no scores.
    if (request.optionBits & OptionTauReordered)
        test = crossTableTau(m, OrderByMeanPositions, {}, {});

    // The counts are written after the τ calls and so show the matrix as those calls leave it.
    QStringList lines = countLines(m, request.numberFormat);
    lines << QStringLiteral("Zeilen:") + Tab + m.rowTitle;
    lines << QStringLiteral("Spalten:") + Tab + m.colTitle;
    lines << QStringLiteral("Korrelation") + Tab + QStringLiteral("(Kendall's τ)") + Tab
                 + formatNumber(test.tau);
    lines << QStringLiteral("Test") + Tab + QStringLiteral("(p-Wert τ)") + Tab + formatNumber(test.p);
    // A missing τ is passed on as missing instead of squaring its marker; a τ of -0.5 gives 0.25.
    const bool undefined = isMissing(test.tau);
    lines << QStringLiteral("Bestimmtheitsmass") + Tab + QStringLiteral("(τ^2)") + Tab
                 + formatNumber(undefined ? MissingValue : test.tau * test.tau);
    if (undefined && failures)
        failures->append(QStringLiteral("Kendall's τ ist nicht definiert, da die Kreuztabelle nur eine "
                                        "Zeilen- oder Spaltenkategorie hat; τ und sein p-Wert sind als "
                                        "NA angegeben."));
    return lines;
}

// Checks the selection, computes the lines, then reports the failures before the table opens. A
// failed analysis or an undefined τ does not keep the table from being shown.
void crossTable(LomBuf &doc, const CalcRequest &request, QWidget *parent)
{
    const QStringList parts = request.selectionText.split(QLatin1Char(','));
    // The selection needs two parts, and at least one header row chosen for the row criterion.
    if (parts.size() < 2 || !parts.first().contains(QLatin1Char('1'))) {
        showMessage(QStringLiteral("Keine Kategorien gewählt.\nBitte nochmal versuchen."), QString(),
                    parent);
        return;
    }
    QStringList lines;
    QStringList failures;
    {
        // The inner block ends the busy state before any message or the modal window waits for the
        // user.
        BusyCursor busy;
        lines = crossTableLines(doc, request, &failures);
    }
    for (const QString &failure : std::as_const(failures))
        showMessage(failure, QString());
    // Column 0 makes the first field of each line, the category name, the row label.
    showResultLines(lines, 0, tableWindowTitle(QStringLiteral("Kreuztabelle"), doc.fileName()), parent,
                    doc.dialogFolder());
}
