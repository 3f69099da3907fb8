// Import selections of the column dialog, text-file options, source-file options and the
// file button.
#include <memory>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include "choiceanswer.h"
#include "lomartdbin.h"
#include "lomchoice.h"
#include "lomsettings.h"
#include "optiontestsupport.h"
#include "scriptedseam.h"
#include "testpaths.h"

namespace {

QStringList items(int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QStringLiteral("c%1").arg(i);
    return out;
}

// A dialog with four multi-selection lists of `n` items each and the three selection buttons.
struct ColumnDialog {
    // Declared before the dialog, so it is filled before the constructor body passes its address
    // on, and it is destroyed after the dialog.
    QStringList names;
    std::unique_ptr<lomChoice> dialog;
    // The lists share the same names but keep their own selections. The list number is appended to
    // L, so lists = 2 gives the captions L0 and L1.
    ColumnDialog(int n, lomSettings *settings, int lists = 4) : names(items(n))
    {
        ChoiceRequest request;
        request.descriptor = QStringLiteral("Spalten");
        for (int k = 0; k < lists; ++k) {
            request.descriptor += QStringLiteral(";$---List;L%1;<multi>").arg(k);
            request.itemLists[k] = &names;
        }
        // The order here fixes the numbers used with press(): 0 sets the default, 1 loads and 2
        // stores.
        request.descriptor += QStringLiteral(";$---Button;;<doImportAuswahl default>Vorgabe;"
                                             "<doImportAuswahl import>Laden;<doImportAuswahl export>Ablegen");
        dialog.reset(openChoice(request, settings, nullptr, nullptr, nullptr, nullptr, false));
    }
    QListWidget *list(int k) const
    {
        return entryWidget<QListWidget>(*dialog, ListKind, k);
    }
    QList<int> selected(int k) const
    {
        QList<int> rows;
        for (int r = 0; r < list(k)->count(); ++r) {
            if (list(k)->item(r)->isSelected())
                rows << r;
        }
        return rows;
    }
    // Rows marked with the state 2, kept by the entry apart from the widget's own selection.
    QList<int> ids(int k) const { return dialog->entries(ListKind).at(k).idRows; }
    void press(int b) { entryWidget<QPushButton>(*dialog, ButtonKind, b)->click(); }
};

}   // namespace

// A digit stands for one row, a number in parentheses for that many unselected rows. In the first
// text 011 covers rows 0 to 2, (3) skips rows 3 to 5, the 2 falls on row 6 and (13) skips on to
// the 1 at row 20. The 2 selects its row like a 1 and also puts it into the id rows. The last
// selected row becomes the current one.
TEST(ImportSelections, DefaultPresetSelectsTheDocumentedItems)
{
    ColumnDialog columns(60, nullptr);
    columns.dialog->applyImportSelection(
        QStringLiteral("Vistrel 011(3)2(13)1(3)11(4)11(12)11,(11)1,0,(57)1"));
    EXPECT_EQ(columns.selected(0), (QList<int>{1, 2, 6, 20, 24, 25, 30, 31, 44, 45}));
    EXPECT_EQ(columns.ids(0), (QList<int>{6}));
    EXPECT_EQ(columns.list(0)->currentRow(), 45);
    EXPECT_EQ(columns.selected(1), (QList<int>{11}));
    EXPECT_EQ(columns.list(1)->currentRow(), 11);
    EXPECT_TRUE(columns.selected(2).isEmpty());
    EXPECT_EQ(columns.selected(3), (QList<int>{57}));
    EXPECT_EQ(columns.list(3)->currentRow(), 57);
}

