// The option dialogs of the import, export, append, link, split and file-editing commands.
#include "lommenuactions.h"
#include "checkedlists.h"

#include <memory>
#include <optional>

#include "appendrequest.h"
#include "filerequest.h"
#include "linkrequest.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomchoice.h"
#include "lommenuactions_lists.h"
#include "lommenuactions_run.h"
#include "lomsettings.h"
#include "lomtable.h"
#include "messages.h"
#include "tablefilecommands.h"

namespace {

// A number typed into a combo box; 0 when it is none.
int intOf(const QString &text)
{
    // Blanks around the number are allowed: " 12 " gives 12, while "3,5", an empty text or a
    // number too large for int gives 0. A typed 0 cannot be told from such a text, so callers have
    // to treat 0 as no usable count.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

double doubleOf(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

// The text options of the import ("DateiImport") or export ("DateiExport") dialog as the
// request they describe; nothing when cancelled.
std::optional<FileRequest> askTextOptions(const QString &prefix, lomSettings *settings, QWidget *parent)
{
    ChoiceRequest choice;
    // Five keys carry the prefix, so import and export each need their own entries under these
    // names; the two delimiter lists are shared.
    const QString keys = prefix + QStringLiteral("Tit,") + prefix + QStringLiteral("Old,") + prefix
                         + QStringLiteral("Format,") + prefix + QStringLiteral("Clip,") + prefix
                         + QStringLiteral("Code,mnuDateiDelim,mnuDateiTextDelim");
    const auto answers = runCommandDialog(choice, keys, settings, parent);
    if (!answers)
        return std::nullopt;
    // The answers are first read into TextFileOptions and then copied field by field, so the
    // import and export commands work with a FileRequest and know nothing of the dialog.
    const TextFileOptions options = readTextFileOptions(*answers);
    FileRequest request;
    request.name = options.fileName;
    request.delimiter = options.delimiter;
    request.qualifier = options.qualifier;
    request.encoding = options.encoding;
    request.mode = options.mode;
    request.clipboard = options.viaClipboard;
    request.middleFlag = options.extraOption;
    request.severalFiles = options.severalFiles;
    request.trim = options.trimToUsed;
    return request;
}

// The positions of the '1' characters of one list's selection text.
QList<int> chosenRows(const QString &selection)
{
    // The rows come out in ascending order, counted from 0: "0101" gives 1 and 3, and an empty
    // text gives no rows.
    QList<int> rows;
    for (qsizetype i = 0; i < selection.size(); ++i)
        if (selection.at(i) == QLatin1Char('1'))
            rows.append(int(i));
    return rows;
}

}   // namespace

namespace {

// The check boxes of "DateiAnfuegenCheck".
enum AppendCheck : int {
    // The values are positions in the check string, so they have to follow the order of the boxes
    // in the dialog.
    AppendNewTableCheck = 0,
    AppendNoteSourcesCheck = 1,
    AppendLabelOnlyCheck = 2,
};
// The check box of "DateiVerknuepfenOp".
constexpr int LinkAppendSpeciesCheck = 0;
// The check box of "mnuGrossKlein" in the split dialog.
constexpr int SplitIgnoreCaseCheck = 0;

}   // namespace

// On cancel the request goes back as constructed. Otherwise radio 0 appends columns and radio 1
// rows, with AppendCancelled as the fallback for any other radio.
AppendRequest lomMenuActions::dlgDateiAnfuegen(lomSettings *settings, QWidget *parent)
{
    AppendRequest request;
    ChoiceRequest choice;
    const auto answers = runCommandDialog(
        choice, QStringLiteral("DateiAnfuegenTit,DateiAnfuegenRadio,DateiAnfuegenCheck"), settings, parent);
    if (!answers)
        return request;
    static const int kinds[] = {AppendColumns, AppendRows};
    request.kind = answerCode(kinds, answers->radioIndex, AppendCancelled);
    request.newTable = checkSet(answers->checkString, AppendNewTableCheck);
    request.noteSources = checkSet(answers->checkString, AppendNoteSourcesCheck);
    request.labelOnly = checkSet(answers->checkString, AppendLabelOnlyCheck);
    return request;
}

void lomMenuActions::dlgDateienBearb(lomSettings *settings, QWidget *parent)
{
    ChoiceRequest choice;
    runCommandDialog(choice, QStringLiteral("DateienBearbTit,DateienBearbRadio"), settings, parent);
}

// The return value is the result of the opening call, and the two optional pointers report more.
// loadedForm receives the chosen file mode only if a table was loaded; memoryTold is written only
// once opening was tried, so the caller has to initialise it.
bool lomMenuActions::dlgDateiImport(LomBufInterface *buf, lomSettings *settings, QWidget *parent, int *loadedForm,
                                    bool *memoryTold)
{
    // Set before the early returns, so that a missing parent or a cancel also leaves 0.
    if (loadedForm)
        *loadedForm = 0;
    if (!parent)
        return false;
    std::optional<FileRequest> request = askTextOptions(QStringLiteral("DateiImport"), settings, nullptr);
    if (!request)
        return false;
    // Kept before the call, because the request is handed over by pointer and could come back
    // changed.
    const int form = request->mode;
    bool loaded = false;
    const bool done = openTableFileChecked(buf->document(), settings, &*request, &loaded);
    // Follows the loaded flag and not the return value, as the opening call reports the two
    // separately.
    if (loadedForm && loaded)
        *loadedForm = form;
    if (memoryTold)
        *memoryTold = request->outOfMemory;
    return done;
}

// False stands for a cancel as well as for a failed write. memoryTold is left alone on cancel, so
// the caller has to initialise it.
bool lomMenuActions::dlgDateiExport(LomBufInterface *buf, lomSettings *settings, QWidget *parent, bool *memoryTold)
{
    // Told before the options are asked, so the user can still cancel the export in the dialog
    // that follows.
    if (buf->document()->hasMarks(MarkQueryAny))
        showMessage(QStringLiteral("Es sind Zeilen, Spalten oder Zellen markiert.\nIch exportiere nur das Markierte."),
                    QStringLiteral("Zur Information"), parent);
    std::optional<FileRequest> request = askTextOptions(QStringLiteral("DateiExport"), settings, parent);
    if (!request)
        return false;
    const bool written = saveTableFile(buf->document(), settings, &*request);
    if (memoryTold)
        *memoryTold = request->outOfMemory;
    return written;
}

// Pairs the chosen rows by position: the first chosen in the table with the first chosen in the
// file, and so on. The selections "0101" and "0011" pair row 1 with row 2 and row 3 with row 3.
QStringList lomMenuActions::linkPairLines(const QString &tableSelection, const QString &fileSelection,
                                          const QStringList &tableLabels, const QStringList &fileLabels)
{
    const auto field = [](int index, const QStringList &labels) {
        // The row number is padded to five digits, so row 3 shows as "00003" before its label.
        // QStringList::value gives an empty label for an index beyond the list.
        return QStringLiteral("%1").arg(index, 5, 10, QLatin1Char('0')) + QStringLiteral("  ") + labels.value(index);
    };
    const QList<int> tableRows = chosenRows(tableSelection);
    const QList<int> fileRows = chosenRows(fileSelection);
    QStringList lines = listOrThrow<QString>({QStringLiteral("Tabelle\tDatei")});
    // Stops at the shorter side, so rows without a partner are left out; dlgDateiVerknuepfen calls
    // this only with equal counts.
    for (qsizetype i = 0; i < tableRows.size() && i < fileRows.size(); ++i)
        lines.append(field(tableRows.at(i), tableLabels) + QLatin1Char('\t') + field(fileRows.at(i), fileLabels));
    return lines;
}

// Fills the request only after the dialog was confirmed and the selections fit together. On a
// cancel or a refused selection it returns with the request unchanged, so the caller's preset
// decides what happens then.
void lomMenuActions::dlgDateiVerknuepfen(LinkRequest &request, const QStringList &tableLabels,
                                         const QStringList &fileLabels, lomSettings *settings, QWidget *parent)
{
    ChoiceRequest choice;
    // The request stores addresses, so both label lists have to outlive the dialog.
    choice.itemLists[0] = &tableLabels;
    choice.itemLists[1] = &fileLabels;
    const auto answers = runCommandDialog(
        choice,
        QStringLiteral("DateiVerknuepfenTit,DateiVerknuepfenRadio,DateiVerknuepfenTabelle,DateiVerknuepfenOp,"
                       "DateiVerknuepfenFile"),
        settings, parent);
    if (!answers)
        return;
    const QString tableSelection = listSelectionOf(*answers, 0);
    const QString fileSelection = listSelectionOf(*answers, 1);
    const int pairs = int(tableSelection.count(QLatin1Char('1')));
    // The fields are matched by position, so both sides need the same number of them, and at least
    // one.
    if (pairs == 0 || pairs != fileSelection.count(QLatin1Char('1'))) {
        showMessage(QStringLiteral("Bitte in Tabelle und Datei gleichviele Felder angeben."),
                    QStringLiteral("UNGÜLTIGE EINGABE"), parent);
        return;
    }
    if (pairs > 1) {
        // Shown for confirmation only: closing the list does not cancel the link.
        QStringList lines = linkPairLines(tableSelection, fileSelection, tableLabels, fileLabels);
        // The table request points to the local lines. The window is declared after them and is
        // therefore destroyed first.
        TableRequest table;
        table.title = QStringLiteral("Paarungen");
        table.size = QSize(700, 500);
        table.rowLabelColumn = -1;
        table.headerLine = 0;
        table.lines = &lines;
        std::unique_ptr<lomTable> window(openTableWindow(table, parent, true));
    }
    // Only radio 0 links by equal keys; any other value means the nearest match.
    request.code = answers->radioIndex != 0 ? LinkNearest : LinkEqualKeys;
    if (checkSet(answers->checkString, LinkAppendSpeciesCheck))
        request.appendSpecies = true;
    request.tolerance = doubleOf(answers->comboTexts.value(0));
    request.tableFields.setMarks(tableSelection);
    request.fileFields.setMarks(fileSelection);
}

// The caller has to look at the code first. A refused input comes back as SplitNothing with the
// other fields still filled, and on cancel both numbers are -1.
SplitRequest lomMenuActions::dlgDateiAufteilen(LomBufInterface *buf, lomSettings *settings, QWidget *parent)
{
    SplitRequest request;
    request.number = -1;
    request.number2 = -1;
    KopfListRequest list(buf);
    const auto answers = runCommandDialog(
        list.request, QStringLiteral("DateiAufteilenTit,DateiAufteilenRadio,mnuGrossKlein,DateiAufteilenList"),
        settings, parent);
    if (!answers)
        return request;
    const int radio = answers->radioIndex;
    // Needs three consecutive codes from SplitByRows in radio order.
    request.code = radio >= 0 && radio <= 2 ? SplitByRows + radio : SplitNothing;
    request.number = intOf(answers->comboTexts.value(0));
    request.number2 = intOf(answers->comboTexts.value(1));
    request.text = listSelectionOf(*answers, 0);
    // The flag has the opposite sense of the box: ticking it to ignore case gives false.
    request.flag = !checkSet(answers->checkString, SplitIgnoreCaseCheck);
    // A count that is no number, or below 1, would split into nothing without a word; no
    // chosen header row would write the whole table once more under a name of its own.
    QString refused;
    // Each way of splitting is checked only for the value it uses: groups need the first number,
    // blocks the second, rows a chosen header row. An unusable number in the other combo does not
    // matter.
    if ((request.code == SplitIntoGroups && request.number < 1)
        || (request.code == SplitIntoBlocks && request.number2 < 1))
        refused = QStringLiteral("Bitte eine Anzahl von mindestens 1 angeben.");
    else if (request.code == SplitByRows && !request.text.contains(QLatin1Char('1')))
        refused = QStringLiteral("Bitte mindestens eine Kopfzeile wählen.");
    if (!refused.isEmpty()) {
        showMessage(refused, QStringLiteral("UNGÜLTIGE EINGABE"), parent);
        request.code = SplitNothing;
    }
    return request;
}
