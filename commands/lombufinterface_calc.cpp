// Command layer: routing of the statistics commands, cover transformation, formula rows and the row-result window.
#include "lombufinterface.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "calcdata.h"
#include "calcrequest.h"
#include "calcresults.h"
#include "checkcodes.h"
#include "coverreading.h"
#include "crosstable.h"
#include "formula.h"
#include "freedmemory.h"
#include "interaction.h"
#include "lombuf.h"
#include "lomsettings.h"
#include "lomtable.h"
#include "messages.h"
#include "rowtransforms.h"
#include "smalldialogs.h"
#include "textfiles.h"
#include "windowcommand.h"

namespace {

// The row-result window's request over the lines.
TableRequest resultWindowRequest(QStringList &lines, bool *openFlag, bool named, const QString &folder)
{
    TableRequest request;
    request.folder = folder;
    if (named) {
        request.icon = QStringLiteral("Resultatfenster");
        request.title = QStringLiteral("Resultatfenster");
    }
    request.openFlag = openFlag;
    request.rowLabelColumn = -1;
    request.headerLine = 0;
    request.lines = &lines;
    return request;
}

// What the formula check found, told as an error message or as a notice of a function not
// implemented yet.
void showFormulaCheck(const FormulaCheck &check)
{
    if (check.message.isEmpty())
        return;
    if (check.notice)
        notImplemented(check.message);
    else
        showMessage(check.message, QString());
}

// What a cover transformation emptied, told in one notice; empty when it emptied nothing.
QString emptiedCoversNotice(const TransformedCovers &emptied, int operation)
{
    if (emptied.emptied == 0)
        return QString();
    const bool one = emptied.emptied == 1;
    // A code has no class for a value near 0 either.
    const QString below = operation == OperationCoverValue ? QStringLiteral("0 oder weniger")
                                                           : QStringLiteral("0 oder weniger oder keine Deckungsklasse");
    QString notice = one ? QStringLiteral("Ein Eintrag ergab %1 und ist jetzt leer").arg(below)
                         : QStringLiteral("%1 Einträge ergaben %2 und sind jetzt leer").arg(emptied.emptied).arg(below);
    if (emptied.releves == 1)
        notice += QStringLiteral("; eine Aufnahme enthält keine Art mehr");
    else if (emptied.releves > 1)
        notice += QStringLiteral("; %1 Aufnahmen enthalten keine Art mehr").arg(emptied.releves);
    return notice + (one ? QStringLiteral(".\nRückgängig holt ihn zurück.") : QStringLiteral(".\nRückgängig holt sie zurück."));
}

// Formula results that are no number where the row held one, told in one notice.
QString formulaWithoutNumberNotice(qint64 count, int rows)
{
    if (count == 0)
        return QString();
    return (count == 1 ? QStringLiteral("Ein Wert ergab mit der Formel keine Zahl und steht")
                       : QStringLiteral("%1 Werte ergaben mit der Formel keine Zahl und stehen").arg(count))
           + (rows == 1 ? QStringLiteral(" als „NA“ in der neuen Zeile.") : QStringLiteral(" als „NA“ in den neuen Zeilen."));
}

}   // namespace

void LomBufInterface::runCalcRequest(CalcRequest &request, QWidget *parent)
{
    // Declared first, so that it also covers giving the memory back, which takes a while
    // after a calculation on a large table.
    const BusyCursor busy;
    // What the calculation and its undo step free goes back to the system when it ends: the
    // program is no larger after a calculation than before it.
    const FreedMemoryReturn giveBack;
    buf->math().clearData();
    if (request.category == CategoryNone)
        return;
    if (checkOptions & CoverNaAllowed)
        request.optionBits |= OptionMissingCoverAsLow;
    else
        request.optionBits &= ~quint32(OptionMissingCoverAsLow);

    switch (request.category) {
    case CategoryFormula:
        transformRowsByFormula();
        return;
    case CategoryRowValues:
        transformCovers(request);
        return;
    case CategoryCrossTable:
        crossTable(*buf, request, parent);
        return;
    case CategoryIndicatorValues:
        askRowStatistics(request, settings, parent);
        if (request.category == CategoryNone)
            return;
        break;
    case CategoryEvaluation:
        askRowStatistics(request, settings, parent);
        if (request.category == CategoryNone)
            return;
        // The scores always carry the mean.
        if (request.category == CategoryEvaluation)
            request.statisticBits |= 1;
        break;
    default:
        break;
    }

    if (!resultChosen(request, parent) || !provideData(*buf, request))
        return;
    if (settings)
        request.numberFormat = settings->getNumberFormat();
    // A calculation that only shows its results, or is refused, leaves earlier unsaved
    // changes marked. Results in the row heads become one undo step; new rows empty the lists.
    const UndoStep step(*this, UndoBarrier::ResultRows);
    runCalculation(*buf, request, parent);
    // The species covers are kept no longer than the command.
    buf->math().releaseSpeciesCovers();
}

