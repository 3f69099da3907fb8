// Placing calculation results: new header rows, Scores texts of the row results and result lists.
#include "calcresults.h"

#include "analysisresultwindow.h"
#include "calcdata.h"
#include "calcrequest.h"
#include "lombuf.h"
#include "messages.h"
#include "numbertext.h"
#include "textfiles.h"
#include "textfunctions.h"

namespace {

// Takes what the statistics engine in doc.math() has computed and brings it into the table or a
// result window. runCalculation drives this: it asks for consent where needed, lets the engine
// calculate, tells what was left out, then picks the output by operation and, failing that, by
// category. Numbers from matrix4 and texts from frame4 become new header rows or Scores texts,
// while resultLines become Scores texts or a window. Score rows are matched to table rows by
// repeating the row tests of the data provision, so role marks and row types must not change
// between collecting and placing.
const QChar Tab = QLatin1Char('\t');

// Writes the result lines into the Scores field of the header rows: text j goes to header
// row j, header rows past the last line get an empty text.
void writeScoreLines(LomBuf &doc, const QStringList &lines)
{
    QStringList texts = scoreTextsOfLines(lines);
    // Makes the list exactly as long as the header area: missing texts are filled up as empty
    // ones, and texts beyond the last header row are dropped.
    texts.resize(doc.kopfRowCount());
    RowResultOptions options;
    options.kind = QLatin1Char('k');
    options.fieldBits = ResultField::Scores;
    doc.setRowResults(options, QStringLiteral("Scores"), texts);
}

// The engine's result lines: written as Scores texts (and then shown only when asked) or
// shown. True when they were written into the table.
bool placeResultLines(LomBuf &doc, const CalcRequest &request, QWidget *parent)
{
    const QStringList &lines = doc.math().resultLines;
    // Without lines there is neither a window nor a change to the table, so the caller gets false
    // even when Scores texts were asked for.
    if (lines.isEmpty())
        return false;
    if (request.optionBits & OptionScoresField) {
        writeScoreLines(doc, lines);
        if (request.optionBits & OptionShowResults)
            showResultLines(lines, -1, calculationTitle(doc, request), parent, doc.dialogFolder());
        return true;
    }
    showResultLines(lines, -1, calculationTitle(doc, request), parent, doc.dialogFolder());
    return false;
}

// Tests of more than two samples run pair by pair only when the user agrees.
bool samplesConfirmed(const lomMath &math, const CalcRequest &request)
{
    // The sample count is asked for tests alone; other categories pass without a question. This
    // has to run before calculate, because a refusal must leave no results behind.
    if (request.category != CategoryTests)
        return true;
    const int samples = math.testSampleCount(request);
    return samples <= 2
           || askQuestion(QStringLiteral("Mehr als 2 Stichproben (nämlich %1).").arg(samples),
                          QStringLiteral("Weiter?"))
                  == AnswerYes;
}

// Names the relevés an analysis left out for want of species, by column number and the
// text of the first header row; at most ten, the rest counted.
QString leftOutNotice(const LomBuf &doc, const QList<int> &columns)
{
    constexpr int Named = 10;
    QStringList names;
    // Stops after ten names, but the full column count still goes to firstTenNamed below, so that
    // the remainder can be counted.
    for (int k = 0; k < columns.size() && k < Named; ++k) {
        const int c = columns.at(k);
        const QString label = doc.kopfRowCount() > 0 ? doc.getCellText({KopfDataArea, 0, c}) : QString();
        // Columns are counted from 0 inside and shown from 1: column 4 whose first header row
        // reads "A12" appears as "5 (A12)". With an empty text, or in a table without header rows,
        // the number stands alone.
        names << QString::number(c + 1) + (label.isEmpty() ? QString() : QStringLiteral(" (") + label + QLatin1Char(')'));
    }
    const QString named = firstTenNamed(names, columns.size());
    const bool one = columns.size() == 1;
    return (one ? QStringLiteral("Eine Aufnahme enthält keine Art; die Korrespondenzanalyse lässt sie aus, "
                                 "sie erhält keine Werte.\nSpalte ")
                : QStringLiteral("%1 Aufnahmen enthalten keine Art; die Korrespondenzanalyse lässt sie aus, "
                                 "sie erhalten keine Werte.\nSpalten ")
                      .arg(columns.size()))
           + named;
}

// The group statistics leave out a text that only one relevé holds: a group needs two
// relevés. Names the first ten.
QString singleMemberNotice(const QStringList &groups)
{
    const QString named = firstTenNamed(groups, groups.size());
    return (groups.size() == 1
                ? QStringLiteral("Eine Kategorie hat nur eine Aufnahme; sie bildet keine Gruppe und "
                                 "erhält keine Spalten: ")
                : QStringLiteral("%1 Kategorien haben nur eine Aufnahme; sie bilden keine Gruppe und "
                                 "erhalten keine Spalten: ")
                      .arg(groups.size()))
           + named;
}

// Names the explanatory rows a regression left out, once, and per response where its fits
// left out different rows; says where no explanatory row is left.
QString droppedTermsNotice(const lomMath &math, const CalcRequest &request)
{
    const QList<DroppedTerms> &fits = math.droppedTerms;
    const auto quoted = [](const QStringList &names) {
        return QStringLiteral("„") + names.join(QStringLiteral("“, „")) + QStringLiteral("“");
    };
    // Collects the left-out rows of all fits without repetition, in the order they first occur,
    // for the opening sentence. If one fit lost a and b and another b and c, the sentence names a,
    // b and c.
    QStringList rows;
    for (const DroppedTerms &fit : fits)
        for (const QString &row : fit.rows)
            if (!rows.contains(row))
                rows.append(row);
    const bool linear = request.operation == OperationLinearRegression || request.operation == OperationLinearSquared;
    const bool one = rows.size() == 1;
    QString text = (one ? QStringLiteral("Die erklärende Zeile %1 ist in den verwendeten Aufnahmen konstant oder eine "
                                         "Linearkombination der Zeilen davor; die Regression lässt sie aus")
                        : QStringLiteral("Die erklärenden Zeilen %1 sind in den verwendeten Aufnahmen konstant oder "
                                         "Linearkombinationen der Zeilen davor; die Regression lässt sie aus"))
                       .arg(quoted(rows));
    if (linear)
        text += one ? QStringLiteral(": Ihr Koeffizient ist NA, sie zählt nicht zu den Freiheitsgraden.")
                    : QStringLiteral(": Ihre Koeffizienten sind NA, sie zählen nicht zu den Freiheitsgraden.");
    else
        text += QLatin1Char('.');
    // Decides whether the opening sentence is enough. A linear regression with fewer entries here
    // than matrix1 has rows must say which responses are meant: with 3 rows and 2 entries this
    // starts as false, and both entries get a line of their own even if they lost the same rows.
    // Otherwise the lists are compared with the first one, order included.
    bool alike = !linear || fits.size() == math.matrix1.rowCount();
    for (const DroppedTerms &fit : fits)
        alike = alike && fit.rows == fits.first().rows;
    for (const DroppedTerms &fit : fits) {
        // The arg call with two texts fills both places in one pass, so a "%2" inside a response's
        // name stays as it is.
        if (!alike)
            text += QStringLiteral("\nBei %1: %2").arg(quoted({fit.response}), quoted(fit.rows));
        // A fit that lost fewer rows than matrix3 holds still has an explanatory row. The sentence
        // below is for a fit that lost them all, such as 2 of 2.
        if (fit.rows.size() < math.matrix3.rowCount())
            continue;
        text += linear ? QStringLiteral("\nFür %1 bleibt keine erklärende Zeile: Das Modell ist der Mittelwert allein.")
                             .arg(quoted({fit.response}))
                       : QStringLiteral("\nEs bleibt keine erklärende Zeile: Die Wahrscheinlichkeiten sind die "
                                        "Anteile der Klassen.");
    }
    return text;
}

// Tells what the calculation left out: relevés without species, groups of one relevé,
// explanatory rows of a regression.
void tellLeftOut(const LomBuf &doc, const CalcRequest &request, QWidget *parent)
{
    // The three lists are independent of each other, so one calculation can bring up several
    // messages, one after the other.
    const lomMath &math = doc.math();
    if (!math.leftOutColumns.isEmpty())
        showMessage(leftOutNotice(doc, math.leftOutColumns), QString(), parent);
    if (!math.singleMemberGroups.isEmpty())
        showMessage(singleMemberNotice(math.singleMemberGroups), QString(), parent);
    if (!math.droppedTerms.isEmpty())
        showMessage(droppedTermsNotice(math, request), QString(), parent);
}

}   // namespace

