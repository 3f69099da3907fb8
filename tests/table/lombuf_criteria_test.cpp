// Tests of marking rows and columns by criteria, and of the category keys they use.
#include "filefolder.h"
#include "tablefixture.h"

#include "calcrequest.h"
#include "lomartdbmodel.h"
#include "lomsettings.h"
#include "scriptedseam.h"
#include "synonymfixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Walks the set from 0 upwards, so the list comes out ascending and without duplicates; expected
// lists in the tests must be written in that order, since QList compares element by element.
QList<int> marked(const LomSel *set)
{
    QList<int> lines;
    for (int i = 0; i < set->size(); ++i)
        if (set->isMarked(i))
            lines.append(i);
    return lines;
}

// Builds the request that markRowsBy and markColumnsBy take. The area goes into the first field of
// the cell, with row and column left at 0. In the row tests, areas 1 and 2 lead to marks on the
// header rows 'k', areas 3 and 4 to marks on the species rows 'a'.
MarkRequest markRequest(int criterion, int area, bool caseFlag = false,
                        const QString &pattern = QString())
{
    MarkRequest r;
    r.action = 1;
    r.criterion = criterion;
    r.cell = {area, 0, 0};
    r.caseFlag = caseFlag;
    r.pattern = pattern;
    return r;
}

// Answers the next choice with OK or Cancel; `fill` sets the answers and may look at the request.
void answerChoice(ScriptedSeam &seam, bool accept,
                  std::function<void(const ChoiceRequest &, ChoiceResult &)> fill)
{
    // The seam runs this lambda later, inside the call under test, so accept and fill are captured
    // by value. Whatever a test's own fill captures by reference must still be alive at that time.
    seam.answerChoice([accept, fill](const ChoiceRequest &request) {
        ChoiceResult answers;
        // 0 stands for OK and 1 for Cancel. fill runs in both cases, so a cancelled dialog could
        // still carry answers.
        answers.resultFlag = accept ? 0 : 1;
        fill(request, answers);
        return answers;
    });
}

// One '0' per item, '1' at the chosen positions.
QString chosen(int items, const QList<int> &positions, QChar on = QLatin1Char('1'))
{
    // chosen(3, {1, 2}) gives "011". Positions count from 0 and must be below items, because the
    // indexed write does not extend the string.
    QString flags(items, QLatin1Char('0'));
    for (int p : positions)
        flags[p] = on;
    return flags;
}

// The items of list `i` of the request.
QStringList itemsOf(const ChoiceRequest &request, int i)
{
    return request.itemLists[i] ? *request.itemLists[i] : QStringList();
}

// For cancelled dialogs, where no answer has to be filled in.
void none(const ChoiceRequest &, ChoiceResult &) {}

// Species rows with labels and three relevés.
void fillSpecies(LomBuf &buf)
{
    // After type, label and one further field come the cells. The rows are picked to separate the
    // criteria: Poa and POA differ in case alone, row 1 is empty throughout, row 4 has just a
    // label, and row 5 has a value but no label.
    fillTable(buf, {"T|Ort||A|B|C"},
              {"A|Poa||1|1|", "A|||||", "A|POA||1|2|3", "A|Poa||x|X|x", "A|Carex||||",
               "A|||||1"});
}