void LomBufInterface::transformCovers(const CalcRequest &request)
{
    const int entriesBefore = undoEntriesMade;
    TransformedCovers counts;
    {
        const UndoStep step(*this);
        const BusyCursor busy;
        // Cancelled in its progress window, the transformation leaves the table unchanged.
        if (!transformCoverCells(*buf, request, &counts))
            return;
    }
    // A transformation that changed no cell converted no cover that could be misread.
    if (undoEntriesMade > entriesBefore)
        followCoverKind(request);
    const QString notice = emptiedCoversNotice(counts, request.operation);
    if (!notice.isEmpty())
        showMessage(notice, QString());
    warnInvalidCovers(int(std::min<qint64>(counts.invalid, std::numeric_limits<int>::max())));
}

void LomBufInterface::followCoverKind(const CalcRequest &request)
{
    if (!settings || undoList.isEmpty())
        return;
    // Margins, checks and analyses read every cover in the table's kind: left behind, the
    // kind would make the rewritten covers invalid codes, or codes of another scale.
    const int before = settings->deckCode;
    const int after = coverKindAfterTransform(request, before);
    if (after == before)
        return;
    if (!transformsEverySpeciesRow(*buf)) {
        showMessage(QStringLiteral("Die gewählten Arten stehen jetzt im Deckungscode „%1“, die übrigen im "
                                   "Deckungscode „%2“ der Tabelle.\nAuswertungen lesen alle Deckungen im "
                                   "Deckungscode der Tabelle.")
                        .arg(settings->getCoverCodeName(after), settings->getCoverCodeName(before)),
                    QString());
        return;
    }
    setCoverKind(after);
    // The transformation's undo step takes the kind back and sets it again with the cells.
    undoList.last().coverKindBefore = before;
    undoList.last().coverKindAfter = after;
}

void LomBufInterface::setCoverKind(int kind)
{
    if (settings)
        settings->setDeckSetting(QString::number(kind));
}

void LomBufInterface::transformRowsByFormula()
{
    if (buf->markedLineCount(QLatin1Char('k')) == 0) {
        showMessage(QStringLiteral("Keine Kopfzeilen markiert.\nIch kann nichts rechnen."), QString());
        return;
    }
    QString formula = QStringLiteral("x");
    FormulaCheck check;
    for (;;) {
        formula = editFormula(formula);
        check = checkFormula(formula);
        showFormulaCheck(check);
        if (check.error == FormulaError::None)
            break;
    }
    if (formula.isEmpty())
        return;
    qint64 withoutNumber = 0;
    const int rows = appendFormulaRows(*buf, formula, check.prepared, &withoutNumber);
    clearUndoIfWritten(UndoBarrier::FormulaRows);
    const QString notice = formulaWithoutNumberNotice(withoutNumber, rows);
    if (!notice.isEmpty())
        showMessage(notice, QString());
}

lomTable *LomBufInterface::rowResultWindow() const { return resultWindow; }

void LomBufInterface::showResultWindow(QWidget *parent)
{
    QStringList lines;
    buf->listRowResults(lines);
    if (resultWindowOpen && resultWindow) {
        const TableRequest request = resultWindowRequest(lines, &resultWindowOpen, false, buf->dialogFolder());
        resultWindow->fillTable(lines, request);
        return;
    }
    // A window closed by the user goes by itself; one only hidden (a failed command took it
    // away) is not used again. Forgotten before it goes: when it cannot be given back or the
    // new one cannot be built, none is left pointing to it.
    deleteClosedWindow(std::exchange(resultWindow, nullptr));
    TableRequest request = resultWindowRequest(lines, &resultWindowOpen, true, buf->dialogFolder());
    resultWindow = openTableWindow(request, parent, false);
    resultWindowOpen = true;
}

namespace {

// Whether any header or species row holds a result in one of its six fields (a part's row 0
// may also hold the captions, which are no result).
bool holdsRowResults(const LomBuf &doc)
{
    RowResultOptions options;
    options.flags = RowResultOptions::AllFields;
    for (const QChar kind : {QLatin1Char('k'), QLatin1Char('a')}) {
        options.kind = kind;
        const int rows = kind == QLatin1Char('k') ? doc.kopfRowCount() : doc.artRowCount();
        // Each field after its separator: the separators alone where no field holds anything.
        for (int r = 0; r < rows; ++r)
            if (doc.getRowResultText(options, r, QStringLiteral(";")).size() != ResultField::Count)
                return true;
    }
    return false;
}

}   // namespace

void LomBufInterface::clearRowResults(const QString &, QWidget *parent)
{
    // Where no row holds a result there is nothing to clear: the default captions are not
    // written into the table for it.
    if (!holdsRowResults(*buf)) {
        if (resultWindowOpen)
            showResultWindow(parent);
        return;
    }
    const UndoStep step(*this);
    RowResultOptions options;
    options.kind = QLatin1Char('k');
    options.flags = RowResultOptions::ClearAll;
    buf->setRowResults(options, QString(), QStringList());
    if (resultWindowOpen)
        showResultWindow(parent);
}