// Adds one table row per matrix row, in matrix order. The matrix's column tags are handed over
// with the values, so the assignment to table columns does not rest on a value's position alone.
void appendMatrixRows(LomBuf &doc, const lomMatrix &matrix, const NumberFormat &format)
{
    for (int i = 0; i < matrix.rowCount(); ++i)
        doc.appendValueRow(matrix.rowName(i), matrix.colTags, matrix.rows.at(i), &format);
}

void appendFrameRows(LomBuf &doc, const lomDataframe &frame)
{
    for (int i = 0; i < frame.rowCount(); ++i) {
        // The new row goes behind the last header row, so the old row count is its index.
        const int row = doc.kopfRowCount();
        doc.insertRows(KopfHeadArea, row, 1);
        // If the count has not grown, the row was not inserted and index row does not exist. The
        // loop ends before writing to it; rows added earlier stay in the table.
        if (row >= doc.kopfRowCount())
            return;
        doc.setCellText(RlomCell{KopfHeadArea, row, 1}, frame.rowName(i));
        // Frame column c goes to table column c. The smaller width limits the loop: a frame of 3
        // columns fills cells 0 to 2 of a wider table, and surplus frame columns are left out.
        const int columns = std::min(doc.columnCount(), frame.colCount());
        for (int c = 0; c < columns; ++c)
            doc.setCellText(RlomCell{KopfDataArea, row, c}, frame.value(i, c));
    }
}