TEST(LomBufCriteria, RowsByLabelsAndCells)
{
    // Each case runs on a fresh table. For the comparing criteria a set caseFlag keeps case apart:
    // MarkRepeated finds Poa, POA and Poa in rows 0, 2 and 3 with the flag off, but just 0 and 3
    // with it on. Two empty labels count as a repetition too, hence rows 1 and 5; the Filled
    // variant drops them. MarkRepeats leaves out the first occurrence.
    const struct {
        int criterion;
        bool caseFlag;
        int area;
        const char *pattern;
        // Marked columns narrow what is compared. Row 5 holds its single value in column 2, so
        // with columns 0 and 1 marked it counts as empty and joins rows 1 and 4.
        QList<int> columns;   // marked before; none: all take part
        QList<int> expected;
    } cases[] = {
        {MarkRepeated, false, 3, "", {}, {0, 1, 2, 3, 5}},
        {MarkRepeated, true, 3, "", {}, {0, 1, 3, 5}},
        {MarkRepeatedFilled, true, 3, "", {}, {0, 3}},
        {MarkRepeats, true, 3, "", {}, {3, 5}},
        {MarkRepeats, false, 3, "", {}, {2, 3, 5}},
        {MarkEmptyLabels, false, 3, "", {}, {1, 5}},
        {MarkEmptyLines, false, 3, "", {}, {1}},
        {MarkEmptyCells, false, 4, "", {}, {1, 4}},
        {MarkEmptyCells, false, 4, "", {0, 1}, {1, 4, 5}},
        {MarkAllEqual, false, 4, "", {}, {1, 3, 4}},
        {MarkAllEqual, true, 4, "", {}, {1, 4}},
        {MarkAllEqual, false, 4, "", {0}, {}},   // one column: nothing to compare
        {MarkAllEqualFilled, false, 4, "", {}, {3}},
        {MarkAllEqualFilled, true, 4, "", {}, {}},
        {MarkNotAllEqual, true, 4, "", {}, {0, 2, 3, 5}},
        {MarkNotAllEqualFilled, true, 4, "", {}, {2, 3}},
        {MarkNotAllEqualFilled, false, 4, "", {0, 1}, {2}},
        // Searches: a set flag ignores case.
        {MarkLabelContains, true, 3, "oa", {}, {0, 2, 3}},
        {MarkLabelContains, false, 3, "oa", {}, {0, 3}},
        {MarkLabelContains, false, 3, "#0", {}, {1, 5}},
        {MarkCellContains, false, 4, "x", {1}, {}},
        {MarkCellContains, true, 4, "x", {1}, {3}},
        {MarkCellContains, false, 4, "3", {}, {2}},
        // Another code: repeated labels in a head pane, repeated cells in a data pane.
        {MarkEveryColumn, true, 3, "", {}, {0, 1, 3, 5}},
        {MarkEveryColumn, true, 4, "", {}, {1, 4}},
    };
    for (const auto &c : cases) {
        LomBuf buf(nullptr, nullptr);
        fillSpecies(buf);
        for (int col : c.columns)
            buf.markLine('c', col);
        // A header row mark and a cell mark are set beforehand, so the checks after the call show
        // that old marks are cleared, and not merely that there were none.
        buf.markLine('k', 0);
        buf.addCellMark({4, 0, 0});
        MarkRequest r = markRequest(c.criterion, c.area, c.caseFlag, QString::fromUtf8(c.pattern));
        ASSERT_TRUE(buf.markRowsBy(&r));
        EXPECT_EQ(marked(&buf.lineMarkSet('a')), c.expected)
            << "criterion " << c.criterion << " case " << c.caseFlag << " area " << c.area;
        EXPECT_EQ(buf.markedLineCount('k'), 0);
        // The column marks limited the comparison, yet they are used up by the call like the other
        // old marks.
        EXPECT_EQ(buf.markedLineCount('c'), 0);
        EXPECT_FALSE(buf.queryMarks(14));
    }
}

