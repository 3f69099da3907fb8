// The option dialogs of the edit commands: delete, paste, cell contents, inserting and removing cells, rows and columns.
#include "lommenuactions.h"

#include "lombufinterface.h"
#include "lommenuactions_run.h"

namespace {

// Translates the radio answers of the edit dialogs into EditRequest records made of an operation,
// a target, a mode and a transpose flag. The dialog methods run a radio dialog, sort out a cancel
// and pass the number on, some of them to mapping methods that work without any window. Several
// mappings add the radio to a first constant, so the order of the radios and the numbering of
// those constants have to agree. An unexpected radio does not count as a cancel: it gives a
// request with ModeInPlace.
EditRequest makeRequest(int op, int what, int mode, bool transpose = false)
{
    EditRequest request;
    request.op = op;
    request.what = what;
    request.mode = mode;
    request.transpose = transpose;
    return request;
}

// The common answer for a closed dialog. Its operation EditCancelled tells it apart from a request
// that merely has no target.
const EditRequest cancelled = makeRequest(EditCancelled, EditTargetNone, ModeInPlace);

}   // namespace

// The radio is the row number in the table of target and mode: radio 4 gives DeleteCells with
// ModeRemoveCellsUp. Numbers outside 0 to 7 must not reach the table and give DeleteCells with
// ModeInPlace.
EditRequest lomMenuActions::deleteMenuRequest(int radio)
{
    // clang-format off
    static const int table[][2] = {{DeleteByMarks, ModeInPlace},     {DeleteComplement, ModeInPlace},
                                   {DeleteByMarks, ModeEmpty},       {DeleteComplement, ModeEmpty},
                                   {DeleteCells, ModeRemoveCellsUp}, {DeleteCells, ModeRemoveCellsLeft},
                                   {DeleteCells, ModeWholeRows},     {DeleteCells, ModeWholeColumns}};
    // clang-format on
    if (radio < 0 || radio > 7)
        return makeRequest(EditDelete, DeleteCells, ModeInPlace);
    return makeRequest(EditDelete, table[radio][0], table[radio][1]);
}

// Maps a radio by the kind of clipboard content. The first radios belong to that kind and are
// looked up in its table; the ones after them insert empty cells and are the same for each kind.
EditRequest lomMenuActions::pasteMenuRequest(int clipKind, int radio)
{
    struct Choice {
        int what;
        int mode;
        bool transpose;
    };
    static const Choice rows[] = {{PasteRows, ModeEmpty, false},
                                  {PasteRows, ModeEmpty, true},
                                  {PasteRows, ModeInsertBefore, false},
                                  {PasteRows, ModeInsertAfter, false},
                                  {PasteRows, ModeWholeColumns, true}};
    static const Choice columns[] = {{PasteColumns, ModeEmpty, false},
                                     {PasteColumns, ModeEmpty, true},
                                     {PasteColumns, ModeInsertBefore, false},
                                     {PasteColumns, ModeInsertAfter, false},
                                     {PasteColumns, ModeWholeRows, true}};
    static const Choice foreign[] = {{PasteCells, ModeEmpty, false},
                                     {PasteCells, ModeEmpty, true},
                                     {PasteCells, ModeWholeRows, false},
                                     {PasteCells, ModeWholeColumns, false}};
    // clang-format off
    static const Choice cells[] = {{PasteCells, ModeEmpty, false},          {PasteCells, ModeEmpty, true},
                                   {PasteCells, ModeShiftCellsDown, false}, {PasteCells, ModeShiftCellsRight, false},
                                   {PasteCells, ModeWholeRows, false},      {PasteCells, ModeWholeRows, true},
                                   {PasteCells, ModeWholeColumns, false},   {PasteCells, ModeWholeColumns, true}};
    // clang-format on
    static const Choice nothing[] = {{EditTargetNone, ModeInPlace, false}, {EditTargetNone, ModeInPlace, false}};
    // The width has to equal the length of the table and the number of radios the dialog shows for
    // this kind. It guards the lookup and marks where the radios for empty cells begin.
    const Choice *first = nullptr;
    int width = 0;
    int what = EditTargetNone;
    switch (clipKind) {
    case ClipNothing:
        first = nothing;
        width = 2;
        what = EditTargetNone;
        break;
    case ClipRows:
        first = rows;
        width = 5;
        what = PasteRows;
        break;
    case ClipColumns:
        first = columns;
        width = 5;
        what = PasteColumns;
        break;
    case ClipForeign:
        first = foreign;
        width = 4;
        what = PasteCells;
        break;
    case ClipCells:
        first = cells;
        width = 8;
        what = PasteCells;
        break;
    default: return cancelled;
    }
    // Without a chosen radio the target still follows the clipboard kind, but no placement is
    // given.
    if (radio < 0)
        return makeRequest(EditPaste, what, ModeInPlace);
    if (radio < width)
        return makeRequest(EditPaste, first[radio].what, first[radio].mode, first[radio].transpose);
    // The radios after the clipboard's own insert empty cells.
    const int empty = radio - width;
    return makeRequest(EditPaste, InsertCells, empty <= 3 ? ModeShiftCellsDown + empty : ModeInPlace);
}

// Serves rows and columns alike. Radios 0 to 3 insert, 4 to 6 delete, and only the insertions and
// radio 4 depend on the columns flag.
EditRequest lomMenuActions::rowColumnRequest(bool columns, int radio)
{
    const int insertWhat = columns ? InsertColumns : InsertRows;
    if (radio < 0)
        return makeRequest(EditPaste, insertWhat, ModeInPlace);
    // Relies on four consecutive modes from ModeInsertBefore: radio 2 gives ModeInsertBefore + 2,
    // before each marked one.
    if (radio <= 3)   // before, after, before each marked, after each marked
        return makeRequest(EditPaste, insertWhat, ModeInsertBefore + radio);
    switch (radio) {
    case 4: return makeRequest(EditDelete, columns ? DeleteColumns : DeleteRows, ModeInPlace);
    case 5: return makeRequest(EditDelete, DeleteRowsAndColumns, ModeInPlace);
    case 6: return makeRequest(EditDelete, DeleteComplement, ModeInPlace);
    default: return makeRequest(EditDelete, EditTargetNone, ModeInPlace);
    }
}

