// Species-database option dialogs: database files, builder source and group dialogs,
// column choice and the species display choice.
#include <memory>

#include <QLabel>
#include <QListWidget>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include "filefolder.h"
#include "choiceanswer.h"
#include "lomartdbin.h"
#include "lomchoice.h"
#include "lomsettings.h"
#include "optiontestsupport.h"
#include "scriptedseam.h"
#include "testpaths.h"
#include "textfunctions.h"

namespace {

// A builder whose source list has the columns Name, Status and Rang.
struct SourceBuilder : lomArtDbIn {
    // The directory lives as long as the builder and is removed with it, so dialogs that read the
    // source list have to be used while the builder is still in scope.
    QTemporaryDir folder;
    SourceBuilder()
    {
        sourceFile = folder.filePath(QStringLiteral("quelle.txt"));
        // Tabs separate the fields and the header gives the column order. Choices are bit texts
        // over that order: "1" picks Name, "01" picks Status, and "011" picks Status and Rang.
        writeOrFail(sourceFile, "Name\tStatus\tRang\nPoa annua\tA\tspec.\nPoa alpina\tS\tspec.\n");
    }
};

// The returned pointer owns the dialog. Settings and builder go in as plain pointers and stay with
// the caller, so the tests declare them before the dialog and they are destroyed after it.
std::unique_ptr<lomChoice> build(const QString &descriptor, lomSettings *settings,
                                 lomArtDbIn *builder = nullptr)
{
    ChoiceRequest request;
    request.descriptor = descriptor;
    return std::unique_ptr<lomChoice>(openChoice(request, settings, nullptr, nullptr, builder, nullptr, false));
}

QLabel *valueLabel(const lomChoice &dialog, int i)
{
    return entryCompanion<QLabel>(dialog, ButLabKind, i);
}

// click() runs the button's handler before it returns. The scripted answer must therefore be
// queued in the seam before the press, and results can be checked straight after it.
void press(const lomChoice &dialog, int i)
{
    entryWidget<QPushButton>(dialog, ButLabKind, i)->click();
}

QListWidget *firstList(const lomChoice &dialog)
{
    return entryWidget<QListWidget>(dialog, ListKind);
}

// The tests address these buttons by position: 0 is the source file, 1 the encoding, 2 the field
// group and 3 the taxa group. Reordering the entries would silently shift those indexes.
const QString ImportDescriptor = QStringLiteral(
    "T;$---ButLab;;<doArtDbDlg dbFileOpen>Quelle;<doArtDbDlg dbFileCoding>Codierung;"
    "<doArtDbDlg ArtDbFields>Felder;<doArtDbDlg ArtDbTax>Taxa");

}   // namespace

// Positions come in the order they are first met, not sorted, and without repeats. "0101" gives 1
// and 3; "1100" then meets 1 again, which is skipped, and adds 0, so the result is 1, 3, 0. An
// empty text adds nothing.
TEST(SpeciesDbDialogs, OnesPositionsInOrderFirstMet)
{
    const struct {
        QStringList texts;
        QList<int> positions;
    } cases[] = {{{}, {}}, {{"0000"}, {}}, {{"0101", "1100"}, {1, 3, 0}}, {{"", "001", "1"}, {2, 0}}};
    for (const auto &c : cases)
        EXPECT_EQ(onesPositions(c.texts), c.positions) << c.texts.join(QLatin1Char('|')).toStdString();
}