// Turns tab-separated result lines into one text per line after the caption line, made of name and
// value pairs. The captions "Row, F, p" and the line "pH, 3.2, 0.05" give "pH_F 3.2 pH_p 0.05".
// Text j comes from line j + 1, which is the order writeScoreLines relies on. No lines, or a
// caption line alone, give an empty list.
QStringList scoreTextsOfLines(const QStringList &lines)
{
    QStringList texts;
    if (lines.isEmpty())
        return texts;
    const QStringList captions = lines.first().split(Tab);
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList parts = lines.at(i).split(Tab);
        const QString label = blanksToDots(parts.first());
        QString text;
        // Part 0 is the label, so values start at 1. A line with more parts than the caption line
        // is harmless: captions.value(k) then yields an empty caption instead of reading past the
        // end.
        for (int k = 1; k < parts.size(); ++k)
            text += QLatin1Char(' ') + label + QLatin1Char('_') + blanksToDots(captions.value(k))
                    + QLatin1Char(' ') + parts.at(k);
        // Each pair was added with a leading blank, which is cut off here; a line without values
        // stays empty.
        texts.append(text.mid(1));
    }
    return texts;
}

// Writes the matrix as Scores texts, one line of "name value" pairs per table row. The list covers
// all rows of the area, collected or not, because setRowResults receives no row numbers and the
// position in the list has to stand for the row. Any kind other than 'k' is treated as species
// rows.
void writeScoreResults(LomBuf &doc, QChar kind, const lomMatrix &matrix, const NumberFormat &format)
{
    // Matrix row k belongs to the k-th row the data provision collected: for factor scores
    // a numeric header row of role set 1, for species scores a species row of role set 4.
    const bool kopf = kind == QLatin1Char('k');
    const QString caption = kopf ? QStringLiteral("Factor scores") : QStringLiteral("Species scores");
    const int rows = kopf ? doc.kopfRowCount() : doc.artRowCount();
    QStringList texts;
    texts.reserve(rows);
    int k = 0;
    for (int i = 0; i < rows; ++i) {
        QString text;
        // These are the same tests the data provision used. If header rows 1 and 3 were collected,
        // row 1 takes matrix row 0 and row 3 takes matrix row 1, while rows 0 and 2 get empty
        // texts.
        if (kopf ? collectsNumericRow(doc, RoleData, i) : collectsSpeciesRow(doc, i)) {
            // A collected row without a matrix row keeps an empty text.
            if (k < matrix.rowCount())
                for (int j = 0; j < matrix.colCount(); ++j) {
                    text.append(QLatin1Char(' ')).append(matrix.colName(j)).append(QLatin1Char(' '));
                    appendNumber(text, matrix.value(k, j), &format);
                }
            // Counts collected rows, not written ones. It must stay outside the bounds check and
            // inside the row test, or later rows would take the scores of another row.
            ++k;
        }
        texts.append(text.mid(1));
    }
    RowResultOptions options;
    options.kind = kopf ? QLatin1Char('k') : QLatin1Char('a');
    options.fieldBits = ResultField::Scores;
    doc.setRowResults(options, caption, texts);
}

void showResultLines(const QStringList &lines, int rowLabelColumn, const QString &title,
                     QWidget *parent, const QString &folder)
{
    showResultWindow(lines, rowLabelColumn, title, parent, folder, QString());
}

void showResultMatrix(const lomMatrix &matrix, const NumberFormat &format, const QString &title,
                      QWidget *parent, const QString &folder)
{
    showResultLines(matrixToLines(matrix, &format), -1, title, parent, folder);
}

