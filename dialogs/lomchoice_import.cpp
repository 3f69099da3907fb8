// Import selections of the column dialog, text-file options, the builder's source-file
// options and the file button of a choice dialog.
#include "lomchoice.h"

#include <algorithm>
#include <memory>

#include <QListWidget>

#include "filerequest.h"
#include "interaction.h"
#include "lomartdbin.h"
#include "lomsettings.h"
#include "messages.h"
#include "sharedconstants_base.h"
#include "textcatalogue.h"

namespace {

// The name of the history list that storeImportSelection writes and chooseImportSelection reads.
// Both must use the same one, or saved selections would not be offered.
const QString SelectionList = QStringLiteral("ImportWahlen");

// Every count in parentheses becomes that many '0'; a count that is no number gives none.
// Only the first `limit` characters are made: a hand-written count can be huge.
QString expandBits(const QString &bits, int limit)
{
    // For example "1(3)2" becomes "10002" with a limit of 10 and "100" with a limit of 3. The size
    // is checked before each step and the run of zeros is cut to the space left, so the result
    // does not exceed the limit.
    QString out;
    for (int i = 0; i < bits.size() && out.size() < limit; ++i) {
        if (bits[i] == QLatin1Char('(')) {
            const int close = int(bits.indexOf(QLatin1Char(')'), i + 1));
            // An opening parenthesis without a closing one falls through and is copied like an
            // ordinary character.
            if (close > i) {
                bool ok = false;
                const int n = bits.mid(i + 1, close - i - 1).toInt(&ok);
                if (ok && n > 0)
                    out += QString(std::min<qsizetype>(n, limit - out.size()), QLatin1Char('0'));
                // Jumps to the closing parenthesis; the loop's own increment then moves past it.
                // This happens for unreadable counts too, so their digits are not taken as bits.
                i = close;
                continue;
            }
        }
        out += bits[i];
    }
    return out;
}

QString firstWord(const QString &text)
{
    return text.section(QLatin1Char(' '), 0, 0);
}

// Makes the row current without touching the selection.
void makeCurrent(QListWidget *list, int row)
{
    // Negative rows count from the end: in a list of five, -1 is row 4 and -2 is row 3. In a list
    // of one, -2 becomes -1 and the check below drops it.
    if (row < 0)
        row += list->count();
    if (row >= 0 && row < list->count())
        list->setCurrentRow(row, QItemSelectionModel::NoUpdate);
}

}   // namespace

// Applies one of three actions: "default" sets a standard selection, "import" loads a saved one,
// "export" saves the present one. Other arguments do nothing.
void lomChoice::doImportSelection(const QString &argument)
{
    if (argument == QLatin1String("default")) {
        if (QListWidget *first = list(0)) {
            // selectAll is Qt's own and does not go through colourListItem, so the rows are
            // repainted one by one afterwards. Only then are rows -1 and -2 taken out again; done
            // earlier, selectAll would select them once more.
            first->selectAll();
            for (int r = 0; r < first->count(); ++r)
                colourListItem(r, ItemRepaint, 0);
            colourListItem(-1, ItemDeselect, 0);
            colourListItem(-2, ItemDeselect, 0);
        }
        // The pointer checks let a dialog with fewer lists pass. List 2 has no default and is left
        // alone.
        if (QListWidget *second = list(1)) {
            colourListItem(-2, ItemSelect, 1);
            makeCurrent(second, -2);
        }
        if (QListWidget *fourth = list(3)) {
            colourListItem(-1, ItemSelect, 3);
            makeCurrent(fourth, -1);
        }
    } else if (argument == QLatin1String("import")) {
        // When nothing was chosen the text is empty, and applyImportSelection returns without
        // touching the lists.
        applyImportSelection(chooseImportSelection(settings));
    } else if (argument == QLatin1String("export")) {
        storeImportSelection();
    }
}