TEST(SpeciesDbDialogs, DatabaseFileGoesToTheValueMap)
{
    ScriptedSeam seam;
    lomSettings settings;
    // The map is const, so the newly picked path is read back from the dialog through keyValue()
    // and not from here.
    const QMap<QString, QString> files{{QStringLiteral("ZwList"), QStringLiteral("/old/zw.txt")}};
    ChoiceRequest request;
    request.descriptor = QStringLiteral("T;$---ButLab;;<doDbSetup ZwList>Zeigerwerte");
    request.valueMap = &files;
    const std::unique_ptr<lomChoice> dialog(openChoice(request, &settings, nullptr, nullptr, nullptr, nullptr, false));
    seam.answerFile(QStringLiteral("/db/neu/zeiger.txt"));
    press(*dialog, 0);
    EXPECT_EQ(dialog->keyValue(QStringLiteral("ZwList")), QStringLiteral("/db/neu/zeiger.txt"));
    EXPECT_EQ(valueLabel(*dialog, 0)->text(), QStringLiteral("zeiger.txt"));
    // An empty file name plays the part of a cancelled file dialog: the path from the first press
    // has to survive.
    seam.answerFile(QString());
    press(*dialog, 0);
    EXPECT_EQ(dialog->keyValue(QStringLiteral("ZwList")), QStringLiteral("/db/neu/zeiger.txt"));
    EXPECT_EQ(seam.shown.at(0).detail, QStringLiteral("Text-Dateien (*.txt);;alle Dateien (*.*)"));
}

TEST(SpeciesDbDialogs, NewSourceFileResetsTheBuilderAndClearsGroupLabels)
{
    // The separator, encoding and column names differ from what a reset gives, so that both a
    // reset and its absence can be seen in the checks below.
    lomArtDbIn builder;
    builder.sourceFile = QStringLiteral("/alt/quelle.txt");
    builder.separator = QStringLiteral(";");
    builder.encoding = TextEncoding::SingleByte;
    builder.choices.columnNames = QStringLiteral("Name,Status");
    ScriptedSeam seam;
    lomSettings settings;
    const auto dialog = build(ImportDescriptor, &settings, &builder);
    // Marker texts are put into the two group labels by hand. They show whether a press leaves the
    // labels alone or clears them.
    valueLabel(*dialog, 2)->setText(QStringLiteral("3"));
    valueLabel(*dialog, 3)->setText(QStringLiteral("Name"));

    // Cancelling the file choice still rewrites label 0 with the name of the current source file,
    // but the builder's settings and the group labels stay as they were.
    seam.answerFile(QString());
    press(*dialog, 0);
    EXPECT_EQ(valueLabel(*dialog, 0)->text(), QStringLiteral("quelle.txt"));
    EXPECT_EQ(builder.choices.columnNames, QStringLiteral("Name,Status"));   // not reset
    EXPECT_EQ(builder.separator, QStringLiteral(";"));
    EXPECT_EQ(valueLabel(*dialog, 3)->text(), QStringLiteral("Name"));

    // A different file makes the old column choices meaningless. The builder falls back to tab, no
    // text qualifier and UTF-8, its column names are emptied, and both group labels are cleared.
    seam.answerFile(QStringLiteral("/neu/arten.txt"));
    press(*dialog, 0);
    EXPECT_TRUE(builder.choices.columnNames.isEmpty());
    EXPECT_EQ(builder.sourceFile, QStringLiteral("/neu/arten.txt"));
    EXPECT_EQ(builder.separator, QStringLiteral("\t"));
    EXPECT_EQ(builder.textQualifier, QString());
    EXPECT_EQ(builder.encoding, TextEncoding::Utf8);
    EXPECT_EQ(valueLabel(*dialog, 0)->text(), QStringLiteral("arten.txt"));
    EXPECT_EQ(valueLabel(*dialog, 2)->text(), QString());
    EXPECT_EQ(valueLabel(*dialog, 3)->text(), QString());
}