TEST(ImportSelections, EntriesWithFewerOrMoreBitTextsOrNoneChangeOnlyWhatTheyName)
{
    ColumnDialog columns(4, nullptr, 2);
    // Selected beforehand in the second list, so that a text which names no bits for that list can
    // be seen to leave it alone.
    columns.list(1)->item(3)->setSelected(true);
    columns.dialog->applyImportSelection(QStringLiteral("bare"));
    // The unreadable count adds no rows, so the two 1 digits fall on rows 0 and 1 of the first
    // list.
    columns.dialog->applyImportSelection(QStringLiteral("one 1(x)1"));   // a bad count gives none
    EXPECT_EQ(columns.selected(0), (QList<int>{0, 1}));
    EXPECT_EQ(columns.selected(1), (QList<int>{3}));
    // A hand-written huge count is read only as far as the list goes.
    columns.dialog->applyImportSelection(QStringLiteral("huge (2000000000)1,1(2000000000)1"));
    // Four rows end long before the count does, so the 1 behind it selects nothing, while a 1 in
    // front of it still selects row 0. A bit text also clears what was selected before.
    EXPECT_TRUE(columns.selected(0).isEmpty());
    EXPECT_EQ(columns.selected(1), (QList<int>{0}));
    columns.dialog->applyImportSelection(QStringLiteral("more 0001,1,1,1,1"));
    EXPECT_EQ(columns.selected(0), (QList<int>{3}));
    EXPECT_EQ(columns.selected(1), (QList<int>{0}));
}

// With five items the first list gets rows 0 to 2, the second row 5 - 2 = 3 and the fourth row 5 -
// 1 = 4. The third list has no part in the default, so its row 1, selected by hand, must survive.
TEST(ImportSelections, DefaultButtonSelectsAllButTheLastTwoAndTheLastColumns)
{
    ColumnDialog columns(5, nullptr);
    columns.list(2)->item(1)->setSelected(true);
    columns.press(0);
    EXPECT_EQ(columns.selected(0), (QList<int>{0, 1, 2}));
    EXPECT_EQ(columns.selected(1), (QList<int>{3}));
    EXPECT_EQ(columns.list(1)->currentRow(), 3);
    EXPECT_EQ(columns.selected(2), (QList<int>{1}));
    EXPECT_EQ(columns.selected(3), (QList<int>{4}));
    EXPECT_EQ(columns.list(3)->currentRow(), 4);
}

TEST(ImportSelections, StoreNamesWithoutBlanksReplacesAndLoadsBack)
{
    ScriptedSeam seam;
    lomSettings settings;
    settings.addToHistory(QStringLiteral("ImportWahlen"), QStringLiteral("alt 1,1,1,1"));
    ColumnDialog columns(3, &settings);
    // Arguments are row, state and list: row 1 of list 0 gets state 2, row 2 gets 1, and row 0 of
    // list 3 gets 1. With three items per list that is written as 021,000,000,100.
    columns.dialog->colourListItem(1, 2, 0);
    columns.dialog->colourListItem(2, 1, 0);
    columns.dialog->colourListItem(0, 1, 3);

    // The blank in the name becomes an underscore, since a blank parts the name from the bits in a
    // stored entry.
    seam.answerText(QStringLiteral("meine Wahl"));
    columns.press(2);
    seam.answerText(QStringLiteral("alt"));
    columns.press(2);
    seam.answerText(QStringLiteral("x"), false);
    columns.press(2);
    const QStringList stored = settings.getHistoryList(QStringLiteral("ImportWahlen"));
    ASSERT_GE(stored.size(), 3);
    EXPECT_TRUE(stored[0].startsWith(QStringLiteral("Vistrel ")));
    EXPECT_EQ(stored[1], QStringLiteral("alt 021,000,000,100"));
    EXPECT_EQ(stored[2], QStringLiteral("meine_Wahl 021,000,000,100"));
    EXPECT_EQ(stored.size(), 3);

    // Loading: the user picks the stored entry; cancel and no current row change nothing.
    QStringList offered;
    // The lambda runs inside press(1), while the load dialog is open, and fills offered through
    // the reference. Row 1 is the entry alt, as stored[1] shows.
    seam.answerDialog([&offered](QDialog &d) {
        auto &nested = static_cast<lomChoice &>(d);
        auto *list = entryWidget<QListWidget>(nested, ListKind);
        for (int r = 0; r < list->count(); ++r)
            offered << list->item(r)->text();
        list->setCurrentRow(1);
        nested.onOkButtonClicked();
        return nested.result();
    });
    // Takes row 2 out of the selection first, so that loading has something to bring back.
    columns.dialog->colourListItem(2, 0, 0);
    columns.press(1);
    EXPECT_EQ(offered, stored);
    EXPECT_EQ(columns.selected(0), (QList<int>{1, 2}));
    seam.answerDialog(QDialog::Rejected);
    EXPECT_EQ(chooseImportSelection(&settings), QString());
}

