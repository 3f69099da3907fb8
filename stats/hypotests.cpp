// The test command: header, the three designs, differences of paired relevés, significance stars.
#include "hypotests.h"

#include <algorithm>

#include "calcrequest.h"
#include "hashtables.h"
#include "lommath.h"
#include "textfunctions.h"

namespace {

const QString TooFewSamples =
    QStringLiteral("Weniger als 2 Stichproben.\nIch kann diesen Test nicht rechnen.");

// The test columns in table order: test bit, classic or randomised, title.
struct TestColumn {
    std::uint32_t test;
    // A column appears only when its test bit and its form bit are both set. The form bits are
    // shared by the tests, so rank and t with randomised alone give two columns.
    std::uint32_t form;
    const char *title;
};

const TestColumn TestColumns[] = {
    {TestRank, TestClassic, "Rangsummen-Test"},
    {TestRank, TestRandomised, "Rangsummen-Test randomisiert"},
    {TestT, TestClassic, "t-Test"},
    {TestT, TestRandomised, "t-Test randomisiert"},
    {TestSign, TestClassic, "Vorzeichen-Test"},
    {TestSign, TestRandomised, "Vorzeichen-Test randomisiert"},
};

// Refuses fewer than two labels: false with the message in `text`.
bool acceptLabelCount(const QStringList &labels, QString &text)
{
    // The message replaces whatever the text held, in runTests the header written just before.
    if (labels.size() < 2) {
        text = TooFewSamples;
        return false;
    }
    return true;
}

}   // namespace

// The limits are strict: 0.05 gets no star, 0.01 gets one and 0.001 gets two. For 0.004 the first
// test for three stars fails and the next gives "**".
QString significanceStars(double p)
{
    // Negated so that a NaN p, for which every comparison is false, leaves here without stars
    // instead of falling through to "*".
    if (!(p < 0.05))
        return QString();
    if (p < 0.001)
        return QStringLiteral("***");
    if (p < 0.01)
        return QStringLiteral("**");
    return QStringLiteral("*");
}

QString undefinedTTestNotice(const QStringList &rows)
{
    const QString named = firstTenNamed(rows, rows.size());
    // The count is filled in before the names are appended, so a "%1" inside a row name stays as
    // it is.
    return (rows.size() == 1
                ? QStringLiteral("Der t-Test ist nicht definiert, da die Werte konstant sind (Standardfehler 0); "
                                 "sein p-Wert ist als NA angegeben: ")
                : QStringLiteral("Der t-Test ist in %1 Zeilen nicht definiert, da die Werte konstant sind "
                                 "(Standardfehler 0); seine p-Werte sind als NA angegeben: ")
                      .arg(rows.size()))
           + named;
}

QString groupPairName(const QString &first, const QString &second, const QString &variable)
{
    return first + QStringLiteral(" - ") + second + QStringLiteral(" (") + variable
           + QLatin1Char(')');
}

void forEachLabelPair(QStringList labels,
                      const std::function<void(const QString &, const QString &)> &visit)
{
    // The list is a copy, so the caller's order is untouched. Sorting makes the pairs independent
    // of the column order: B, C, A visits A-B, A-C, B-C, and the first of a pair is the smaller
    // label.
    std::sort(labels.begin(), labels.end());
    for (qsizetype l = 0; l < labels.size(); ++l)
        for (qsizetype m = l + 1; m < labels.size(); ++m)
            visit(labels.at(l), labels.at(m));
}

QString lomMath::testHeader(const CalcRequest &request)
{
    QString header = QStringLiteral("Variable");
    for (const TestColumn &column : TestColumns)
        if ((request.testBits & column.test) && (request.testBits & column.form))
            header += QLatin1Char('\t') + QLatin1String(column.title);
    QStringList descriptive;
    switch (request.operation) {
    case OperationOneSampleTests:
        descriptive = {"Mittelwert", "Standardabweichung", "Standardfehler", "Anzahl Werte"};
        break;
    case OperationTwoSampleTests:
        descriptive = {"Mittelwert 1", "Mittelwert 2", "Standardabweichung 1",
                       "Standardabweichung 2", "Standardfehler 1", "Standardfehler 2",
                       "Anzahl 1", "Anzahl 2"};
        break;
    case OperationPairedTests:
        descriptive = {"Differenz 2 - 1", "Standardabw. der Differenz",
                       "Standardfehler der Diff.", "Anzahl Werte"};
        break;
    default:
        break;
    }
    for (const QString &title : descriptive)
        header += QLatin1Char('\t') + title;
    return header;
}