TEST(SpeciesDbDialogs, GroupDialogNeedsASourceFileAndRefreshesDependentLabels)
{
    lomArtDbIn noSource;
    ScriptedSeam seam;
    lomSettings settings;
    const auto withoutSource = build(ImportDescriptor, &settings, &noSource);
    // No dialog answer is queued here: without a source file the press ends in a message and the
    // group dialog is not reached.
    press(*withoutSource, 2);
    EXPECT_EQ(seam.shownTexts(), QStringList{QStringLiteral("Bitte zuerst die Quelldatei angeben.")});

    SourceBuilder builder;
    QStringList unused;
    // Called for its effect on the builder. The two list arguments have to be supplied, but
    // nothing reads what they receive, so one list can serve for both.
    builder.makeDialogDescriptor(QStringLiteral("ArtDbFields"), unused, unused);
    builder.setChoice(QStringLiteral("taxName"), QStringLiteral("1"));
    builder.setChoice(QStringLiteral("taxStatus"), QStringLiteral("01"));
    const auto dialog = build(ImportDescriptor, &settings, &builder);
    // An outdated text in the taxa label, to prove that closing the field group refreshes this
    // other label as well.
    valueLabel(*dialog, 3)->setText(QStringLiteral("alt"));
    QStringList opened;
    // The callback runs inside press(), while the group dialog is open, and reads its value labels
    // there. The cast is unchecked, so the queued answer must meet a dialog that really is a
    // lomChoice.
    seam.answerDialog([&](QDialog &d) {
        auto &nested = static_cast<lomChoice &>(d);
        opened << d.windowTitle() << valueLabel(nested, 0)->text() << valueLabel(nested, 1)->text();
        return int(QDialog::Rejected);
    });
    press(*dialog, 2);
    EXPECT_EQ(opened, (QStringList{"Datenfelder wählen", "Name", "Status"}));
    // The group dialog was rejected, yet the label is rewritten: it counts the two fields that
    // have a choice, taxName and taxStatus.
    EXPECT_EQ(valueLabel(*dialog, 2)->text(), QStringLiteral("2 Felder gewählt"));
    EXPECT_EQ(valueLabel(*dialog, 3)->text(), builder.choiceText(QStringLiteral("ArtDbTax")));
}

TEST(SpeciesDbDialogs, ColumnChoiceMarksUsedColumnsAndStoresTheChoice)
{
    SourceBuilder builder;
    QStringList unused;
    builder.makeDialogDescriptor(QStringLiteral("ArtDbFields"), unused, unused);
    builder.setChoice(QStringLiteral("taxName"), QStringLiteral("100"));
    builder.setChoice(QStringLiteral("taxStatus"), QStringLiteral("010"));
    ScriptedSeam seam;
    lomSettings settings;
    const auto dialog = build(ImportDescriptor, &settings, &builder);
    QList<int> idRows;
    QList<int> preselected;
    QStringList offered;
    int singleMode = -1, multiMode = -1;
    // Three dialogs are nested here: the import dialog opens the field group, which opens a column
    // list. The answer for a list is queued from within the group's callback, directly before the
    // press that opens that list, so that answers and dialogs stay in step.
    seam.answerDialog([&](QDialog &d) {
        auto &group = static_cast<lomChoice &>(d);
        // Status: a multi-selection list showing its choice and the used columns.
        seam.answerDialog([&](QDialog &inner) {
            auto &list = static_cast<lomChoice &>(inner);
            multiMode = firstList(list)->selectionMode();
            // Marked rows are the columns in use by some field: "100" for taxName gives row 0 and
            // "010" for taxStatus gives row 1. The preselection covers just the field being
            // edited, hence row 1 alone.
            idRows = list.entries(ListKind).at(0).idRows;
            for (int r = 0; r < firstList(list)->count(); ++r) {
                offered << firstList(list)->item(r)->text();
                if (firstList(list)->item(r)->isSelected())
                    preselected << r;
            }
            // In a multi-selection list this adds to the preselected row 1 instead of replacing
            // it, so the stored text goes from "010" to "011".
            firstList(list)->item(2)->setSelected(true);
            list.onOkButtonClicked();
            return list.result();
        });
        press(group, 1);
        seam.answerDialog([&](QDialog &inner) {
            singleMode = firstList(static_cast<lomChoice &>(inner))->selectionMode();
            return int(QDialog::Rejected);
        });
        press(group, 0);
        return int(QDialog::Rejected);
    });
    press(*dialog, 2);
    EXPECT_EQ(offered, (QStringList{"Name", "Status", "Rang"}));
    EXPECT_EQ(multiMode, int(QAbstractItemView::ExtendedSelection));
    EXPECT_EQ(singleMode, int(QAbstractItemView::SingleSelection));
    EXPECT_EQ(idRows, (QList<int>{0, 1}));
    EXPECT_EQ(preselected, (QList<int>{1}));
    // The list's OK already wrote this value into the builder; rejecting the group dialog
    // afterwards does not take it back. The cancelled Name list leaves taxName untouched.
    EXPECT_EQ(builder.choices.taxStatus, QStringLiteral("011"));
    EXPECT_EQ(builder.choices.taxName, QStringLiteral("100"));
}

