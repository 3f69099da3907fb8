// The external function catalogue: parsing calls, the parameter dialog and the whole command.
#include <gtest/gtest.h>

#include "choiceanswer.h"
#include "filefolder.h"
#include "../support/scriptedseam.h"
#include "../support/testpaths.h"
#include "analysisfixture.h"
#include "externcatalogue.h"
#include "lomchoice.h"
#include "lomtree.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// The cell "frei" before the marker "zR" pushes the command one place to the right of where the
// catalogue lines of the whole-command test have it. Both layouts have to parse, so the command is
// found from the marker and not at a fixed index. The pairs after the extra text alternate between
// caption and kind.
QStringList callRow(const QStringList &pairs)
{
    return QStringList{"1 Gruppe", "1 Aufgabe", "f", "frei", "zR", "f()", "extra"} + pairs;
}

// A parsed spec stores the addresses of these two lists, which the parsing test compares directly.
// They therefore live at namespace scope and outlast each spec that points to them.
const QStringList HeaderLabels{"Ort", "Höhe", "Typ"};
const QStringList SpeciesNames{"Poa", "Carex"};

// Returning the spec by value is fine, because the choice pointers inside it lead to the two lists
// above and not to locals of this function.
ExternFunctionSpec parsed(LomBuf &doc, const QStringList &row)
{
    ExternFunctionSpec spec;
    parseExternSpec(doc, row, &HeaderLabels, &SpeciesNames, &spec);
    return spec;
}

// A program folder holding a catalogue file of the given lines.
struct CatalogueFolder {
    // Each line is one catalogue row with tab-separated cells. Just the RCode folder is made here,
    // so the exchange files that read() looks for in RData appear only once a command has made
    // that folder.
    explicit CatalogueFolder(const QStringList &lines)
        : table({QStringLiteral("T|Ort||A|B|C"), QStringLiteral("T|Höhe||1|2|3")},
                {QStringLiteral("A|Poa||1|2|")})
    {
        // The command finds the catalogue and the exchange folder through this setting, so it has
        // to be set before a test runs anything on the table.
        table.settings.appDir = dir.path();
        QDir(dir.path()).mkpath(QStringLiteral("RCode"));
        writeOrFail(dir.path() + QStringLiteral("/RCode/extern.tab"), lines.join(QLatin1Char('\n')).toUtf8());
    }
    // A file that does not exist gives "<missing>", which keeps it apart from a file that exists
    // but is empty.
    QString read(const QString &name) const
    {
        const QString path = dir.path() + QStringLiteral("/RData/") + name;
        return QFile::exists(path) ? readText(path) : QStringLiteral("<missing>");
    }
    // Declared before the table, so the folder exists first and is removed last, after the table
    // whose settings name it.
    QTemporaryDir dir;
    AnalysisTable table;
};

// Answers the function tree: makes the entry whose second column starts with `index`
// current (remembering which entry was current before) and presses OK.
void chooseInTree(ScriptedSeam &seam, const QString &index, QString *currentBefore = nullptr)
{
    // The answer is registered before the command opens its dialog. Tests therefore call
    // chooseInTree and answerParameters first, in the order in which the command shows the two
    // dialogs, and the cast below relies on that order.
    seam.answerDialog([index, currentBefore](QDialog &dialog) {
        auto &tree = static_cast<lomTree &>(dialog);
        if (currentBefore)
            *currentBefore = tree.tree()->currentItem() ? tree.tree()->currentItem()->text(1) : QString();
        // The three blanks belong to the comparison: index "1" matches "1   lom.v" but not "12
        // lom.ca". If nothing matches, the entry that was current stays current and OK accepts
        // that one.
        QTreeWidgetItemIterator it(tree.tree());
        for (; *it; ++it)
            if ((*it)->text(1).startsWith(index + QStringLiteral("   ")))
                tree.tree()->setCurrentItem(*it);
        tree.onOkButtonClicked();
        return dialog.result();
    });
}

