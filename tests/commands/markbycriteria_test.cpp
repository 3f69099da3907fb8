// The marking command: plain marking by target and sub-mode, marking by a criterion with its messages and labelling, species rows through the species database.
#include "commandfixture.h"

#include "../table/synonymfixture.h"
#include "lomartdbmodel.h"

namespace {

// Gives each test the same table of two header rows, three species rows and three columns. The
// gaps between the values matter, since the criteria tests depend on which cells hold a text.
class MarkCommandTest : public CommandTest {
protected:
    void SetUp() override
    {
        table({"T|Ort||x|y|", "T|Hang||1||2"}, {"A|Poa||1||", "A|Carex||x|2|", "A|Abies|||+|"});
    }
    MarkRequest request(int action, int target, int criterion, const RlomCell &cell = {4, 0, 0})
    {
        MarkRequest r;
        r.action = action;
        r.target = target;
        r.criterion = criterion;
        r.cell = cell;
        return r;
    }
    // "k|a|c|table|cells of area 4".
    QString marks()
    {
        // Empty parts stay in the string, so the position tells the kind of mark: "|0,1,2||-|"
        // means no header row, species rows 0 to 2, no column, no table mark and no cell.
        return QStringList{marked(&buf().lineMarkSet('k')), marked(&buf().lineMarkSet('a')), marked(&buf().lineMarkSet('c')),
                           buf().isTableMarked() ? "T" : "-", markedCells(4)}
            .join('|');
    }
};

// Each case starts with species row 0 and column 1 marked, so the expected text shows both what
// was added and what was kept. Inverting with 8/11 turns row 0 into rows 1 and 2, and column 1
// into columns 0 and 2, whereas 8/15 inverts the species rows only. 10/18 replaces the two line
// marks by the cell where they cross, 0:1.
TEST_F(MarkCommandTest, PlainMarkingByTargetAndSubMode)
{
    struct Case {
        int target, sub;
        RlomCell cell;
        bool ctrl;
        QString expected;
    } cases[] = {
        {5, 14, {4, 0, 0}, false, "0,1|0,1,2|1|-|"},   // all rows added to the marks
        {5, 13, {4, 0, 0}, false, "|0,1,2||-|"},       // the cell's part, clearing first
        {5, 13, {2, 0, 0}, true, "0,1|0|1|-|"},        // Ctrl adds to the marks
        {5, 11, {4, 2, 0}, false, "|2||-|"},           // the cell's row alone
        {6, 14, {4, 0, 0}, false, "||0,1,2|T|"},
        {6, 13, {4, 0, 0}, true, "|0|0,1,2|-|"},
        {6, 13, {4, 0, 0}, false, "||0,1,2|-|"},
        {6, 12, {4, 0, 2}, false, "||2|T|"},   // the column with the whole table
        {6, 11, {4, 0, 2}, false, "||2|-|"},
        {7, 13, {4, 0, 0}, false, "|||-|0:0 0:1 0:2 1:0 1:1 1:2 2:0 2:1 2:2"},
        {7, 11, {4, 0, 0}, false, "|0|1|-|"},       // nothing
        {8, 11, {4, 0, 0}, false, "|1,2|0,2|-|"},   // header rows: none was marked
        {8, 15, {4, 0, 0}, false, "|1,2|1|-|"},
        {9, 16, {4, 0, 0}, false, "|0||-|"},
        {9, 11, {4, 0, 0}, false, "|||-|"},
        {10, 18, {4, 0, 0}, false, "|||-|0:1"},
    };
    for (const Case &c : cases) {
        // The modifier keys are read through the seam, and a new one per case keeps a held Ctrl
        // from reaching the next case.
        ScriptedSeam seam;
        seam.modifiers = c.ctrl ? Qt::ControlModifier : Qt::NoModifier;
        layer->clearMarks();
        buf().markLine('a', 0, true);
        buf().markLine('c', 1, true);
        MarkRequest r = request(2, c.target, c.sub, c.cell);
        layer->markByCriteria(&r, nullptr);
        EXPECT_EQ(marks(), c.expected) << c.target << "/" << c.sub << (c.ctrl ? " ctrl" : "");
        // A full repaint is asked for even where no mark results, but marks are not part of the
        // document's content and leave it unchanged.
        EXPECT_TRUE(buf().needsFullRepaint());
        EXPECT_FALSE(layer->isChanged());
    }
}

// Labelling is requested in each case, yet without a match nothing may be written: no header row
// is added, the table keeps its two and stays unchanged. The placeholder criterion shows one
// message of its own before the one about the missing match.
TEST_F(MarkCommandTest, CriterionThatFindsNothingSaysSo)
{
    struct Case {
        int target, criterion;
        QStringList shown;
    } cases[] = {
        {5, MarkLabelContains, {"Keine zutreffende Zeile gefunden"}},
        {5, MarkPlaceholderBez, {"bez res", "Keine zutreffende Zeile gefunden"}},
        {6, MarkCellContains, {"Keine zutreffende Spalte gefunden"}},
    };
    for (const Case &c : cases) {
        ScriptedSeam seam;
        MarkRequest r = request(1, c.target, c.criterion);
        r.pattern = "zz";
        r.labelFlag = true;
        layer->markByCriteria(&r, nullptr);
        EXPECT_EQ(seam.shownTexts(), c.shown) << c.criterion;
        EXPECT_FALSE(r.newHeaderRow);
        EXPECT_FALSE(layer->isChanged());
        EXPECT_EQ(buf().kopfRowCount(), 2);
    }
}

// The flag caseFlag makes the search ignore case: Abies has no small a and is found only through
// its capital letter. The cell in pane 3 limits the search to the species rows, so the header row
// Hang stays unmarked although it contains an a.
TEST_F(MarkCommandTest, FoundRowsClearTheColumnsAndMayBeLabelled)
{
    buf().markLine('c', 2, true);
    MarkRequest r = request(1, 5, MarkLabelContains, {3, 0, 0});
    r.pattern = "a";
    r.caseFlag = true;
    layer->markByCriteria(&r, nullptr);
    EXPECT_EQ(marks(), "|0,1,2||-|");
    EXPECT_FALSE(layer->isChanged());

    r = request(1, 5, MarkLabelContains, {3, 0, 0});
    // Without caseFlag the pattern has to match in its exact case. The request is built anew, so
    // that flag does not carry over from the first search.
    r.pattern = "Poa";
    r.labelFlag = true;
    layer->markByCriteria(&r, nullptr);
    EXPECT_EQ(marked(&buf().lineMarkSet('a')), "0");
    EXPECT_TRUE(layer->isChanged());
    // Labelling writes to every species row checked here, true for the found row 0 and false for
    // row 1. This makes it a change of the document, unlike marking alone.
    EXPECT_TRUE(buf().rowCells(3, 0).at(2).contains("true"));
    EXPECT_TRUE(buf().rowCells(3, 1).at(2).contains("false"));
}

// Column 0 holds the only x among the species values, in the row Carex. Finding it clears the row
// mark set before, and the labelling adds a header row of type B with true or false per column.
// The request carries newHeaderRow back, which tells the caller that the table has grown.
TEST_F(MarkCommandTest, FoundColumnsMayAddTheFlagRow)
{
    buf().markLine('a', 1, true);
    MarkRequest r = request(1, 6, MarkCellContains, {4, 0, 0});
    r.pattern = "x";
    r.caseFlag = true;
    r.labelFlag = true;
    layer->markByCriteria(&r, nullptr);
    EXPECT_EQ(marked(&buf().lineMarkSet('c')), "0");
    EXPECT_EQ(marked(&buf().lineMarkSet('a')), "");
    EXPECT_TRUE(r.newHeaderRow);
    EXPECT_TRUE(layer->isChanged());
    EXPECT_EQ(kopfRows(buf()).value(2), "B|Spalte markiert||true|false|false");

    // Labelling the marked columns on its own.
    layer->markSaved();
    MarkRequest label = request(1, 62, 0);
    layer->markByCriteria(&label, nullptr);
    // Target 62 does not reuse the flag row of the search but adds another one, so three header
    // rows become four.
    EXPECT_EQ(buf().kopfRowCount(), 4);
    EXPECT_TRUE(label.newHeaderRow);
    EXPECT_TRUE(layer->isChanged());

    // Under action 1, target 7 removes marks, while under action 2 the same number marks the cells
    // of a pane.
    MarkRequest clear = request(1, 7, 0);
    layer->markByCriteria(&clear, nullptr);
    EXPECT_FALSE(layer->hasMarks(19));
}

// Marks species rows by what the species database knows about their names. The list is loaded
// before the layer is built anew, because the layer gets a pointer to this database.
class SpeciesMarkTest : public CommandTest {
protected:
    void SetUp() override
    {
        loadSynonymList(db);
        layer = std::make_unique<LomBufInterface>(&settings, &db);
    }
    // Builds a table with one species row per name, so the numbers returned are positions in the
    // list of names. The mark set on the header row has to vanish in each run, also when no
    // species is found.
    QString markSpecies(int target, const QStringList &names)
    {
        QStringList rows;
        for (const QString &name : names)
            rows << "A|" + name + "||1";
        table({"T|Ort||a"}, rows);
        buf().markLine('k', 0, true);   // every earlier mark goes
        MarkRequest r;
        r.action = 3;
        r.target = target;
        r.cell = {4, 0, 0};
        layer->markByCriteria(&r, nullptr);
        EXPECT_EQ(marked(&buf().lineMarkSet('k')), "");
        return marked(&buf().lineMarkSet('a'));
    }
    lomArtDbModel db;
};

// Target 56 marks rows 0 and 1, two names of one species on separate rows. Target 55 marks the
// names the database does not contain, here Abies alba and Fagus at positions 1 and 3. As both
// find something, no message appears.
TEST_F(SpeciesMarkTest, SynonymsOnSeparateRowsAndNamesNotFound)
{
    ScriptedSeam seam;
    EXPECT_EQ(markSpecies(56, {"Carex oederi", "Carex viridula", "Abies alba", "Poa annua"}), "0,1");
    EXPECT_EQ(markSpecies(55, {"Carex oederi", "Abies alba", "Poa annua", "Fagus"}), "1,3");
    EXPECT_TRUE(seam.shown.isEmpty());
}

// A name that occurs twice is no match for target 56 if the database does not know it. Target 50
// marks nothing either, but does so without a message.
TEST_F(SpeciesMarkTest, NothingFoundSaysSo)
{
    struct Case {
        int target;
        QStringList shown;
    } cases[] = {
        {56, {"Keine zutreffenden Arten gefunden."}},   // missing names have no accepted name
        {57, {"Keine zutreffenden Arten gefunden."}},
        {50, {}},
    };
    for (const Case &c : cases) {
        ScriptedSeam seam;
        EXPECT_EQ(markSpecies(c.target, {"Abies alba", "Abies alba", "Poa annua"}), "") << c.target;
        EXPECT_EQ(seam.shownTexts(), c.shown) << c.target;
    }
    ScriptedSeam seam;
    // Target 58 asks for a reference table. An empty answer ends like a search without a result,
    // and only the last message is compared.
    seam.answerFile(QString());   // no reference table chosen
    EXPECT_EQ(markSpecies(58, {"Poa annua"}), "");
    EXPECT_EQ(seam.shownTexts().last(), "Keine zutreffenden Arten gefunden.");
}

}   // namespace