TEST(LomBufCriteria, RowsOfTheHeaderPart)
{
    LomBuf buf(nullptr, nullptr);
    fillTable(buf, {"T|Ort||A|B", "I|Nr||1|2", "T|Ort||C|D", "|Leer||x|y"}, {"A|Poa||1|"});
    // Area 1 compares the labels of the header rows: Ort stands in rows 0 and 2. The species rows
    // stay unmarked.
    MarkRequest r = markRequest(MarkRepeated, 1);
    ASSERT_TRUE(buf.markRowsBy(&r));
    EXPECT_EQ(marked(&buf.lineMarkSet('k')), QList<int>({0, 2}));
    EXPECT_EQ(buf.markedLineCount('a'), 0);

    // Row types: the check boxes stand for T C I F P D Z B U S L; an empty type cell
    // is marked too.
    lomSettings settings;
    settings.dialogTexts.insert("ZlTypKopfTitChk", "Zeilentypen");
    settings.dialogTexts.insert("ZlTypKopfTextChk", ";$---Check;;T;C");
    settings.dialogTexts.insert("ZlTypKopfNumChk", ";$---Check;;I;F;P");
    settings.dialogTexts.insert("ZlTypKopfDatChk", ";$---Check;;D;Z");
    settings.dialogTexts.insert("ZlTypKopfBoolChk", ";$---Check;;B;U");
    settings.dialogTexts.insert("ZlTypKopfBaseChk", ";$---Check;;S;L");
    LomBuf typed(&settings, nullptr);
    fillTable(typed, {"T|a||", "I|b||", "F|c||", "|d||", "D|e||"}, {"A|Poa||", "K|Notiz||"});
    ScriptedSeam seam;
    QString asked;
    answerChoice(seam, true, [&asked](const ChoiceRequest &request, ChoiceResult &answers) {
        asked = request.descriptor;
        answers.checkString = chosen(11, {2, 3}, '2');
    });
    r = markRequest(MarkRowTypes, 2);
    ASSERT_TRUE(typed.markRowsBy(&r));
    EXPECT_EQ(marked(&typed.lineMarkSet('k')), QList<int>({1, 2, 3}));
    EXPECT_EQ(asked, "Zeilentypen;$---Check;;T;C;$---Check;;I;F;P;$---Check;;D;Z;$---Check;;B;U"
                     ";$---Check;;S;L");

    QString letters;
    answerChoice(seam, true, [](const ChoiceRequest &, ChoiceResult &answers) {
        // First and last of the eleven boxes, to pin both ends of the mapping from position to
        // letter: "TL".
        answers.checkString = chosen(11, {0, 10}, '2');
    });
    ASSERT_TRUE(typed.chooseRowTypes(1, &letters, &settings, nullptr));
    EXPECT_EQ(letters, "TL");

    answerChoice(seam, false, none);
    // A mark is set before the cancelled dialog: the call returns false, but the old marks are
    // gone all the same.
    typed.markLine('k', 0);
    EXPECT_FALSE(typed.markRowsBy(&r));
    EXPECT_EQ(typed.markedLineCount('k'), 0);
}

TEST(LomBufCriteria, RandomSamplesOfRows)
{
    ScriptedSeam seam;
    // The table has three rows, so a wish for 5 is cut to 3. Zero, a negative number and text that
    // is no number give an empty sample but still count as success; Cancel alone returns false.
    const struct {
        const char *answer;
        bool accept;
        bool result;
        int count;
        // clang-format off
    } cases[] = {{"2", true, true, 2}, {"5", true, true, 3}, {"0", true, true, 0},
                 {"-1", true, true, 0}, {"drei", true, true, 0}, {"2", false, false, 0}};
    // clang-format on
    for (const auto &c : cases) {
        LomBuf buf(nullptr, nullptr);
        fillTable(buf, {"T|Ort||A"}, {"A|a||", "A|b||", "A|c||"});
        seam.answerText(QString::fromUtf8(c.answer), c.accept);
        MarkRequest r = markRequest(MarkRandomSample, 4);
        EXPECT_EQ(buf.markRowsBy(&r), c.result) << c.answer;
        EXPECT_EQ(buf.markedLineCount('a'), c.count) << c.answer;
        // The sample is random, so which rows were drawn cannot be checked, just that the last one
        // lies within the table's rows 0 to 2.
        EXPECT_LE(buf.lastMarkedLine('a'), 2);
    }
    ASSERT_FALSE(seam.shown.isEmpty());
    EXPECT_EQ(seam.shown.last().text, "Stichprobengrösse");
    EXPECT_EQ(seam.shown.last().detail, "1");
}

TEST(LomBufCriteria, PlaceholderCriteriaOnlyTellTheirText)
{
    ScriptedSeam seam;
    LomBuf buf(nullptr, nullptr);
    fillSpecies(buf);
    for (int criterion : {int(MarkPlaceholderBez), int(MarkPlaceholderNr), int(MarkPlaceholderCat)}) {
        MarkRequest r = markRequest(criterion, 3);
        EXPECT_TRUE(buf.markRowsBy(&r));
        EXPECT_EQ(buf.markedLineCount('a'), 0);
    }
    // The seam is shared by all three runs, so the exact list proves one text per call, in the
    // order of the criteria.
    EXPECT_EQ(seam.shownTexts(), QStringList({"bez res", "nr res", "cat res"}));
}

