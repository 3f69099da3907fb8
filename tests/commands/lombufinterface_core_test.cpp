// The view model of the command layer: counts, view windows, mapping, cell texts, row types, heads.
#include "commandfixture.h"

#include "lombuf.h"

// Capital letters count the whole table, and small letters count what is left from the first line
// shown. The species window holds at most 100 rows: of 250 rows, 100 show from row 0, again 100
// from row 100, and 50 from row 200. A start beyond the end is not cut off at zero, so 260 gives
// 250 - 260 = -10.
TEST_F(CommandTest, CountsFollowTheViewWindows)
{
    emptyTable(3, 250, 130);
    struct Case {
        QChar letter;
        int first;
        int expected;
    } cases[] = {
        {'A', 0, 250},
        {'K', 0, 3},
        {'C', 0, 130},
        {'a', 0, 100},
        {'a', 100, 100},
        {'a', 200, 50},
        {'a', 260, -10},
        {'k', 1, 2},
        {'c', 100, 30},
        {'x', 5, 0},
    };
    for (const Case &c : cases) {
        layer->setFirstShown(c.letter, c.first);
        EXPECT_EQ(layer->getCount(c.letter), c.expected) << c.letter.toLatin1() << " from " << c.first;
        // The window goes back to 0 so that no case inherits an offset from the one before; the
        // checks after the loop also rely on this.
        layer->setFirstShown(c.letter, 0);
    }
    // An unknown letter neither moves a window nor reads one.
    layer->setFirstShown(QLatin1Char('x'), 5);
    EXPECT_EQ(layer->getFirstShown(QLatin1Char('x')), 0);
    EXPECT_EQ(buf().firstShown('k') + buf().firstShown('a') + buf().firstShown('c'), 0);
}

TEST_F(CommandTest, ColumnCountOfATableWithoutHeaderRowsIsZero)
{
    // The species row does hold two values, so the zero shows that the number of columns is taken
    // from the header rows alone.
    table({}, {"A|Poa||1|2"});
    EXPECT_EQ(layer->getCount(QLatin1Char('c')), 0);
    EXPECT_EQ(layer->getCount(QLatin1Char('C')), 0);
}

// With 5 species rows scrolled by 2 and 4 columns scrolled by 1, view cell (1, 1) of pane 4 is
// table cell (3, 2). View cell (3, 3) would be (5, 4), past the last row 4 and the last column 3,
// so each index becomes -1 by itself.
TEST_F(CommandTest, MappingAndEdgesOfThePanes)
{
    emptyTable(3, 5, 4);
    layer->setFirstShown(QLatin1Char('a'), 2);
    layer->setFirstShown(QLatin1Char('c'), 1);
    EXPECT_EQ(layer->toTableCell({4, 1, 1}), (RlomCell{4, 3, 2}));
    EXPECT_EQ(layer->toTableCell({4, 3, 3}), (RlomCell{4, -1, -1}));   // beyond both ends
    EXPECT_EQ(layer->toTableCell({3, 0, 7}), (RlomCell{3, 2, 1}));     // head pane: the label
    EXPECT_EQ(layer->toTableCell({2, 2, 0}), (RlomCell{2, 2, 1}));     // header rows not scrolled

    // View row 2 plus the offset 2 is row 4, the last of five; view row 1 is only row 3. Pane 1
    // has no offset here, so its view row 2 is already the last of three header rows.
    EXPECT_TRUE(layer->isLastRow({3, 2, 0}));
    EXPECT_FALSE(layer->isLastRow({4, 1, 0}));
    EXPECT_FALSE(layer->isLastRow({4, 3, 0}));   // beyond the end is not the last row
    EXPECT_TRUE(layer->isLastRow({1, 2, 0}));
    EXPECT_TRUE(layer->isLastColumn({4, 0, 2}));
    // View column -1 plus the offset 1 is table column 0, so the first column is recognised even
    // while it is scrolled out of the pane. View column 0 is then table column 1.
    EXPECT_TRUE(layer->isFirstColumn({2, 0, -1}));
    EXPECT_FALSE(layer->isFirstColumn({2, 0, 0}));

    // Head panes are never first or last column, also in a one-column table.
    emptyTable(1, 1, 1);
    // Without the offset, view column 0 is the only table column. It is the last one in pane 4,
    // while the head panes still answer no.
    layer->setFirstShown(QLatin1Char('c'), 0);
    EXPECT_FALSE(layer->isLastColumn({1, 0, 0}));
    EXPECT_FALSE(layer->isFirstColumn({3, 0, 0}));
    EXPECT_TRUE(layer->isLastColumn({4, 0, 0}));
}