TEST(ImportSelections, StoringWithoutItemsSaysSo)
{
    ScriptedSeam seam;
    lomSettings settings;
    ColumnDialog columns(0, &settings);
    columns.press(2);
    EXPECT_EQ(seam.shownTexts(), QStringList{QStringLiteral("Was soll ich ablegen?\nEs ist nichts angewählt.")});
}

TEST(TextFileOptions, AnswersBecomeFileOptions)
{
    // One row holds the dialog's answers and the options expected from them. The combos are
    // encoding, delimiter and qualifier, in that order. Radios 0 to 3 give the modes 8 to 11; no
    // radio (-1) or radio 4 gives 3. An encoding index of 3 falls back to 0.
    const struct {
        QList<int> indexes;
        QStringList texts;
        // A 2 counts as checked, the lone 1 in the table does not. The second check means
        // severalFiles in the row with 22 and radio 0, but extraOption in the row with 020 and
        // radio 3.
        const char *checks;
        int radio;
        int encoding;
        // The expected characters come from the combo texts, by the word before the blank: SEM
        // gives a semicolon, #0 an empty text, and a plain character stands for itself. With no
        // combo texts at all the delimiter is a tab and the qualifier empty.
        const char *delimiter, *qualifier;
        int mode;
        bool clip, extra, several;
    } cases[] = {
        {{}, {}, "", -1, 0, "\t", "", 3, false, false, false},
        {{2, 1}, {"Windows-1252 (westeuropäisch)", "SEM (Semikolon)"}, "22", 0, 2, ";", "", 8, true, false, true},
        // Nor a comma: the word KOM names it.
        {{0, 2, 1}, {"UTF-8", "KOM (Komma)", "DQ (Anführungszeichen)"}, "", 1, 0, ",", "\"", 9, false, false, false},
        {{1, 0, 0}, {"System", "#0 (keines)", "#0 (keiner)"}, "020", 3, 1, "", "", 11, false, true, false},
        {{3, 3, 1}, {"x", "|", "\" (Anf)"}, "0202", 4, 0, "|", "\"", 3, false, false, false},
        {{0, 0, 0}, {"UTF-8", "", ""}, "1", 2, 0, "", "", 10, false, false, false},
        // The catalogue cannot hold a double quote: the word DQ names it.
        {{2, 1, 1}, {"Windows-1252 (westeuropäisch)", "SEM (Semikolon)", "DQ (Anführungszeichen)"}, "", -1, 2, ";", "\"", 3, false, false, false},
    };
    for (const auto &c : cases) {
        ChoiceResult answers;
        answers.comboIndexes = c.indexes;
        answers.comboTexts = c.texts;
        answers.checkString = QLatin1String(c.checks);
        answers.radioIndex = c.radio;
        const TextFileOptions options = readTextFileOptions(answers);
        const QString at = c.texts.join(QLatin1Char('|')) + QLatin1Char(' ') + QLatin1String(c.checks);
        EXPECT_EQ(options.encoding, textEncodingAt(c.encoding)) << at.toStdString();
        EXPECT_EQ(options.delimiter, QLatin1String(c.delimiter)) << at.toStdString();
        EXPECT_EQ(options.qualifier, QLatin1String(c.qualifier)) << at.toStdString();
        EXPECT_EQ(options.mode, c.mode) << at.toStdString();
        EXPECT_EQ(options.viaClipboard, c.clip) << at.toStdString();
        EXPECT_EQ(options.extraOption, c.extra) << at.toStdString();
        EXPECT_EQ(options.severalFiles, c.several) << at.toStdString();
        EXPECT_TRUE(options.fileName.isEmpty());
    }
}