// GoogleTest builds a new fixture object for each test, so each has its own temporary directory
// and its own seam. The directory and the file in it last until the test ends.
class ReferenceTable : public ::testing::Test {
protected:
    QString write(const QString &text)
    {
        const QString path = dir.filePath("ref.tab");
        writeOrFail(path, text.toUtf8());
        return path;
    }
    QTemporaryDir dir;
    ScriptedSeam seam;
};

TEST_F(ReferenceTable, RowsWithItsLabels)
{
    LomBuf buf(nullptr, nullptr);
    fillTable(buf, {"T|Ort||A", "T|Jahr||1"}, {"A|Poa annua||", "A|Carex||", "A|poa annua||"});
    // The reference also holds a line with one field and a line with an empty label, which must
    // not disturb the reading. Row 2, "poa annua", differs from the reference in case and stays
    // unmarked, although the request's caseFlag is false.
    seam.answerFile(write("T\tJahr\t\t2000\nA\tPoa annua\t\t1\nnur ein Feld\nA\t\t\t1\n"));
    MarkRequest r = markRequest(MarkReferenceLabels, 3);
    ASSERT_TRUE(buf.markRowsBy(&r));
    EXPECT_EQ(marked(&buf.lineMarkSet('a')), QList<int>({0}));
    EXPECT_EQ(seam.shown.last().text, "Referenz öffnen");
    EXPECT_EQ(seam.shown.last().detail, "LOMARIX-Tabellen (*.tab);;alle Dateien (*.*)");

    // The same file now serves the header rows: Jahr occurs in it, Ort does not, so row 1 is
    // marked.
    seam.answerFile(dir.filePath("ref.tab"));
    r = markRequest(MarkReferenceLabels, 1);
    ASSERT_TRUE(buf.markRowsBy(&r));
    EXPECT_EQ(marked(&buf.lineMarkSet('k')), QList<int>({1}));

    // An empty file name stands for a cancelled file dialog. The request concerns header rows, yet
    // the mark on species row 2 is cleared as well.
    seam.answerFile(QString());
    buf.markLine('a', 2);
    EXPECT_FALSE(buf.markRowsBy(&r));
    EXPECT_EQ(buf.markedLineCount('a'), 0);
}

TEST_F(ReferenceTable, SpeciesByAcceptedNames)
{
    // Declared before buf, which receives its address, so that it is destroyed after it.
    lomArtDbModel db;
    loadSynonymList(db);
    LomBuf buf(nullptr, &db);
    fillTable(buf, {"T|Ort||A"},
              {"A|Carex oederi||", "A|Poa annua||", "A|Abies alba||", "A|Fagus sylvatica L.||",
               "A|Carex viridula||"});
    // Only species lines count; the synonym stands for its accepted name.
    seam.answerFile(write("T\tCarex oederi\t\t\nA\tCarex oederi\t\t1\nK\tPoa annua\t\t\n"
                          "A\tFagus sylvatica\t\t1\n"));
    MarkRequest r = markRequest(MarkReferenceAccepted, 1);   // always the species rows
    ASSERT_TRUE(buf.markRowsBy(&r));
    // Carex oederi in the file marks row 0 and also row 4, Carex viridula, as both lead to the
    // same accepted name. Fagus sylvatica finds row 3 despite the added "L.". Poa annua stands on
    // a K line of the file and so does not mark row 1.
    EXPECT_EQ(marked(&buf.lineMarkSet('a')), QList<int>({0, 3, 4}));
}

// Header rows Ort and Jahr over six columns, and two species rows.
void fillColumns(LomBuf &buf)
{
    // The cells by column: Ort is A, a, A, B, empty, empty; Jahr is 1, 1, 1, 2, empty, 3; Poa has
    // a 1 in columns 0, 2 and 3; Carex has a 2 in column 1. Column 4 is empty throughout, column 5
    // has just its Jahr.
    fillTable(buf, {"T|Ort||A|a|A|B||", "T|Jahr||1|1|1|2||3"},
              {"A|Poa||1||1|1||", "A|Carex|||2||||"});
}

