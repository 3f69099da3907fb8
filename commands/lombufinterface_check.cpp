// Command layer: the check of one cell, the data check run over an area and its final report.
#include "lombufinterface.h"

#include "checkcodes.h"
#include "covertransform.h"
#include "interaction.h"
#include "lomartdbmodel.h"
#include "lombuf.h"
#include "lomsettings.h"
#include "messages.h"
#include "smalldialogs.h"
#include "taxonname.h"

namespace {

// The look-up code of the species-name check for the command and its variant.
int checkLookupCode(int mode, int subMode)
{
    if (mode == CheckModeCheck)
        return LookupCheckedName;
    switch (subMode) {
    case CleanAccepted: return LookupAcceptedName;
    case CleanSpecies: return LookupSpeciesOfSubspecies;
    case CleanAggregate: return LookupAggregate;
    default: return LookupFoundName;
    }
}

QString rowStatus(int row)
{
    return QStringLiteral("Bearbeitete Zeile: ") + QString::number(row + 1);
}

}   // namespace

QString LomBufInterface::lookupName(const QString &name, int kind, int code, bool fullNames,
                                    int &answer)
{
    LookupRequest request;
    request.kind = kind;
    request.code = code;
    request.fullNames = fullNames;
    request.restoreMarkers = true;
    request.abbrevRankWords = false;
    answer = AnswerNo;
    return artDb->lookup(name, request, answer);
}

int LomBufInterface::checkCell()
{
    const QChar type = buf->getRowType(checkPos.area, checkPos.row);
    const bool comment = type == QLatin1Char('C') || type == QLatin1Char('K');
    currentText = comment ? QString() : getCellText(false, checkPos);
    suggestedText.clear();
    if (currentText.isEmpty() || (checkMode != CheckModeCheck && checkMode != CheckModeClean))
        return 1;

    switch (checkPos.area) {
    case KopfDataArea: {
        const QString value = checkValue(type, currentText);
        if (!value.isEmpty()) {
            currentText = value;   // validated only, never written back
            return 1;
        }
        // Rows whose type has no check code (database codes and look-ups) take any
        // text, as the typed write does; stopping there would end the run silently.
        checkError = typeCheckCode(type);
        return checkError == CheckOk ? 1 : 0;
    }
    case ArtHeadArea:
        return checkSpeciesCell();
    case ArtDataArea: {
        const int kind = settings ? settings->deckCode : 0;
        QString value = normalizeCoverCode(kind, currentText, (checkOptions & CoverNaAllowed) != 0);
        if (value == currentText)
            return 1;
        if (value.isEmpty()) {
            checkError = CheckBadCover;
            return 0;
        }
        setCellText(false, checkPos, value, 0);
        return 1;
    }
    default:
        return 1;
    }
}

int LomBufInterface::checkSpeciesCell()
{
    // Without a species database (temporary documents) there is nothing to check against.
    if (!artDb)
        return 1;
    int answer = AnswerNo;
    suggestedText = lookupName(currentText, LookupNameService, checkLookupCode(checkMode, checkSubMode),
                               (checkOptions & FullNames) != 0, answer);
    if (answer == AnswerYes) {
        checkError = CheckSeveralTaxa;
        return 0;
    }
    if (artDb->foundNames.isEmpty()) {
        if (checkMode == CheckModeCheck) {
            checkError = CheckUnknownTaxon;
            return 0;
        }
        return 1;
    }
    return suggestedText == currentText ? 1 : 0;
}

bool LomBufInterface::chooseCheckedName(CheckRunView &view, bool replaceAll)
{
    const UndoStep step(*this);
    int answer = AnswerNo;
    const QString chosen = chooseFoundTaxon(answer, artDb->foundNames);
    if (chosen.isEmpty()) {
        checkError = CheckCancelled;
        return false;
    }
    suggestedText = chosen;
    TaxonNameParts parts;
    parts.name = currentText;
    parts.rankCodes = &artDb->rankCodes;
    parts.keepMarkers = false;
    parseTaxonName(parts);
    buf->setCellText(checkPos, insertCf(chosen, parts, true));
    checkError = CheckOk;
    if (!replaceAll) {
        view.refreshPanes();
        view.gotoCell(checkPos);
    }
    return true;
}