// Saves the selection of all lists as one history entry, with one character per row: 0 not
// selected, 1 selected, 2 selected as an id row. Lists of three and two rows could give "Name
// 012,10", the form applyImportSelection reads.
void lomChoice::storeImportSelection()
{
    QStringList perList;
    int items = 0;
    for (const ChoiceEntry &entry : listEntries) {
        auto *widget = static_cast<QListWidget *>(entry.widget);
        QString bits;
        for (int r = 0; r < widget->count(); ++r) {
            // Selection is tested first, so a row that is in idRows but not selected is written as
            // 0.
            if (!widget->item(r)->isSelected())
                bits += QLatin1Char('0');
            else
                bits += entry.idRows.contains(r) ? QLatin1Char('2') : QLatin1Char('1');
        }
        items += widget->count();
        perList << bits;
    }
    // Lists without items give only separators: nothing worth a name.
    if (items == 0) {
        showMessage(QStringLiteral("Was soll ich ablegen?\nEs ist nichts angewählt."), QString(), this);
        return;
    }
    QString name;
    // A cancelled question and missing settings both end here, before something is stored.
    if (!askText(name, QStringLiteral("Auswahl benennen"), this) || !settings)
        return;
    // The first space separates the name from the bits when the entry is read. "Meine Wahl" would
    // otherwise make "Wahl" the bit text, so it is saved as "Meine_Wahl".
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    settings->addToHistory(SelectionList, name + QLatin1Char(' ') + perList.join(QLatin1Char(',')));
}

QString importSelectionDescriptor()
{
    return QStringLiteral("<icon Import>Auswahl einlesen")
           + QStringLiteral(";$---Tool;;<copy Liste kopieren><save Liste speichern><delete Liste löschen>")
           + QStringLiteral(";$---List;Auswahlen für Import;<single>");
}

// Lets the user pick one saved selection and returns the whole entry, name and bits. The text is
// empty after a cancel, without settings or without a chosen row.
QString chooseImportSelection(lomSettings *settings)
{
    const QStringList entries = settings ? settings->getHistoryList(SelectionList) : QStringList();
    ChoiceRequest request;
    request.descriptor = importSelectionDescriptor();
    request.itemLists[0] = &entries;
    const std::unique_ptr<lomChoice> dialog(
        openChoice(request, settings, nullptr, nullptr, nullptr, nullptr, true));
    if (!dialog || dialog->resultFlag != ChoiceOk)
        return QString();
    bool ok = false;
    const int row = dialog->listRows.section(QLatin1Char(','), 0, 0).toInt(&ok);
    // An empty listRows fails in toInt, and the range check guards the index into entries.
    return ok && row >= 0 && row < entries.size() ? entries[row] : QString();
}

// Sets the lists from a saved entry of the form "name bits,bits". Bit texts are matched to lists
// by position; lists beyond the saved texts or beyond the fourth keep their selection.
void lomChoice::applyImportSelection(const QString &entry)
{
    const QStringList parts = entry.split(QLatin1Char(' '));
    if (parts.size() < 2)
        return;
    const QStringList bitTexts = parts[1].split(QLatin1Char(','));
    for (int k = 0; k < 4 && k < bitTexts.size() && k < listEntries.size(); ++k) {
        QListWidget *widget = list(k);
        // The row count is the limit, so no more characters are made than there are rows to set.
        const QString bits = expandBits(bitTexts[k], widget->count());
        for (int j = 0; j < widget->count(); ++j) {
            // Rows past the end of the text count as 0: "12" on a list of four selects row 0,
            // selects row 1 as id and deselects the other two.
            const QChar c = j < bits.size() ? bits[j] : QLatin1Char('0');
            const int state = c == QLatin1Char('1')   ? ItemSelect
                              : c == QLatin1Char('2') ? ItemSelectAsId
                                                      : ItemDeselect;
            colourListItem(j, state, k);
            // Repeated for each selected row, so the last of them ends up as the current one.
            if (state != ItemDeselect)
                makeCurrent(widget, j);
        }
    }
}