TEST(SpeciesDbDialogs, ChooseFieldsExtendsTheBitTextsAndRecountsIds)
{
    ScriptedSeam seam;
    const auto dialog = build(QStringLiteral("T;$---Label;;x"), nullptr);
    const QStringList names{"a", "b", "c"};
    QStringList selections{QStringLiteral("100")};
    QList<int> ids{0};
    seam.answerDialog([](QDialog &d) {
        auto &list = static_cast<lomChoice &>(d);
        firstList(list)->item(2)->setSelected(true);
        list.onOkButtonClicked();
        return list.result();
    });
    // Index 3 lies beyond the single bit text, so the list is filled with empty texts up to it
    // before "001" is stored. The ids are then counted anew over the whole list: 0 from "100" and
    // 2 from "001".
    EXPECT_EQ(dialog->chooseDbFields(3, false, QStringLiteral("t"), names, selections, &ids),
              QStringLiteral("001"));
    EXPECT_EQ(selections, (QStringList{"100", "", "", "001"}));
    EXPECT_EQ(ids, (QList<int>{0, 2}));
    // Cancelling returns an empty text, and the bit text at index 0 stays "100" instead of being
    // overwritten with that result.
    seam.answerDialog(QDialog::Rejected);
    EXPECT_EQ(dialog->chooseDbFields(0, true, QStringLiteral("t"), names, selections, &ids), QString());
    EXPECT_EQ(selections, (QStringList{"100", "", "", "001"}));
}

TEST(SpeciesDbDialogs, DisplayChoiceResetGivesEmptyArraysAndCancelKeepsThem)
{
    ScriptedSeam seam;
    CatalogueSettings settings;
    AttrSelection selection;
    selection.attrItems = bitsFromFlags(QStringLiteral("101"));
    selection.zwColumns = bitsFromFlags(QStringLiteral("0110"));
    selection.scores = bitsFromFlags(QStringLiteral("1"));

    seam.answerDialog(QDialog::Rejected);
    EXPECT_FALSE(editArtDisplay(QStringLiteral("display"), selection, &settings, nullptr, nullptr, nullptr));
    EXPECT_EQ(bitsToFlags(selection.attrItems), QStringLiteral("101"));

    // The reset button works inside the nested dialog; it takes the OK after it for the function
    // to return true and hand the cleared arrays back.
    seam.answerDialog([](QDialog &d) {
        auto &nested = static_cast<lomChoice &>(d);
        clickButtonFor(nested, QStringLiteral("ArtDisplay"));
        nested.onOkButtonClicked();
        return nested.result();
    });
    EXPECT_TRUE(editArtDisplay(QStringLiteral("layer"), selection, &settings, nullptr, nullptr, nullptr));
    // The former lengths are not kept: attrItems held three flags and now reads "0", not "000".
    for (const QBitArray *bits : {&selection.attrItems, &selection.higherTaxa, &selection.distribColumns,
                                  &selection.zwColumns, &selection.redListColumns, &selection.localColumns,
                                  &selection.scores, &selection.resultItems})
        EXPECT_EQ(bitsToFlags(*bits), QStringLiteral("0"));

    // Plain OK hands the arrays back unchanged.
    selection.redListColumns = bitsFromFlags(QStringLiteral("0011"));
    seam.answerDialog([](QDialog &d) {
        static_cast<lomChoice &>(d).onOkButtonClicked();
        return d.result();
    });
    EXPECT_TRUE(editArtDisplay(QStringLiteral("display"), selection, &settings, nullptr, nullptr, nullptr));
    EXPECT_EQ(bitsToFlags(selection.redListColumns), QStringLiteral("0011"));
}