QString calculationTitle(const LomBuf &doc, const CalcRequest &request)
{
    QString what;
    switch (request.operation) {
    case OperationOneSampleTests:
    case OperationTwoSampleTests:
    case OperationPairedTests: what = QStringLiteral("Tests"); break;
    case OperationLinearRegression:
    case OperationLinearSquared: what = QStringLiteral("Lineare Regression"); break;
    case OperationLogisticRegression:
    case OperationLogisticSquared: what = QStringLiteral("Logistische Regression"); break;
    case OperationPcaData:
    case OperationPcaSpecies: what = QStringLiteral("Hauptkomponentenanalyse"); break;
    case OperationDiscriminant: what = QStringLiteral("Diskriminanzanalyse"); break;
    case OperationCorrespondence: what = QStringLiteral("Korrespondenzanalyse"); break;
    case OperationFactorScores: what = QStringLiteral("Factor scores"); break;
    case OperationSpeciesScores: what = QStringLiteral("Species scores"); break;
    case OperationAffinities: what = QStringLiteral("Affinitäten"); break;
    // Operations without a case of their own, such as the per-column statistics and the ranking
    // table, share this general title.
    default: what = QStringLiteral("Statistik"); break;
    }
    return tableWindowTitle(what, doc.fileName());
}

bool resultChosen(const CalcRequest &request, QWidget *parent)
{
    // The outputs that runCalculation looks at for regression and multivariate analyses.
    // OptionScoresField and OptionShowResults are not among them, since in these categories they
    // matter only once OptionReport leads to placeResultLines.
    const quint32 results = OptionFittedRows | OptionResidualRows | OptionFrameAsHeaderRows | OptionReport;
    if ((request.category != CategoryRegression && request.category != CategoryMultivariate)
        || (request.optionBits & results))
        return true;
    showMessage(QStringLiteral("Kein Ergebnis gewählt: Die Berechnung gibt nichts aus.\n"
                               "Bitte unter „Ergebnisse“ mindestens eine Ausgabe ankreuzen."),
                QString(), parent);
    return false;
}

// Expects the engine to hold the collected data already. The result tells whether the output took
// a path that writes into the table: results merely shown in a window give false, just as a
// refusal or a calculation without data does.
bool runCalculation(LomBuf &doc, CalcRequest &request, QWidget *parent)
{
    // Declining is no error: nothing more to say.
    if (!samplesConfirmed(doc.math(), request))
        return false;
    QString message;
    // A return of 0 means that nothing was calculated. The engine's own message is preferred, and
    // the general hint to mark something is the fallback.
    if (doc.math().calculate(request, message) == 0) {
        if (message.isEmpty())
            message = QStringLiteral("Ich kann ohne Daten nichts rechnen.\nBitte etwas markieren.");
        showMessage(message, QString(), parent);
        return false;
    }
    // An analysis that failed still counts as run and says why.
    if (!message.isEmpty())
        showMessage(message, QString(), parent);
    tellLeftOut(doc, request, parent);
    lomMath &math = doc.math();
    // These operations are settled before the category is looked at, so their rows are added
    // whatever output options are set.
    switch (request.operation) {
    case OperationPerColumn:
    case OperationWeightedPerColumn:
        // The request belongs to the caller, so the changed selector remains set in it after the
        // return.
        request.numberFormat.selector = 'e';
        appendMatrixRows(doc, math.matrix4, request.numberFormat);
        return true;
    case OperationRankingTable:
        appendFrameRows(doc, math.frame4);
        return true;
    default:
        break;
    }
    switch (request.category) {
    case CategoryEvaluation: {
        request.numberFormat.selector = 'e';
        const QChar kind =
            request.operation == OperationFactorScores ? QLatin1Char('k') : QLatin1Char('a');
        bool placed = false;
        if (request.optionBits & OptionScoresField) {
            writeScoreResults(doc, kind, math.matrix4, request.numberFormat);
            placed = true;
        }
        // Independent of the Scores texts: both outputs may be chosen. The window alone leaves
        // placed false.
        if (request.optionBits & OptionShowResults)
            showResultMatrix(math.matrix4, request.numberFormat, calculationTitle(doc, request), parent,
                             doc.dialogFolder());
        return placed;
    }
    case CategoryRegression:
    case CategoryMultivariate: {
        // Fitted values and residuals share matrix4, so one append serves either option or both;
        // two separate ones would add the rows twice.
        const bool valueRows = request.optionBits & (OptionFittedRows | OptionResidualRows);
        const bool textRows = request.optionBits & OptionFrameAsHeaderRows;
        bool placed = valueRows || textRows;
        if (valueRows) {
            request.numberFormat.selector = 'e';
            appendMatrixRows(doc, math.matrix4, request.numberFormat);
        }
        if (textRows)
            appendFrameRows(doc, math.frame4);
        // The call must stand to the left of the ||. With placed first, a true value would skip
        // placeResultLines, and the report would be missing whenever rows had been added.
        if (request.optionBits & OptionReport)
            placed = placeResultLines(doc, request, parent) || placed;
        return placed;
    }
    // The remaining categories, tests among them, place their lines without asking for
    // OptionReport.
    default:
        return placeResultLines(doc, request, parent);
    }
}