// Gives the number of group labels. Without a group table groupLabels returns one empty label, so
// two-sample tests count 1, which runTests refuses as too few.
int lomMath::testSampleCount(const CalcRequest &request) const
{
    const bool ignoreCase = request.optionBits & OptionIgnoreCase;
    switch (request.operation) {
    case OperationTwoSampleTests:
        return int(groupLabels(8, ignoreCase).size());
    case OperationPairedTests:
        return frame3.rowCount() == 0 ? 0 : int(groupLabels(8, ignoreCase).size());
    default:
        return 0;
    }
}

// On true the text holds the header line; on false it holds the message for the user and no test
// has run.
bool lomMath::runTests(const CalcRequest &request, QString &text)
{
    text = testHeader(request);
    // Emptied on each run so that rows noted by an earlier run are not reported again.
    undefinedTTests.clear();
    const bool ignoreCase = request.optionBits & OptionIgnoreCase;
    switch (request.operation) {
    case OperationOneSampleTests:
        testSampleRows(request, matrix1);
        return true;
    case OperationTwoSampleTests: {
        const QStringList labels = groupLabels(8, ignoreCase);
        if (!acceptLabelCount(labels, text))
            return false;
        testGroupPairs(request, labels);
        return true;
    }
    case OperationPairedTests: {
        if (frame3.rowCount() == 0) {
            text = QStringLiteral("Bitte eine ID wählen.\nOhne ID kann ich diesen Test nicht rechnen.");
            return false;
        }
        const QStringList labels = groupLabels(8, ignoreCase);
        if (!acceptLabelCount(labels, text))
            return false;
        forEachLabelPair(labels, [&](const QString &first, const QString &second) {
            lomMatrix a;
            lomMatrix b;
            lomMatrix d;
            // Declared inside the visit because groupMatrix appends to these lists; entry i must
            // name column i of its matrix.
            QStringList idsA;
            QStringList idsB;
            groupMatrix(8, first, ignoreCase, a, &idsA);
            groupMatrix(8, second, ignoreCase, b, &idsB);
            // The second group minus the first, as the header's "Differenz 2 - 1" says. The
            // differences are then tested as a single sample.
            pairDifferences(a, b, d, idsA, idsB);
            for (QString &name : d.rowNames)
                name = groupPairName(first, second, name);
            testSampleRows(request, d);
        });
        return true;
    }
    default:
        return true;
    }
}

void lomMath::pairDifferences(const lomMatrix &a, const lomMatrix &b, lomMatrix &d,
                              const QStringList &idsA, const QStringList &idsB)
{
    // First position of every identifier of B, so that matching stays linear.
    d.clear();
    HashMap<QString, int> firstInB;
    // Walking backwards lets the lowest position of a repeated identifier be the one that stays.
    for (int j = int(idsB.size()) - 1; j >= 0; --j)
        firstInB.insert(idsB.at(j), j);
    // With idsA x, y, x and idsB y, x, x the result has two columns: B's column 1 minus A's 0,
    // then B's 0 minus A's 1. The second x of A is skipped.
    HashSet<QString> done;
    for (int i = 0; i < idsA.size(); ++i) {
        const QString &id = idsA.at(i);
        if (!done.insert(id))
            continue;
        // Identifiers are compared exactly, even when the group labels ignore case. Those found in
        // one group only add no column.
        const auto found = firstInB.find(id);
        if (found == firstInB.end())
            continue;
        QList<double> column;
        column.reserve(a.rowCount());
        for (int k = 0; k < a.rowCount(); ++k) {
            const double va = a.value(k, i);
            const double vb = b.value(k, found->second);
            // Checked before subtracting, since a difference with the missing-value marker would
            // look like a real number.
            column.append(isMissing(va) || isMissing(vb) ? MissingValue : vb - va);
        }
        d.appendColumn(column, -1, QString());
    }
    // Every data row keeps its row, also when no identifier matched.
    for (int k = 0; k < a.rowCount(); ++k) {
        // Without a match no column was added and the rows do not exist yet; they must before the
        // name and tag are set by index.
        if (k >= d.rowCount())
            d.appendRow({}, -1, QString());
        d.rowNames[k] = a.rowNames.value(k);
        d.rowTags[k] = -1;
    }
}