TEST(LomBufCriteria, ColumnsByTheirKeys)
{
    // A column's key is made of its cells in the marked rows. With Ort alone the keys are A, a, A,
    // B and two empty ones, so columns 0, 2, 4 and 5 repeat. With no row marked Jahr joins in,
    // columns 4 and 5 then differ, and just 0 and 2 remain. The all-equal criteria compare the
    // cells within one column and therefore need two rows.
    const struct {
        int criterion;
        bool caseFlag;
        int area;
        QList<int> kopfRows;
        QList<int> expected;
    } cases[] = {
        {MarkRepeated, true, 1, {0}, {0, 2, 4, 5}},
        {MarkRepeated, false, 1, {0}, {0, 1, 2, 4, 5}},
        {MarkRepeatedFilled, true, 1, {0}, {0, 2}},
        {MarkRepeats, true, 1, {0}, {2, 5}},
        {MarkEmptyLines, false, 1, {0}, {4, 5}},
        {MarkAllEqual, true, 1, {0, 1}, {4}},
        {MarkAllEqual, true, 1, {0}, {}},
        {MarkAllEqualFilled, true, 1, {0, 1}, {}},
        {MarkNotAllEqual, true, 1, {0, 1}, {0, 1, 2, 3, 5}},
        {MarkNotAllEqualFilled, true, 1, {0, 1}, {0, 1, 2, 3}},
        {MarkEveryColumn, true, 1, {0}, {0, 1, 2, 3, 4, 5}},
        {MarkRowTypes, true, 1, {0}, {0, 1, 2, 3, 4, 5}},
        // No marked row of the set: all its rows take part.
        {MarkRepeated, true, 1, {}, {0, 2}},
        {MarkRepeated, true, 3, {}, {0, 2, 3, 4, 5}},
        // The key holds the marked header rows, then the marked species rows.
        {MarkRepeated, true, 3, {0}, {0, 2, 4, 5}},
        {MarkCellContains, true, 3, {}, {}},
        {MarkLabelContains, false, 1, {}, {1}},
    };
    for (const auto &c : cases) {
        LomBuf buf(nullptr, nullptr);
        fillColumns(buf);
        for (int row : c.kopfRows)
            buf.markLine('k', row);
        // An old column mark that must not survive; expected lists without 3 would show it.
        buf.markLine('c', 3);
        MarkRequest r = markRequest(c.criterion, c.area, c.caseFlag,
                                    c.criterion == MarkLabelContains ? "a" : "x");
        ASSERT_TRUE(buf.markColumnsBy(&r));
        EXPECT_EQ(marked(&buf.lineMarkSet('c')), c.expected)
            << "criterion " << c.criterion << " case " << c.caseFlag << " area " << c.area;
        // The row marks that selected the key are cleared together with the rest.
        EXPECT_EQ(buf.markedLineCount('k') + buf.markedLineCount('a'), 0);
    }
}

TEST(LomBufCriteria, ColumnSamplesPerKey)
{
    ScriptedSeam seam;
    // The draw is random, so it is repeated; the checks hold for whichever two of the three a
    // columns are drawn. Columns 0 and 4 are alone under their keys and are thus taken every time.
    for (int round = 0; round < 5; ++round) {
        LomBuf buf(nullptr, nullptr);
        fillTable(buf, {"T|Ort||b|a|a|a|A"}, {"A|Poa||||||"});
        buf.markLine('k', 0);
        seam.answerText("2");
        MarkRequest r = markRequest(MarkSamplePerKey, 1, true);
        ASSERT_TRUE(buf.markColumnsBy(&r));
        const QList<int> columns = marked(&buf.lineMarkSet('c'));
        ASSERT_EQ(columns.size(), 4);   // b, two of the three a, A
        EXPECT_EQ(columns.first(), 0);
        EXPECT_EQ(columns.last(), 4);
    }
    // Ignoring case, a and A form one key of four columns.
    LomBuf buf(nullptr, nullptr);
    fillTable(buf, {"T|Ort||b|a|a|a|A"}, {"A|Poa||||||"});
    buf.markLine('k', 0);
    seam.answerText("2");
    MarkRequest r = markRequest(MarkSamplePerKey, 1, false);
    ASSERT_TRUE(buf.markColumnsBy(&r));
    // One b, plus two of the four columns under the joint key.
    EXPECT_EQ(buf.markedLineCount('c'), 3);
    EXPECT_TRUE(buf.isLineMarked('c', 0));

    seam.answerText("2", false);
    EXPECT_FALSE(buf.markColumnsBy(&r));
    EXPECT_EQ(buf.markedLineCount('c'), 0);

    // A plain random sample pays no heed to keys: 9 is cut to the five columns of the table.
    seam.answerText("9");
    r.criterion = MarkRandomSample;
    EXPECT_TRUE(buf.markColumnsBy(&r));
    EXPECT_EQ(buf.markedLineCount('c'), 5);
}