int LomBufInterface::offerReplacement(CheckRunView &view, bool &replaceAll, bool &busy)
{
    if (suggestedText.isEmpty() || suggestedText == currentText)
        return 1;
    if (!replaceAll) {
        view.gotoCell(checkPos);
        markCell(checkPos, true, false);
        view.paintMarks();
        if (busy) {
            interaction().setBusy(false);
            busy = false;
        }
        const ReplaceAnswer reply = confirmReplace(currentText, suggestedText, false);
        replaceAll = reply.replaceAll;
        if (replaceAll) {
            interaction().setBusy(true);
            busy = true;
        }
        if (reply.code == ReplaceCancelled) {
            checkError = CheckCancelled;
            return 0;
        }
        if (reply.code != ReplaceYes)
            return 1;
    }
    QString text = suggestedText;
    setCellText(false, checkPos, text, 0);
    checkError = CheckOk;
    return 1;
}

bool LomBufInterface::advanceCheck(int lastRow, int columns, CheckRunView &view)
{
    RlomCell next = checkPos;
    if (isDataArea(next.area) && next.col + 1 < columns) {
        ++next.col;
    } else {
        ++next.row;
        if (isDataArea(next.area))
            next.col = 0;
    }
    if (next.row > lastRow) {
        checkFinished = true;
        view.setStatusText(rowStatus(checkPos.row));
        return false;
    }
    if (next.row != checkPos.row)
        view.setStatusText(rowStatus(next.row));
    checkPos = next;
    return true;
}

void LomBufInterface::runCheck(const RlomCell &startCell, CheckRunView &view)
{
    // Every repair and replacement of one run is taken back by one undo.
    const UndoStep step(*this);
    suggestedText.clear();
    checkError = CheckOk;
    checkPos = startCell;
    if (!isDataArea(checkPos.area))
        checkPos.col = 1;   // head panes hold the label
    const int columns = buf->columnCount();
    const int lastRow = (isKopfArea(checkPos.area) ? buf->kopfRowCount() : buf->artRowCount()) - 1;
    view.showStatus(true);
    bool replaceAll = false;
    // The walk over a large table takes a while between the cells it stops at: it runs under
    // the wait cursor, which is taken away while a replacement is asked.
    bool busy = true;
    interaction().setBusy(true);

    // A cursor beyond the end of the table has only empty cells after it: the run is
    // over at once, on the last cell of the area, instead of wrapping to the first row.
    bool walking = true;
    const bool rowBeyond = checkPos.row < 0 || checkPos.row > lastRow;
    const bool colBeyond = isDataArea(checkPos.area) && (checkPos.col < 0 || checkPos.col >= columns);
    if (rowBeyond || (colBeyond && checkPos.row == lastRow)) {
        checkPos.row = qMax(lastRow, 0);
        if (isDataArea(checkPos.area))
            checkPos.col = qMax(columns - 1, 0);
        checkFinished = true;
        view.setStatusText(rowStatus(checkPos.row));
        walking = false;
    } else if (colBeyond) {
        ++checkPos.row;
        checkPos.col = 0;
        view.setStatusText(rowStatus(checkPos.row));
    } else {
        // The label still reads the row where the last run ended.
        view.setStatusText(rowStatus(checkPos.row));
    }

    std::uint64_t painted = changeCount();   // the table as the panes last showed it
    while (walking) {
        checkFinished = false;
        int answer = checkCell();
        if (checkPos.area == ArtHeadArea) {
            if (checkError != CheckOk) {
                view.gotoCell(checkPos);
                markCell(checkPos, true, false);
                view.paintMarks();
            }
            if (checkError == CheckSeveralTaxa) {
                if (!chooseCheckedName(view, replaceAll))
                    break;
                answer = 1;
            } else if (checkError == CheckOk) {
                if (!replaceAll && changeCount() != painted) {
                    view.refreshPanes();
                    painted = changeCount();
                    view.gotoCell(checkPos);
                }
                answer = offerReplacement(view, replaceAll, busy);
            }
        } else if (checkError == CheckOk && !replaceAll && changeCount() != painted) {
            view.refreshPanes();
            painted = changeCount();
            view.gotoCell(checkPos);
        }
        if (answer == 0 || checkError != CheckOk)
            break;
        walking = advanceCheck(lastRow, columns, view);
    }

    view.showStatus(false);
    if (busy)
        interaction().setBusy(false);
    if (changeCount() != painted)
        view.refreshPanes();
    view.gotoCell(checkPos);
    markCell(checkPos, true, false);
    view.paintMarks();
}

void LomBufInterface::showCheckReport()
{
    QString text;
    if (checkError != CheckOk)
        text = checkMessage(checkError, currentText);
    else if (checkFinished)
        text = checkMode == CheckModeRemoveAuthors || checkMode == CheckModeAddAuthors
                   ? QStringLiteral("Alle Daten bearbeitet")
                   : QStringLiteral("Alle Daten OK");
    if (!text.isEmpty())
        showMessage(text, QString());
    checkError = CheckOk;
}