// Answers the parameter dialog: `act` works on it, then OK or Cancel.
void answerParameters(ScriptedSeam &seam, bool accept, std::function<void(lomChoice &)> act)
{
    seam.answerDialog(answerChoiceDialog(accept, std::move(act)));
}

}   // namespace

TEST(ExternCatalogue, ParsingTheCall)
{
    AnalysisTable t(FiveKopf, FiveArt);
    // There are four places for vectors, so the fifth pair "V5" is dropped. The kind "vektor" in
    // lower case is ignored, "Ord" fills no caption, and "lonely" has no kind beside it and is
    // ignored as well.
    const ExternFunctionSpec five = parsed(
        t.doc, callRow({"V1", "Vektor", "V2", "Vektor", "V3", "Vektor", "V4", "Vektor", "V5", "Vektor",
                        "klein", "vektor", "S", "Species", "K", "Kategorien", "", "Ord", "A;x,y", "Auswahl",
                        "W", "Wert", "L;a", "Liste", "lonely"}));
    EXPECT_EQ(five.command, "f()");
    EXPECT_EQ(five.extraText, "extra");
    EXPECT_EQ(five.vectorCaptions, (std::array<QString, 4>{"V1", "V2", "V3", "V4"}));
    EXPECT_EQ(five.vectorChoices[3], &HeaderLabels);
    // "Species" and "Kategorien" share the matrix places but differ in what they offer: species
    // names for the first, header labels for the second.
    EXPECT_EQ(five.matrixCaptions, (std::array<QString, 4>{"S", "K", "", ""}));
    EXPECT_EQ(five.matrixChoices[0], &SpeciesNames);
    EXPECT_EQ(five.matrixChoices[1], &HeaderLabels);
    EXPECT_EQ(five.choiceCells[0], "A;x,y");
    EXPECT_EQ(five.valueCells[0], "W");
    EXPECT_EQ(five.listCells[0], "L;a");

    // Without the marker "zR" the row has no command, and its "Vektor" pair is not read either.
    // The descriptor then holds just the icon and the title.
    const ExternFunctionSpec none = parsed(t.doc, {"1 G", "1 A", "f", "V", "Vektor"});
    EXPECT_TRUE(none.command.isEmpty());
    EXPECT_TRUE(none.vectorCaptions[0].isEmpty());
    EXPECT_EQ(externDialogDescriptor(none), "<icon ExterneFunktionen>Parameter wählen");

    // The number in front of the name is the catalogue row; a text that does not start with a
    // number gives 0.
    EXPECT_EQ(externRowIndex("12   lom.ca"), 12);
    EXPECT_EQ(externRowIndex("lom.ca"), 0);
}