TEST(LomBufCriteria, ColumnsOfTheChosenKeys)
{
    ScriptedSeam seam;
    lomSettings settings;
    settings.dialogTexts.insert("dlgLomProvideTit", "Daten");
    settings.dialogTexts.insert("dlgLomProvideStrat", ";$---List;Strata;<multi>");
    LomBuf buf(&settings, nullptr);
    fillTable(buf, {"T|Ort||b|a|B|a|"}, {"A|Poa||||||"});
    buf.markLine('k', 0);
    QStringList offered;
    answerChoice(seam, true, [&offered](const ChoiceRequest &request, ChoiceResult &answers) {
        offered = itemsOf(request, 0);
        // The flags refer to positions in the offered list, not to columns. The list has four
        // entries for five columns, since a occurs twice.
        answers.listSelection = chosen(int(offered.size()), {1, 2});   // "B", "a"
    });
    MarkRequest r = markRequest(MarkChosenKeys, 1, false);
    ASSERT_TRUE(buf.markColumnsBy(&r));
    EXPECT_EQ(offered, QStringList({"", "B", "a", "b"}));                 // sorted with case
    EXPECT_EQ(marked(&buf.lineMarkSet('c')), QList<int>({0, 1, 2, 3}));   // b matches B ignoring case
    // The choice is also kept as the marks of role 16, again by position in the offered list.
    EXPECT_EQ(marked(buf.getRoleMarks(16)), QList<int>({1, 2}));

    answerChoice(seam, false, none);
    r.caseFlag = true;
    buf.markLine('k', 0);
    // Unlike the sampling and row type dialogs, a cancelled key choice still returns true; it just
    // marks no column.
    EXPECT_TRUE(buf.markColumnsBy(&r));
    EXPECT_EQ(buf.markedLineCount('c'), 0);
}

TEST(LomBufCriteria, DataProvisionDialogAnswersTheRolesAsked)
{
    ScriptedSeam seam;
    lomSettings settings;
    settings.dialogTexts.insert("dlgLomProvideTit", "Daten");
    settings.dialogTexts.insert("dlgLomProvideData", ";$---List;Daten;<multi>");
    settings.dialogTexts.insert("dlgLomProvideStrat", ";$---List;Strata;<multi>");
    LomBuf buf(&settings, nullptr);
    const QStringList items{"Ort", "Jahr", "pH"};
    answerChoice(seam, true, [&items](const ChoiceRequest &request, ChoiceResult &answers) {
        // The data list first, then the strata list, both of the items given.
        EXPECT_EQ(request.descriptor, "Daten;$---List;Daten;<multi>;$---List;Strata;<multi>");
        EXPECT_EQ(itemsOf(request, 0), items);
        EXPECT_EQ(itemsOf(request, 1), items);
        // One group of flags per list, in the order of the lists and separated by a comma:
        // "011,100".
        answers.listSelection = chosen(3, {1, 2}) + ',' + chosen(3, {0});
    });
    CalcRequest request;
    // 0x11 is 1 + 16: bit 1 asks for the data list, bit 16 for the strata list. The same numbers
    // name the role marks read back below.
    request.roleBits = 0x11;
    buf.askDataRows(&request, items, &settings, nullptr);
    EXPECT_EQ(request.roleBits, 0x11u);
    EXPECT_EQ(marked(buf.getRoleMarks(1)), QList<int>({1, 2}));
    EXPECT_EQ(marked(buf.getRoleMarks(16)), QList<int>({0}));

    answerChoice(seam, false, none);
    buf.askDataRows(&request, items, &settings, nullptr);
    // Cancel clears the role bits, which tells the caller that nothing was chosen; the next case
    // has to set them anew.
    EXPECT_EQ(request.roleBits, 0u);

    // Inverse weighting is not offered: a notice (lomed_notices_test.cpp) and no dialog.
    request.roleBits = 0x110;
    buf.askDataRows(&request, items, &settings, nullptr);
    // 0x110 contains the strata bit 16 too, but the request is dropped as a whole and no strata
    // list is asked for.
    EXPECT_EQ(request.roleBits, 0u);
}

