// The marking, sorting, filling, numbering, row-type, merging, splitting and navigation commands of the main window.
#include "lomed.h"

#include <QAction>

#include "interaction.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomedform.h"
#include "messages.h"

namespace {

MarkRequest markRequest(int action, int target)
{
    MarkRequest request;
    request.action = action;
    request.target = target;
    return request;
}

SortRequest quickSort(int what)
{
    SortRequest request;
    request.what = what;
    request.keyKind = SortQuick;
    return request;
}

NavigateRequest walk(int direction)
{
    NavigateRequest request;
    request.direction = direction;
    request.stopRule = StopByModifiers;
    return request;
}

}   // namespace

// ---- Marking ----

void Lomed::on_actionMarkierung_invertieren_triggered()
{
    MarkRequest request = menuActions.dlgBearbMarkInvert(bufInterface->hasMarks(MarkQueryColumnAndRow),
                                                         bufInterface->hasMarks(MarkQueryCell), &settings, this);
    doMarking(request);
}

void Lomed::on_actionKomplement_markieren_triggered()
{
    MarkRequest request = markRequest(ActionPlain, TargetInvert);
    request.criterion = PlainEveryKind;
    doMarking(request);
}

void Lomed::on_actionZeilen_markieren_triggered()
{
    MarkRequest request = menuActions.dlgZlMark(currentCell, currentCellText(), &settings, this);
    doMarking(request);
}

void Lomed::on_actionSpalten_markieren_triggered()
{
    MarkRequest request = menuActions.dlgSpMark(currentCell, bufInterface, &settings, this);
    doMarking(request);
}

void Lomed::on_actionArten_markieren_triggered()
{
    MarkRequest request = menuActions.dlgArtMark(&settings, this);
    doMarking(request);
}

void Lomed::on_actionArten_markieren_2_triggered() { on_actionArten_markieren_triggered(); }

void Lomed::on_actionMarkierte_Zeilen_bezeichnen_triggered()
{
    MarkRequest request = markRequest(ActionByCriteria, TargetLabelRows);
    doMarking(request);
}

void Lomed::on_actionMarkierte_Spalten_bezeichnen_triggered()
{
    // The labels go into a new last header row, where the cursor follows them.
    MarkRequest request = markRequest(ActionByCriteria, TargetLabelColumns);
    request.newHeaderRow = true;
    doMarking(request);
}

void Lomed::on_actionWuchsform_triggered()
{
    MarkRequest request = markRequest(ActionSpecies, TargetGrowthForm);
    doMarking(request);
}

void Lomed::on_actionArtenNachZW_triggered()
{
    MarkRequest request = menuActions.dlgMarkZw(this);
    doMarking(request);
}

void Lomed::on_actionRoteListe_triggered()
{
    MarkRequest request = menuActions.dlgMarkRl(this);
    doMarking(request);
}

// ---- Sorting and row types ----

void Lomed::on_actionZeilen_sortieren_triggered() { doSort(quickSort(SortRows)); }
void Lomed::on_actionSpalten_sortieren_triggered() { doSort(quickSort(SortColumns)); }
void Lomed::on_actionZeilen_sortMenu_triggered() { doSort(menuActions.dlgZlSort(currentCell, &settings, this)); }
void Lomed::on_actionSpalten_sortMenu_triggered() { doSort(menuActions.dlgSpSort(&settings, this)); }

void Lomed::doSort(SortRequest request)
{
    // A sort ends in painting the panes anew: without the room for that it does not start,
    // so that a shortage stops it before a line has moved.
    requirePaneRoom();
    commitEdit(currentCell, false);
    if (request.what == SortNothing)
        return;
    if (request.keyKind == SortQuick) {
        request.keyKind = request.what == SortRows ? SortByLabel : SortByHeaderRows;
        const Qt::KeyboardModifiers held = interaction().keyboardModifiers();
        request.descending = held == Qt::ShiftModifier || held == Qt::AltModifier;
    }
    // A sort that leaves every line in its place changes nothing: the table counts as changed
    // afterwards only where it did before.
    bufInterface->runSort(request, currentCell, this);
    refreshPanes();
}

void Lomed::on_actionZeilentyp_ndern_triggered()
{
    const QChar letter =
        menuActions.dlgZlTyp(currentCell.area, bufInterface->getRowType(true, currentCell), &settings, this);
    // A cancelled dialog sets no type: the table stays as it was, changed or not.
    bufInterface->setRowType(currentCell, letter);
    refreshPanes();
}