TEST(SourceFileOptions, SummaryShownAndDialogStoresInTheBuilder)
{
    ScriptedSeam seam;
    CatalogueSettings settings;
    lomArtDbIn source;
    source.sourceFile = QStringLiteral("/x/arten.txt");
    source.encoding = TextEncoding::SingleByte;
    // An empty separator is shown as TAB in the label, whereas an empty qualifier is shown as
    // (none).
    source.separator.clear();
    source.textQualifier = QStringLiteral("\"");
    ChoiceRequest request;
    request.descriptor = QStringLiteral("T;$---ButLab;;<doArtDbDlg dbFileCoding>Codierung");
    // The dialog gets the address of source and writes to it on a later click, so source has to
    // outlive it; being declared earlier, it does.
    const std::unique_ptr<lomChoice> dialog(
        openChoice(request, &settings, nullptr, nullptr, &source, nullptr, false));
    auto *label = entryCompanion<QLabel>(*dialog, ButLabKind);
    // The encoding named as the dialog's list and every notice name it.
    EXPECT_EQ(label->text(), QStringLiteral("Encoding: Windows-1252 (westeuropäisch)\nDelimiter: TAB\nText identifier: \""));

    // Starts at 0, so the check for three combos also fails if the nested dialog never runs.
    int combos = 0;
    seam.answerDialog([&combos](QDialog &d) {
        auto &nested = static_cast<lomChoice &>(d);
        combos = int(nested.entries(ComboKind).size());
        entryWidget<QComboBox>(nested, ComboKind)->setCurrentIndex(1);
        entryWidget<QComboBox>(nested, ComboKind, 1)->setCurrentIndex(1);
        entryWidget<QComboBox>(nested, ComboKind, 2)->setCurrentIndex(0);
        nested.onOkButtonClicked();
        return nested.result();
    });
    entryWidget<QPushButton>(*dialog, ButLabKind)->click();
    EXPECT_EQ(combos, 3);
    EXPECT_EQ(source.encoding, TextEncoding::System);
    EXPECT_EQ(source.separator, QStringLiteral(";"));
    EXPECT_EQ(source.textQualifier, QString());
    EXPECT_EQ(source.sourceFile, QStringLiteral("/x/arten.txt"));
    EXPECT_EQ(label->text(), QStringLiteral("Encoding: System\nDelimiter: ;\nText identifier: (none)"));
}

TEST(FileButton, ShowsNameAndPathAndKeepsTheLabelWhenCancelled)
{
    ScriptedSeam seam;
    ChoiceRequest request;
    request.descriptor = QStringLiteral("T;$---ButLab;;<doFileOpen tab>Referenz;<doFileOpen txt>Text");
    const std::unique_ptr<lomChoice> dialog(
        openChoice(request, nullptr, nullptr, nullptr, nullptr, nullptr, false));
    auto *label = entryCompanion<QLabel>(*dialog, ButLabKind);
    auto *buttonA = entryWidget<QPushButton>(*dialog, ButLabKind);
    auto *buttonB = entryWidget<QPushButton>(*dialog, ButLabKind, 1);
    // Each click uses up one scripted answer; the empty name stands for a cancelled file dialog.
    seam.answerFile(QStringLiteral("/data/ref/Alpen.tab"));
    buttonA->click();
    EXPECT_EQ(label->text(), QStringLiteral("Alpen.tab\n/data/ref/Alpen.tab"));
    seam.answerFile(QString());
    buttonA->click();
    EXPECT_EQ(label->text(), QStringLiteral("Alpen.tab\n/data/ref/Alpen.tab"));
    seam.answerFile(QString());
    buttonB->click();
    // Three file dialogs were opened, button A twice and then button B, so index 0 belongs to A
    // and index 2 to B. The size has to be right before the entries are indexed.
    ASSERT_EQ(seam.shown.size(), 3);
    EXPECT_EQ(seam.shown[0].title.isEmpty() ? seam.shown[0].text : seam.shown[0].title,
              QStringLiteral("Datei öffnen"));
    EXPECT_NE(seam.shown[0].detail, seam.shown[2].detail);   // table filter, then text filter
    EXPECT_TRUE(seam.shown[2].detail.startsWith(QStringLiteral("Text-Dateien")));
}