TEST(ExternCatalogue, DialogDescriptor)
{
    // A descriptor is one string in which each field appends its own part, so the cases spell out
    // both the order of the fields and their separators. In the third case the two "Wert" pairs
    // share one line field: the captions are joined to "Wert ohne, N" and the defaults follow as "
    // " and "5", a blank standing in for the missing one.
    AnalysisTable t(FiveKopf, FiveArt);
    const struct {
        QStringList pairs;
        QString descriptor;
    } cases[] = {
        {{"V1", "Vektor", "V2", "Vektor", "M", "Matrix"},
         ";$---List;V1;<single><noselect>;$---List;V2;<single><noselect>;$+++List;M<bold>;<multi><noselect>"},
        {{"M", "Matrix", "S", "Species"}, ";$---List;M<bold>;<multi><noselect>;$---List;S;<multi><noselect>"},
        {{"Art;a,b,<b>c", "Auswahl", "Wert ohne", "Wert", "N;5", "Wert"},
         ";$+++Combo;;<Caption Art>a,b,<b>c;$---Line;Wert ohne, N; ;5"},
        {{"L;x,y", "Liste"}, ";$+++Line;L;x,y"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(externDialogDescriptor(parsed(t.doc, callRow(c.pairs))),
                  "<icon ExterneFunktionen>Parameter wählen" + c.descriptor);
}

TEST(ExternCatalogue, AnswersOfTheParameterDialog)
{
    ScriptedSeam seam;
    AnalysisTable t(FiveKopf, FiveArt);
    // Marks the second header row before the dialog opens, so that the matrix list can be checked
    // for taking its preselection from the table.
    t.doc.markLine('k', 1, true);
    const ExternFunctionSpec spec = parsed(
        t.doc, callRow({"V", "Vektor", "M", "Matrix", "Art;a,b,<b>c", "Auswahl", "Wert ohne", "Wert", "N;5",
                        "Wert", "L;x,y", "Liste"}));
    QStringList comboItems, lineTexts;
    QString preselected;
    // The function runs while askExternParameters has the dialog open, so what it sees is
    // collected in the variables above and compared afterwards. An ASSERT inside it leaves just
    // this function, not the test.
    answerParameters(seam, true, [&](lomChoice &dialog) {
        const QList<QListWidget *> lists = dialog.findChildren<QListWidget *>();
        ASSERT_EQ(lists.size(), 2);
        for (int i = 0; i < lists.at(1)->count(); ++i)
            preselected += lists.at(1)->item(i)->isSelected() ? '1' : '0';
        // List 0 belongs to the vector and list 1 to the matrix. The matrix list is left as it was
        // preselected, so its answer below must come back as "010".
        lists.at(0)->item(1)->setSelected(true);
        auto *combo = dialog.findChild<QComboBox *>();
        ASSERT_NE(combo, nullptr);
        for (int i = 0; i < combo->count(); ++i)
            comboItems.append(combo->itemText(i));
        combo->setCurrentIndex(2);
        for (QLineEdit *line : dialog.findChildren<QLineEdit *>())
            lineTexts.append(line->text());
    });
    ExternCallValues values;
    ASSERT_TRUE(askExternParameters(t.doc, spec, values, nullptr));
    EXPECT_EQ(preselected, "010");   // the marked header row, kept in role mark set 1
    EXPECT_EQ(comboItems, (QStringList{"a", "b", "c"}));
    EXPECT_EQ(lineTexts, (QStringList{" ", "5", "x,y"}));
    // Rows and choices come back as zero-based indexes: the second list item gives 1 and the third
    // combo item, "c", gives 2.
    EXPECT_EQ(values.vectorRows[0], 1);
    EXPECT_EQ(values.matrixSelections[0], "010");
    EXPECT_EQ(values.choiceIndexes[0], 2);
    // The blank that stands for a missing default is read back as 0.
    EXPECT_EQ(values.values[0], 0.0);
    EXPECT_EQ(values.values[1], 5.0);
    EXPECT_EQ(values.listTexts[0], "x,y");

    // Cancel leaves the values alone.
    answerParameters(seam, false, [](lomChoice &) {});
    // A vector row of -1 means that no row is chosen; it is the initial value, and Cancel must not
    // replace it.
    ExternCallValues untouched;
    EXPECT_FALSE(askExternParameters(t.doc, spec, untouched, nullptr));
    EXPECT_EQ(untouched.vectorRows[0], -1);
}

TEST(ExternCatalogue, WholeCommandWritesTheFilesAndRemembersTheChoice)
{
    ScriptedSeam seam;
    // The first two functions share the group code 1000, the last one is alone under 2000. Tree
    // entries count the rows from 0, so "1" is lom.v and "2" is lom.x.
    CatalogueFolder folder({"T\t1000\t\t1 Ordination\t1 Achsen\tlom.ca\tzR\tlom.ca(.d(1))\t\tA\tOrd\tN;2\tWert",
                            "T\t1000\t\t1 Ordination\t1 Vektor\tlom.v\tzR\tlom.v(.d(1))\t\tV\tVektor",
                            "T\t2000\t\t2 Allein\t2 nie\tlom.x\tzR\tx()"});
    QString remembered;
    chooseInTree(seam, "1");
    answerParameters(seam, true, [](lomChoice &dialog) {
        // The second header row is "Höhe", which therefore becomes the column of LomDat1.
        dialog.findChildren<QListWidget *>().at(0)->item(1)->setSelected(true);
    });
    EXPECT_TRUE(runExternFunction(folder.table.doc, 0, remembered, nullptr));
    EXPECT_EQ(remembered, "1   lom.v");
    EXPECT_EQ(folder.read("LomCmd.$sp"), "lom.v(.d(1))");
    EXPECT_EQ(folder.read("LomDat1.$sp"), "nr;Höhe\n1;1\n2;2\n3;3");
    EXPECT_EQ(seam.shown.last().text, "Die Daten sind bereit.\nBitte im Statistikprogramm .v() eingeben.");

    // The next run starts on the function chosen before; cancelling the tree ends it.
    QString currentBefore;
    // This answer looks at the tree before cancelling it, where chooseInTree would have pressed
    // OK.
    seam.answerDialog([&](QDialog &dialog) {
        auto &tree = static_cast<lomTree &>(dialog);
        currentBefore = tree.tree()->currentItem() ? tree.tree()->currentItem()->text(1) : QString();
        // The last group, a code of its own, shows its one function as well.
        EXPECT_EQ(tree.tree()->topLevelItemCount(), 2);
        EXPECT_EQ(tree.tree()->topLevelItem(1)->childCount(), 1);
        tree.onCancelButtonClicked();
        return dialog.result();
    });
    // Dialogs are counted in the same list as messages, so a single new entry proves that no
    // parameter dialog and no message followed the cancelled tree.
    const int shownBefore = int(seam.shown.size());
    EXPECT_FALSE(runExternFunction(folder.table.doc, 0, remembered, nullptr));
    EXPECT_EQ(currentBefore, "1   lom.v");
    EXPECT_EQ(remembered, "1   lom.v");
    EXPECT_EQ(seam.shown.size(), shownBefore + 1);   // only the tree

    // A function added under a new group code, last in the catalogue, runs when chosen.
    chooseInTree(seam, "2");
    answerParameters(seam, true, [](lomChoice &) {});
    EXPECT_TRUE(runExternFunction(folder.table.doc, 0, remembered, nullptr));
    EXPECT_EQ(remembered, "2   lom.x");
    EXPECT_EQ(folder.read("LomCmd.$sp"), "x()");
}

TEST(ExternCatalogue, MissingCatalogueEndsTheCommand)
{
    ScriptedSeam seam;
    CatalogueFolder folder({});
    // The constructor writes a catalogue even for an empty list of lines, so the file has to be
    // removed to make it missing.
    QFile::remove(folder.dir.path() + "/RCode/extern.tab");
    QString remembered;
    EXPECT_FALSE(runExternFunction(folder.table.doc, 0, remembered, nullptr));
    ASSERT_EQ(seam.shown.size(), 1);
    EXPECT_EQ(seam.shown.at(0).text, "Die Datei " + folder.dir.path() + "/RCode/extern.tab existiert nicht.");
}

TEST(ExternCatalogue, ShippedCatalogueOffersEveryFunctionWithACall)
{
    ScriptedSeam seam;
    lomSettings settings;
    settings.appDir = programDir();
    LomBuf catalogue(&settings, nullptr);
    ASSERT_TRUE(readExternCatalogue(&settings, catalogue));
    const QList<TreeCatalogueRow> rows = externTreeRows(catalogue);
    // Guards the loop below, which would pass without checking anything if the catalogue gave no
    // rows.
    ASSERT_GE(rows.size(), 3);
    TreeRequest request;
    // The request just points to the rows, so they have to stay alive as long as the tree.
    request.catalogue = &rows;
    lomTree tree(&request, nullptr);
    int entries = 0;
    // Entries with an empty second column carry no function and are skipped. For the others the
    // number in that column must lead back to a catalogue row with a command.
    for (QTreeWidgetItemIterator it(tree.tree()); *it; ++it)
        if (!(*it)->text(1).isEmpty()) {
            ++entries;
            const QStringList row = catalogue.rowCells(2, externRowIndex((*it)->text(1)));
            EXPECT_FALSE(externCallCells(row).value(0).isEmpty()) << (*it)->text(1).toStdString();
        }
    EXPECT_EQ(entries, rows.size());   // every function is reachable
    QFile templ(programDir() + "/RCode/startLomarix.txt");
    EXPECT_TRUE(templ.exists());
}