void Lomed::on_actionArten_nach_Datei_ordnen_triggered()
{
    // The command only says that it is not there yet; it touches no line.
    menuActions.dlgArtenNachDatei(this);
}

// ---- Filling and numbering ----

void Lomed::on_actionZeilen_ausf_llen_triggered() { doFill(FillRows); }
void Lomed::on_actionSpalten_ausf_llen_triggered() { doFill(FillColumns); }
void Lomed::on_actionNummern_in_Zeile_einsetzen_triggered() { doFill(menuActions.dlgZlNr(&settings, this)); }
void Lomed::on_actionNummern_in_Spalte_einsetzen_triggered() { doFill(menuActions.dlgSpNr(&settings, this)); }

void Lomed::doFill(int code)
{
    commitEdit(currentCell, false);
    if (code == FillNothing)
        return;
    bufInterface->fillOrNumber(code, currentCell, this);
    refreshPanes();
    // The category numbering adds header rows.
    setScrollRanges();
    if (code == NumberCategories)
        moveCursor(QLatin1Char('B'), KopfDataArea, false);
}

// ---- Merging and splitting ----

void Lomed::on_actionZeilen_verschmelzen_triggered()
{
    const bool rowsMarked = bufInterface->hasMarks(MarkQueryKopfRow) || bufInterface->hasMarks(MarkQueryArtRow);
    doMerge(menuActions.dlgZlMerge(currentCell.area, rowsMarked, &settings, this));
}

void Lomed::on_actionSpalten_verschmelzen_triggered()
{
    doMerge(menuActions.dlgSpMerge(bufInterface->hasMarks(MarkQueryKopfRow), &settings, this));
}

void Lomed::on_actionKopfdaten_aufteilen_triggered()
{
    doMerge(menuActions.dlgZlSplitKopf(bufInterface, &settings, this));
}

void Lomed::doMerge(MergeRequest request)
{
    if (request.kind == MergeCancelled)
        return;
    // Lines are about to move: an open edit goes into its cell first, not into the line
    // that takes the cell's place afterwards.
    commitEdit(currentCell, false);
    request.cell = currentCell;
    if (request.kind == MergeSplitKopf) {
        // A split that adds no row (an option not there yet, nothing to split) changes nothing.
        bufInterface->splitKopfRows(&request);
        refreshPanes();
        setScrollRanges();
        paintMarks();
        moveCursor(QLatin1Char('B'), KopfDataArea, false);
        return;
    }
    const int removed = bufInterface->mergeLines(&request);
    const QString lines = request.kind == MergeKopfRows  ? QStringLiteral("Kopfzeilen")
                          : request.kind == MergeArtRows ? QStringLiteral("Artzeilen")
                                                         : QStringLiteral("Spalten");
    if (removed < 0) {
        // One marked line has nothing to be merged with, as none has not.
        if (request.mode == MergeMarked)
            showMessage(QStringLiteral("Zum Verschmelzen müssen mindestens zwei %1 markiert sein.\nIch verschmelze nichts.").arg(lines),
                        QString(), this);
        else if (request.mode == MergeEqualKeys)
            showMessage(QStringLiteral("Nichts Zutreffendes gefunden.\nIch verschmelze nichts."), QString(), this);
        return;
    }
    refreshPanes();
    setScrollRanges();
    paintMarks();
    gotoCell(request.cell, true, true, true);
    showMessage(QStringLiteral("%1 %2 verschmolzen").arg(removed).arg(lines), QString(), this);
}

// ---- Navigation ----

void Lomed::on_actionNavigieren_triggered()
{
    doNavigate(menuActions.dlgBearbNavigieren(bufInterface->hasMarks(MarkQueryAny), &settings, this));
}

void Lomed::on_actionOben_triggered() { doNavigate(walk(NavigateUp)); }
void Lomed::on_actionUnten_triggered() { doNavigate(walk(NavigateDown)); }
void Lomed::on_actionLinks_triggered() { doNavigate(walk(NavigateLeft)); }
void Lomed::on_actionRechts_triggered() { doNavigate(walk(NavigateRight)); }

void Lomed::doNavigate(NavigateRequest request)
{
    commitEdit(currentCell, false);
    switch (request.direction) {
    case NavigateNothing:
        return;
    case NavigateTop:
        moveCursor(QLatin1Char('T'), currentCell.area, false);
        return;
    case NavigateBottom:
        moveCursor(QLatin1Char('B'), currentCell.area, false);
        return;
    default:
        break;
    }
    request.cell = currentCell;
    gotoCell(bufInterface->navigate(&request), true, true, false);
}