TEST(LomBufCategories, KeysOfColumnsAndRows)
{
    LomBuf buf(nullptr, nullptr);
    fillTable(buf, {"T|Ort||Wald|wald|Wiese", "T|Jahr||1|1|2"}, {"A|Poa||1||", "A|Carex||||"});
    QStringList labels;
    QStringList items;

    // No row marked: every column has the empty key.
    buf.buildCategories(0, labels, items, QString(), 0, nullptr, true);
    EXPECT_EQ(labels, QStringList({""}));
    EXPECT_EQ(items, QStringList({"", "", ""}));

    // Species rows alone, without a leading TAB; two empty species cells give a TAB.
    buf.markLineRange('a', 0, 2);
    buf.buildCategories(0, labels, items, QString(), 0, nullptr, true);
    EXPECT_EQ(items, QStringList({"1\t", "\t", "\t"}));

    // The criterion replaces the header-row marks; a single empty species cell adds nothing.
    buf.unmarkLines('a');
    buf.markLine('a', 1);
    QMap<QString, int> counts{{"alt", 7}};
    // "10" picks header row 0 and leaves out row 1. Without the case flag the keys are put in
    // upper case, so Wald and wald fall together. Of the counts, WALD with its two columns is
    // entered and WIESE with one is not, while the existing entry "alt" stays.
    buf.buildCategories(0, labels, items, "10", 2, &counts, false);
    EXPECT_EQ(items, QStringList({"WALD", "WALD", "WIESE"}));
    EXPECT_EQ(labels, QStringList({"WALD", "WIESE"}));
    EXPECT_EQ(counts, (QMap<QString, int>{{"alt", 7}, {"WALD", 2}}));
    // The marks set through the criterion remain after the call, so the next call, without a
    // criterion, again uses the Ort row. With case kept it finds three categories.
    EXPECT_EQ(marked(&buf.lineMarkSet('k')), QList<int>({0}));
    buf.buildCategories(0, labels, items, QString(), 0, nullptr, true);
    EXPECT_EQ(labels, QStringList({"Wald", "wald", "Wiese"}));

    buf.markLineRange('k', 0, 2);
    buf.markLine('a', 0);
    buf.buildCategories(0, labels, items, QString(), 0, nullptr, true);
    // Header cells come first, then species cells: Wald, 1, then Poa's 1 and Carex's empty cell.
    // Two marked species rows keep their TAB even when both cells are empty, as in the other two
    // keys.
    EXPECT_EQ(items, QStringList({"Wald\t1\t1\t", "wald\t1\t\t", "Wiese\t2\t\t"}));

    buf.markLine('c', 0);
    buf.markLine('c', 2);
    buf.buildCategories(2, labels, items, QString(), 0, nullptr, false);
    // Mode 2 gives one key per header row, joined over the marked columns 0 and 2; column 1 is
    // skipped.
    EXPECT_EQ(items, QStringList({"WALD\tWIESE", "1\t2"}));
    buf.buildCategories(3, labels, items, QString(), 0, nullptr, false);
    // For the species rows the keys are the labels, and they keep their case although the flag is
    // false.
    EXPECT_EQ(items, QStringList({"Poa", "Carex"}));
    // An unknown mode empties both lists, which still held the result of the previous call.
    buf.buildCategories(9, labels, items, QString(), 0, nullptr, true);
    EXPECT_TRUE(items.isEmpty() && labels.isEmpty());
    // Species row 0 over the marked columns 0 and 2: "1" and an empty cell, so the separator
    // stands at the end.
    EXPECT_EQ(buf.joinRowValues(4, 0, ";", true), "1;");
    // The column is given by its number and need not be marked; the row set passed in decides
    // which header rows are joined.
    EXPECT_EQ(buf.joinColumnValues('k', 1, "/", buf.lineMarkSet('k'), false), "WALD/1");
}

}   // namespace