// Translates a dialog's answers by position: combo 0 is the encoding, combo 1 the delimiter, combo
// 2 the text qualifier. What a dialog does not offer keeps the default of TextFileOptions.
TextFileOptions readTextFileOptions(const ChoiceResult &answers)
{
    TextFileOptions options;
    const QStringList &texts = answers.comboTexts;
    if (!answers.comboIndexes.isEmpty()) {
        const int first = answers.comboIndexes.first();
        options.encoding = textEncodingAt(first);
    }
    if (texts.size() >= 2) {
        // The first word decides, so an entry may carry an explanation after a space: "SEM (;)"
        // gives a semicolon. A word not listed below is itself the delimiter, and #0 stands for
        // none.
        const QString word = firstWord(texts[1]);
        // A comma cannot stand in a catalogue list of items: the word KOM names it.
        options.delimiter = word == QLatin1String("TAB")   ? QStringLiteral("\t")
                            : word == QLatin1String("SEM") ? QStringLiteral(";")
                            : word == QLatin1String("KOM") ? QStringLiteral(",")
                            : word == QLatin1String("#0")  ? QString()
                                                           : word;
    }
    if (texts.size() >= 3) {
        const QString word = firstWord(texts[2]);
        // The text catalogue drops every double quote, so the word DQ stands for it.
        options.qualifier = word == QLatin1String("#0")   ? QString()
                            : word == QLatin1String("DQ") ? QStringLiteral("\"")
                                                          : word;
    }
    const QString &checks = answers.checkString;
    // There is no bounds check here, so it may be called only once the size of checks is known, as
    // in both branches below.
    const auto on = [&checks](int i) { return checks[i] != QLatin1Char('0'); };
    if (checks.size() == 2) {
        options.viaClipboard = on(0);
        options.severalFiles = on(1);
    } else if (checks.size() == 3) {
        // With three boxes the extra option stands in the middle and moves severalFiles from
        // position 1 to 2: "101" means clipboard and several files.
        options.viaClipboard = on(0);
        options.extraOption = on(1);
        options.severalFiles = on(2);
    }
    // The forms in the order of the modes: the table line by line (import) or the table
    // form (export), then delimited lines, transposed, the long list.
    static_assert(int(OpenLineByLine) == int(ExportTable) && int(ImportLongList) == int(ExportLongList));
    // Radio index 2 gives the mode two after OpenLineByLine. The assertion above checks that
    // import and export modes agree at both ends, so one sum serves both; an index outside 0 to 3
    // gives OpenTable.
    options.mode = answers.radioIndex >= 0 && answers.radioIndex <= 3 ? OpenLineByLine + answers.radioIndex
                                                                      : int(OpenTable);
    return options;
}

// Returns encoding, delimiter and text qualifier as a three-line text. With ask set and settings
// present it first lets the user change them; otherwise it just reports the present values.
QString lomChoice::importSourceOptions(bool ask)
{
    // Without a builder the options are those of a builder without a source file.
    const SourceColumnRequest defaults;
    TextEncoding encoding = builder ? builder->encoding : defaults.encoding;
    QString separator = builder ? builder->separator : defaults.delimiter;
    QString qualifier = builder ? builder->textQualifier : defaults.textQualifier;
    if (ask && settings) {
        ChoiceRequest request;
        const QString body = settings->lookupText(
            TextDialog, QStringLiteral("DateiImportCode,mnuDateiDelim,mnuDateiTextDelim"));
        // A missing catalogue dialog opens nothing.
        if (!body.isEmpty())
            request.descriptor = QStringLiteral("<icon DatenbankArten>Quelldatei: Codierung, Trennzeichen") + body;
        const std::unique_ptr<lomChoice> dialog(
            openChoice(request, settings, nullptr, nullptr, nullptr, this, true));
        if (dialog && dialog->resultFlag == ChoiceOk) {
            // Reads the answers with the same function as the text-file options, but takes just
            // three of the fields; the mode and the check options play no part here.
            const TextFileOptions options = readTextFileOptions(*dialog);
            encoding = options.encoding;
            separator = options.delimiter;
            qualifier = options.qualifier;
            // The builder is changed only after OK. Without a builder the answers live on solely
            // in the returned text.
            if (builder) {
                builder->encoding = encoding;
                builder->separator = separator;
                builder->textQualifier = qualifier;
            }
        }
    }
    // An empty separator and a tab character are both shown as TAB, since neither would be visible
    // in the text.
    const QString delimiter = separator.isEmpty() || separator == QLatin1String("\t")
                                  ? QStringLiteral("TAB")
                                  : separator;
    // The encoding as the dialog's list and the notices name it.
    return QStringLiteral("Encoding: ") + encodingChoiceName(encoding) + QStringLiteral("\nDelimiter: ") + delimiter
           + QStringLiteral("\nText identifier: ")
           + (qualifier.isEmpty() ? QStringLiteral("(none)") : qualifier);
}

// Lets the user choose a file and gives its path to the button. The argument "tab" selects the
// filter for tables, other arguments the one for text files.
void lomChoice::doFileOpen(int index)
{
    if (index < 0 || index >= butLabEntries.size())
        return;
    FileDialogRequest request;
    request.mode = FileDialogRequest::OpenFile;
    request.caption = QStringLiteral("Datei öffnen");
    request.filter = butLabEntries[index].arguments[1] == QLatin1String("tab") ? SharedConstants::FileFilterTables
                                                                               : SharedConstants::FileFilterText;
    const QStringList paths = interaction().chooseFiles(request);
    // A cancelled dialog gives no paths and so an empty value; from several paths the first is
    // taken.
    setButLabValue(index, paths.isEmpty() ? QString() : paths.first());
}