// RadioCancelled has to be sorted out first, because deleteMenuRequest turns any number it does
// not know into a delete request for cells.
EditRequest lomMenuActions::dlgBearbLoeschenMenu(lomSettings *settings, QWidget *parent)
{
    const int radio = runRadioDialog(
        QStringLiteral("BearbLoeschenMenuTit,BearbLoeschenMenuZlSp,BearbLoeschenMenuFelder"), settings, parent);
    return radio == RadioCancelled ? cancelled : deleteMenuRequest(radio);
}

EditRequest lomMenuActions::dlgBearbEinfuegenMenu(LomBufInterface *buf, lomSettings *settings, QWidget *parent)
{
    // The origin is read once, when the dialog opens.
    const int kind = buf->clipboardKind();
    QString firstKeys;
    // Each kind brings the keys for its own radios, and pasteMenuRequest later counts by the same
    // kind. A key that adds or drops radios needs the matching width there.
    switch (kind) {
    case ClipNothing: firstKeys = QStringLiteral("BearbEinfuegenMenuNichtsUeber"); break;
    case ClipRows: firstKeys = QStringLiteral("BearbEinfuegenMenuZlUeber,BearbEinfuegenMenuZl"); break;
    case ClipColumns: firstKeys = QStringLiteral("BearbEinfuegenMenuSpUeber,BearbEinfuegenMenuSp"); break;
    case ClipForeign: firstKeys = QStringLiteral("BearbEinfuegenMenuFremdUeber,BearbEinfuegenMenuFremd"); break;
    case ClipCells: firstKeys = QStringLiteral("BearbEinfuegenMenuFldUeber,BearbEinfuegenMenuFld"); break;
    // An unknown kind ends here, before any dialog opens.
    default: return cancelled;
    }
    // The keys for empty cells come last, since pasteMenuRequest expects their radios behind those
    // of the clipboard. For copied rows, with five radios of their own, radio 6 is the second of
    // them.
    const int radio =
        runRadioDialog(firstKeys + QStringLiteral(",BearbEinfuegenMenuLeer"), settings, parent);
    return radio == RadioCancelled ? cancelled : pasteMenuRequest(kind, radio);
}

// The chosen operation travels in the mode field, while the target is always CellContents. Ten
// consecutive codes from ContentInsertText belong to radios 0 to 9.
EditRequest lomMenuActions::dlgBearbFeldinhalte(lomSettings *settings, QWidget *parent)
{
    const int radio = runRadioDialog(
        QStringLiteral("BearbFeldinhalteTit,BearbFeldinhalteText,BearbFeldinhalteBuch,BearbFeldinhalteSys"),
        settings, parent);
    if (radio == RadioCancelled)
        return cancelled;
    // The radios in the order of the content operations, from inserting a text to the full path.
    return makeRequest(EditContents, CellContents,
                       radio >= 0 && radio <= 9 ? ContentInsertText + radio : ModeInPlace);
}

// Inserting empty cells is an EditPaste with the target InsertCells, the same request the last
// radios of the paste dialog produce.
EditRequest lomMenuActions::dlgBearbFelderHinzu(lomSettings *settings, QWidget *parent)
{
    const int radio =
        runRadioDialog(QStringLiteral("BearbFelderHinzuTit,BearbFelderHinzuRadio"), settings, parent);
    if (radio == RadioCancelled)
        return cancelled;
    // Shift down, shift right, whole rows, whole columns.
    return makeRequest(EditPaste, InsertCells, radio >= 0 && radio <= 3 ? ModeShiftCellsDown + radio : ModeInPlace);
}

EditRequest lomMenuActions::dlgBearbFelderEntf(lomSettings *settings, QWidget *parent)
{
    // One mode per radio in dialog order. A table is used here because the first radio, which only
    // empties the cells, does not belong to the run of the removing modes.
    static const int modes[] = {ModeEmpty, ModeRemoveCellsUp, ModeRemoveCellsLeft, ModeWholeRows, ModeWholeColumns};
    const int radio = runRadioDialog(
        QStringLiteral("BearbFelderEntfTit,BearbFelderEntfInhalt,BearbFelderEntfRadio"), settings, parent);
    if (radio == RadioCancelled)
        return cancelled;
    return makeRequest(EditDelete, DeleteCells, answerCode(modes, radio, ModeInPlace));
}

// Passes false for rows; dlgSpHinzuWeg is its twin for columns. Both need their insert radios
// ahead of the delete radios, as rowColumnRequest counts through both groups.
EditRequest lomMenuActions::dlgZlHinzuWeg(lomSettings *settings, QWidget *parent)
{
    const int radio =
        runRadioDialog(QStringLiteral("ZlHinzuWegTit,ZlHinzuWegIns,ZlHinzuWegDel"), settings, parent);
    return radio == RadioCancelled ? cancelled : rowColumnRequest(false, radio);
}

EditRequest lomMenuActions::dlgSpHinzuWeg(lomSettings *settings, QWidget *parent)
{
    const int radio =
        runRadioDialog(QStringLiteral("SpHinzuWegTit,SpHinzuWegIns,SpHinzuWegDel"), settings, parent);
    return radio == RadioCancelled ? cancelled : rowColumnRequest(true, radio);
}