// The first argument of getCellText says whether the cell is a view cell or a table cell. Rows or
// columns outside the table and an unknown area give an empty text. In the row strings the values
// start after the third bar, so the "+" of Poa annua is column 1.
TEST_F(CommandTest, CellTextsAndRowTypes)
{
    table({"D|Datum||01.02.2023|", "T|Ort||Bern|Thun"}, {"A|Poa annua||1|+", "K|Notiz||x|"});
    struct Case {
        bool view;
        RlomCell cell;
        QString expected;
    } cases[] = {
        {true, {1, 1, 0}, "Ort"},
        {true, {2, 1, 1}, "Thun"},
        {true, {3, 0, 5}, "Poa annua"},
        {true, {4, 0, 1}, "+"},
        {true, {4, 2, 0}, ""},
        {true, {4, 0, 2}, ""},
        {false, {1, 0, 0}, "Datum"},   // area 1 is the label whatever the column
        {false, {4, 1, 0}, "x"},
        {false, {5, 0, 0}, ""},
        {false, {2, -1, 0}, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(layer->getCellText(c.view, c.cell), c.expected)
            << c.cell.area << "," << c.cell.row << "," << c.cell.col;

    // Scrolled by one, view row 0 is table row 1, the note of type K. View row 1 would be row 2,
    // which does not exist, and the answer is the letter 0. The last check passes a table cell and
    // ignores the scrolling.
    layer->setFirstShown(QLatin1Char('a'), 1);
    EXPECT_EQ(layer->getRowType(true, {3, 0, 0}), QLatin1Char('K'));
    EXPECT_EQ(layer->getRowType(true, {4, 1, 0}), QLatin1Char('0'));
    EXPECT_EQ(layer->getRowType(false, {2, 0, 0}), QLatin1Char('D'));
}

// Panes 1 and 2 stand for the header rows, 3 and 4 for the species rows. Marks in the cursor's
// part decide which rows change, and the cursor's own row is taken only if nothing is marked at
// all: cursor row 3 without marks gives AAAKA. The letter 0 stands for a cancelled choice.
TEST_F(CommandTest, RowTypeGoesToTheMarkedRowsOfTheCursorsPart)
{
    struct Case {
        const char *name;
        QList<int> kopfMarked, artMarked;
        RlomCell cursor;
        QChar letter;
        QString kopfTypes, artTypes;
        bool modified;
    } cases[] = {
        {"species rows marked, cursor in pane 3", {}, {2, 4}, {3, 0, 0}, 'K', "TTT", "AAKAK", true},
        // The cursor's part has no marked row: no row takes the type, nothing changes.
        {"header rows marked, cursor in pane 4", {1}, {}, {4, 0, 0}, 'K', "TTT", "AAAAA", false},
        {"header rows marked, cursor in pane 2", {0, 2}, {3}, {2, 1, 0}, 'D', "DTD", "AAAAA", true},
        {"nothing marked", {}, {}, {4, 3, 1}, 'K', "TTT", "AAAKA", true},
        {"cancelled", {}, {1}, {3, 1, 0}, '0', "TTT", "AAAAA", false},
        {"the type the row has", {}, {}, {4, 3, 1}, 'A', "TTT", "AAAAA", false},
        {"marked rows that have the type", {}, {1, 3}, {3, 1, 0}, 'A', "TTT", "AAAAA", false},
    };
    for (const Case &c : cases) {
        emptyTable(3, 5, 2);
        layer->clearMarks();
        // Building the table and clearing marks must not count as a change, so the state is
        // declared saved before the call under test.
        layer->markSaved();
        for (int r : c.kopfMarked)
            buf().markLine('k', r, true);
        for (int r : c.artMarked)
            buf().markLine('a', r, true);
        layer->setRowType(c.cursor, c.letter);
        QString kopf, art;
        for (int r = 0; r < 3; ++r)
            kopf += buf().getRowType(1, r);
        for (int r = 0; r < 5; ++r)
            art += buf().getRowType(3, r);
        EXPECT_EQ(kopf, c.kopfTypes) << c.name;
        EXPECT_EQ(art, c.artTypes) << c.name;
        EXPECT_EQ(layer->isChanged(), c.modified) << c.name;
    }
}

TEST_F(CommandTest, TypeLabelsAndFileName)
{
    const char *letters = "ABCDFIKLPSTUZ0x";
    // The labels are matched to the letters by position, and the loop ends with the string of
    // letters. A new letter therefore needs its label at the same place. The letter 0 and an
    // unknown letter have an empty label.
    const char *labels[] = {"(Art)", "(J/N)", "(Kom.k)", "(Datum)", "(Float)", "(Int.)", "(Kom.a)",
                            "(DB.Look)", "(%)", "(DB.Code)", "(Text)", "(j/n/u)", "(Zeit)", "", ""};
    for (int i = 0; letters[i]; ++i)
        EXPECT_EQ(LomBufInterface::getTypeLabel(QLatin1Char(letters[i])), QString::fromUtf8(labels[i]));

    // A table without a name still gets a file name to show. With false the directory is cut off,
    // with true the full path is returned.
    EXPECT_EQ(layer->getFileName(false), QStringLiteral("noName.tab"));
    buf().setFileName(QStringLiteral("/home/anna/Aufnahmen/Wald 2023.tab"));
    EXPECT_EQ(layer->getFileName(false), QStringLiteral("Wald 2023.tab"));
    EXPECT_EQ(layer->getFileName(true), buf().fileName());
}

// The index is a view index and the number shown is the table index plus one: header index 0
// scrolled by 3 is row 3, shown as 4. In the same way column index 2 scrolled by 10 gives 13 and
// the text R12. That text comes from header row 0 although the header window starts at row 3. Each
// part brings its own leading spaces, even if it stands alone.
TEST_F(CommandTest, HeadTextsOfRowsAndColumns)
{
    emptyTable(5, 3, 14);
    buf().setRowType(QLatin1Char('D'), 1, 3);
    for (int c = 0; c < 14; ++c)
        put(2, 0, c, QStringLiteral("R%1").arg(c));
    layer->setFirstShown(QLatin1Char('k'), 3);
    layer->setFirstShown(QLatin1Char('c'), 10);
    struct Case {
        QChar kind;
        int index;
        int flags;
        QString expected;
    } cases[] = {
        {'k', 0, 0x1 | 0x2, "4 (Datum)"},
        {'k', 1, 0x1, "5"},
        {'k', 0, 0x2, " (Datum)"},
        {'a', 2, 0x10 | 0x20, "3 (Art)"},
        {'h', 2, 0x400 | 0x800, "13  R12"},
        {'h', 0, 0x800, "  R10"},
        {'c', 3, 0x1000, "14"},
        {'c', 3, 0x400, ""},   // a header-pane bit does not show in the species pane
        {'x', 0, 0xffff, ""},
    };
    for (const Case &c : cases) {
        BorderFlags flags;
        flags.headFlags = c.flags;
        EXPECT_EQ(layer->getHeadText(c.kind, c.index, flags), c.expected)
            << c.kind.toLatin1() << c.index;
    }
}

TEST_F(CommandTest, HeadTextsCarryTotalsStatisticsAndResultFields)
{
    table({"F|Höhe||1|2|4", "T|Ort||a|b|c", "T|Nr||x|y|z"},
          {"A|Carex flava||1|+|", "A|Poa annua||||r"});
    // The Nummerierung field of the header row's own index, also when scrolled.
    buf().setCellText({1, 2, 2}, QStringLiteral("G;K;B;N7;S;R"));
    layer->setFirstShown(QLatin1Char('k'), 1);
    BorderFlags flags;
    flags.resultFlags = ResultField::Number;
    // View index 1 plus the offset 1 is header row 2, whose field list was set above. Only its
    // fourth entry, N7, is shown.
    EXPECT_EQ(layer->getHeadText(QLatin1Char('k'), 1, flags), QStringLiteral(" N7"));

    layer->setFirstShown(QLatin1Char('k'), 0);
    // The flags are emptied first, since a remaining result flag could add its field to the total.
    flags = BorderFlags();
    flags.headFlags = 0x4;   // total of the header row's numbers
    // The total is 1 + 2 + 4 = 7, and the count below is 3 because all three cells are filled.
    EXPECT_EQ(layer->getHeadText(QLatin1Char('k'), 0, flags), QStringLiteral(" 7"));
    flags.headFlags = 0x8;   // its filled cells
    EXPECT_EQ(layer->getHeadText(QLatin1Char('k'), 0, flags), QStringLiteral(" 3"));

    // Species rows and columns show a statistic in parentheses: the occurrences of the
    // species over all relevés, the species present in the relevé.
    flags.headFlags = 0x40;
    // Carex flava has the values 1 and + and one empty cell, so it occurs twice; the sign + counts
    // as an occurrence.
    EXPECT_EQ(layer->getHeadText(QLatin1Char('a'), 0, flags), QStringLiteral(" (2)"));
    flags.headFlags = 0x2000;
    // In column 0 only Carex flava has a value, as the cell of Poa annua is empty there.
    EXPECT_EQ(layer->getHeadText(QLatin1Char('c'), 0, flags), QStringLiteral(" (1)"));
}
