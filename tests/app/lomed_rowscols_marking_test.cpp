// The marking and navigation commands of the main window end to end, through their dialogs.
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>

#include "cellmarkmap.h"
#include "numbertext.h"
#include "sharedconstants_display.h"
#include "rowscolsfixture.h"

namespace {

const QStringList Aufnahmen{
    QStringLiteral("T\tAufnahme\t\tR1\tR2\tR3\tR4"),
    QStringLiteral("F\tHöhe\t\t812.5\t790\t845\t790"),
    QStringLiteral("T\tOrt\t\tBerg\tTal\tBerg\tSee"),
    QStringLiteral("A\tPoa annua\t\t3\t\t1\t+"),
    QStringLiteral("A\tFagus sylvatica\t\t1\t2\t\t"),
    QStringLiteral("K\tKrautschicht\t\t\t\t\t"),
    QStringLiteral("A\tPlanta inventa\t\t\t2\t4\tr"),
    QStringLiteral("A\tOxalis acetosella\t\t+\t+\t1\t"),
};

class Marking : public RowsColsWindow {
protected:
    void SetUp() override { openWindow(Aufnahmen); }
    // The marked lines of a set as "0"/"1" per line.
    QString marks(QChar kind) const
    {
        const int count = kind == QLatin1Char('k')   ? table().kopfRowCount()
                          : kind == QLatin1Char('a') ? table().artRowCount()
                                                     : table().columnCount();
        QString flags;
        for (int i = 0; i < count; ++i)
            flags += table().isLineMarked(kind, i) ? QLatin1Char('1') : QLatin1Char('0');
        return flags;
    }
    int messagesShown() const
    {
        return int(std::count_if(seam.shown.cbegin(), seam.shown.cend(),
                                 [](const auto &s) { return s.kind == QLatin1String("message"); }));
    }
    QString lastMessage() const
    {
        for (auto it = seam.shown.crbegin(); it != seam.shown.crend(); ++it)
            if (it->kind == QLatin1String("message"))
                return it->text;
        return QString();
    }
};

}   // namespace

// The cursor cell's ground says what it lies in: a marked cell, a marked column, nothing
// marked. The window paints the marks, and the pane's delegate the cell.
TEST_F(Marking, TheCursorCellsGroundShowsTheMarksItLiesIn)
{
    const struct {
        const char *name;
        std::function<void()> mark;
        QString ground;
    } cases[] = {
        {"nothing marked", [] {}, SharedConstants::FocusBack},
        {"in a marked column", [this] { layer().markColumn(window->currentCell, false, false); }, SharedConstants::FocusBack1},
        {"a marked cell", [this] { table().addCellMark(RlomCell{ArtDataArea, 0, 1}); }, SharedConstants::FocusBack2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        layer().clearMarks();
        placeCursor(ArtDataArea, 0, 1);   // an empty cell: nothing is written over its ground
        c.mark();
        window->paintMarks();
        QTableWidget *pane = window->pane(ArtDataArea);
        QStyleOptionViewItem option;
        option.initFrom(pane);
        option.widget = pane;
        option.rect = QRect(0, 0, 40, 20);
        option.state |= QStyle::State_HasFocus;
        QImage image(40, 20, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        pane->itemDelegate()->paint(&painter, option, pane->model()->index(window->currentCell.row, window->currentCell.col));
        painter.end();
        EXPECT_EQ(QColor(image.pixel(20, 10)).name(), colorFromText(c.ground).name());
    }
}

TEST_F(Marking, InvertDialogOffersConversionsOnlyForMarksThatExist)
{
    const struct {
        QString rows, columns;
        bool cell;
        bool crossings, cellsToLines;   // the two conversion entries enabled
    } cases[] = {
        {"", "", false, false, false},
        {"01", "", false, false, false},   // rows alone have no crossings
        {"01", "0011", false, true, false},
        {"", "", true, false, true},
    };
    for (const auto &c : cases) {
        layer().clearMarks();
        markRows('a', c.rows);
        table().setLineMarks('c', c.columns);
        if (c.cell)
            table().addCellMark(RlomCell{4, 0, 0});
        bool crossings = true, cellsToLines = true;
        seam.answerDialog(cancelChoice([&](lomChoice &d) {
            crossings = radioButton(d, 17)->isEnabled();
            cellsToLines = radioButton(d, 18)->isEnabled();
        }));
        trigger("actionMarkierung_invertieren");
        EXPECT_EQ(crossings, c.crossings) << c.rows.toStdString() << "/" << c.columns.toStdString();
        EXPECT_EQ(cellsToLines, c.cellsToLines) << c.cell;
        // Cancel leaves the marks.
        EXPECT_EQ(marks('a'), c.rows.isEmpty() ? QStringLiteral("00000") : QStringLiteral("01000"));
    }
}

TEST_F(Marking, InvertDialogChoicesChangeTheMarks)
{
    markRows('a', QStringLiteral("01"));
    table().setLineMarks('c', QStringLiteral("0011"));
    placeCursor(4, 0, 0);
    seam.answerDialog(answerChoice(10));   // invert the rows
    trigger("actionMarkierung_invertieren");
    EXPECT_EQ(marks('a'), QStringLiteral("10111"));
    EXPECT_EQ(marks('c'), QStringLiteral("0011"));
    seam.answerDialog(answerChoice(17));   // crossings become cells
    trigger("actionMarkierung_invertieren");
    EXPECT_EQ(table().getCellMarks(4)->size(), 8);
    EXPECT_TRUE(table().isCellMarked(RlomCell{4, 0, 2}));
    seam.answerDialog(answerChoice(16));   // clear everything
    trigger("actionMarkierung_invertieren");
    EXPECT_FALSE(layer().hasMarks(MarkQueryAny));
    seam.answerDialog(answerChoice(1));   // every row of the cursor's part
    trigger("actionMarkierung_invertieren");
    EXPECT_EQ(marks('a'), QStringLiteral("11111"));
    EXPECT_EQ(marks('k'), QStringLiteral("000"));
}

TEST_F(Marking, ComplementInvertsOnlyTheKindsThatHaveMarks)
{
    trigger("actionKomplement_markieren");
    EXPECT_FALSE(layer().hasMarks(MarkQueryAny));
    markRows('a', QStringLiteral("01"));
    trigger("actionKomplement_markieren");
    EXPECT_EQ(marks('a'), QStringLiteral("10111"));
    EXPECT_EQ(marks('k'), QStringLiteral("000"));
    EXPECT_EQ(marks('c'), QStringLiteral("0000"));
}

TEST_F(Marking, RowCriteriaDialogProposesTheCellTextAndMarksOrReportsNothingFound)
{
    placeCursor(3, 0, 1);   // "Poa annua"
    QString proposed;
    seam.answerDialog(answerChoice(9, [&proposed](lomChoice &d) {
        proposed = lineEdit(d, 0)->text();
        lineEdit(d, 0)->setText(QStringLiteral("i"));
    }));
    trigger("actionZeilen_markieren");
    EXPECT_EQ(proposed, QStringLiteral("Poa annua"));
    EXPECT_EQ(marks('a'), QStringLiteral("01111"));

    // Found rows labelled in their result cells.
    seam.answerDialog(answerChoice(9, [](lomChoice &d) {
        lineEdit(d, 0)->setText(QStringLiteral("FAGUS"));
        checkBox(d, 0)->setChecked(true);   // a search ignoring case
        checkBox(d, 1)->setChecked(true);   // label afterwards
    }));
    trigger("actionZeilen_markieren");
    EXPECT_EQ(marks('a'), QStringLiteral("01000"));
    EXPECT_TRUE(cell(3, 1, 2).contains(QStringLiteral("true")));
    EXPECT_TRUE(cell(3, 0, 2).contains(QStringLiteral("false")));

    const int before = messagesShown();
    seam.answerDialog(answerChoice(9, [](lomChoice &d) { lineEdit(d, 0)->setText(QStringLiteral("Quercus")); }));
    trigger("actionZeilen_markieren");
    EXPECT_EQ(messagesShown(), before + 1);
    EXPECT_EQ(lastMessage(), QStringLiteral("Keine zutreffende Zeile gefunden"));

    // Cancel marks nothing and keeps what is marked.
    markRows('a', QStringLiteral("00001"));
    seam.answerDialog(cancelChoice());
    trigger("actionZeilen_markieren");
    EXPECT_EQ(marks('a'), QStringLiteral("00001"));

    // A cell text holding the descriptor's separator is not proposed.
    table().setCellText(RlomCell{3, 2, 1}, QStringLiteral("Kraut; Moos"));
    window->refreshPanes();
    placeCursor(3, 2, 1);
    seam.answerDialog(cancelChoice([&proposed](lomChoice &d) {
        proposed = lineEdit(d, 0)->text();
        EXPECT_EQ(d.entries(RadioKind).size(), 17);
    }));
    trigger("actionZeilen_markieren");
    EXPECT_EQ(proposed, QString());
}

TEST_F(Marking, ColumnCriteriaDialogReplacesTheHeaderRowMarksOnOkOnly)
{
    markRows('k', QStringLiteral("100"));
    // Cancel: the header-row marks stay as they were.
    QStringList preselected;
    seam.answerDialog(cancelChoice([&preselected](lomChoice &d) {
        QListWidget *rows = listWidget(d, 0);
        for (int i = 0; i < rows->count(); ++i)
            if (rows->item(i)->isSelected())
                preselected << rows->item(i)->text();
        rows->item(0)->setSelected(false);
        rows->item(2)->setSelected(true);
    }));
    placeCursor(2, 0, 0);
    trigger("actionSpalten_markieren");
    EXPECT_EQ(preselected, QStringList({"Aufnahme"}));
    EXPECT_EQ(marks('k'), QStringLiteral("100"));

    // OK: the rows chosen in the list replace the marked header rows, which the criterion
    // reads: "Berg" stands in Ort, not in the row marked before.
    seam.answerDialog(answerChoice(8, [](lomChoice &d) {
        listWidget(d, 0)->item(0)->setSelected(false);
        listWidget(d, 0)->item(2)->setSelected(true);
        lineEdit(d, 0)->setText(QStringLiteral("Berg"));
    }));
    trigger("actionSpalten_markieren");
    EXPECT_EQ(marks('c'), QStringLiteral("1010"));

    // A random sample of two columns.
    seam.answerDialog(answerChoice(10));
    seam.answerText(QStringLiteral("2"));
    trigger("actionSpalten_markieren");
    EXPECT_EQ(table().markedLineCount('c'), 2);

    // Labelled afterwards: a new last header row, where the cursor goes.
    seam.answerDialog(answerChoice(8, [](lomChoice &d) {
        listWidget(d, 0)->item(2)->setSelected(true);
        lineEdit(d, 0)->setText(QStringLiteral("See"));
        checkBox(d, 1)->setChecked(true);
    }));
    trigger("actionSpalten_markieren");
    EXPECT_EQ(marks('c'), QStringLiteral("0001"));
    EXPECT_EQ(labels('k').last(), QStringLiteral("Spalte markiert"));
    EXPECT_EQ(cursorInTable().area, 2);
    EXPECT_EQ(cursorInTable().row, 3);
}

TEST_F(Marking, ChosenValuesOfColumnsAreThoseOfTheChosenHeaderRowFromEitherPane)
{
    // "Werte wählen" offers the values of the header row chosen in the dialog, whether the
    // cursor stands in the header or in the species pane; the species covers of the
    // relevés are no part of them.
    for (const int area : {2, 4}) {
        layer().clearMarks();
        placeCursor(area, 0, 0);
        seam.answerDialog(answerChoice(9, [](lomChoice &d) {
            for (int i = 0; i < listWidget(d, 0)->count(); ++i)
                listWidget(d, 0)->item(i)->setSelected(i == 2);   // Ort
        }));
        QStringList offered;
        seam.answerDialog([&offered](QDialog &d) {
            auto &choice = static_cast<lomChoice &>(d);
            QListWidget *values = listWidget(choice, 0);
            for (int i = 0; i < values->count(); ++i) {
                offered << values->item(i)->text();
                values->item(i)->setSelected(values->item(i)->text() == QLatin1String("Berg"));
            }
            choice.onOkButtonClicked();
            return choice.result();
        });
        trigger("actionSpalten_markieren");
        EXPECT_EQ(offered, QStringList({"Berg", "See", "Tal"})) << area;
        EXPECT_EQ(marks('c'), QStringLiteral("1010")) << area;
    }
}

TEST_F(Marking, LabellingMarkedRowsAndColumns)
{
    markRows('a', QStringLiteral("00100"));
    trigger("actionMarkierte_Zeilen_bezeichnen");
    EXPECT_TRUE(cell(3, 2, 2).contains(QStringLiteral("true")));
    EXPECT_TRUE(cell(3, 1, 2).contains(QStringLiteral("false")));

    placeCursor(4, 0, 0);
    table().setLineMarks('c', QStringLiteral("01"));
    trigger("actionMarkierte_Spalten_bezeichnen");
    ASSERT_EQ(labels('k').size(), 4);
    EXPECT_EQ(labels('k').last(), QStringLiteral("Spalte markiert"));
    EXPECT_NE(cell(2, 3, 1), cell(2, 3, 0));
    EXPECT_EQ(cursorInTable().area, 2);
    EXPECT_EQ(cursorInTable().row, 3);
}

TEST_F(Marking, SpeciesMarkingThroughTheSpeciesDatabase)
{
    // The choices without a criterion are offered disabled.
    QList<int> disabled;
    seam.answerDialog(answerChoice(2, [&disabled](lomChoice &d) {
        const auto radios = d.entries(RadioKind);
        for (int i = 0; i < radios.size(); ++i)
            if (!radios.at(i).widget->isEnabled())
                disabled << i;
    }));
    trigger("actionArten_markieren");
    EXPECT_EQ(disabled, QList<int>({5, 6, 7, 8, 9, 11}));
    // Names the species list does not know: the comment row and the invented name.
    EXPECT_EQ(marks('a'), QStringLiteral("00110"));

    // The entry of the species menu opens the same dialog.
    seam.answerDialog(cancelChoice());
    trigger("actionArten_markieren_2");
    EXPECT_EQ(marks('a'), QStringLiteral("00110"));

    // Growth form: the trees.
    seam.answerDialog(answerChoice(-1, [](lomChoice &d) { checkBox(d, 0)->setChecked(true); }));
    trigger("actionWuchsform");
    EXPECT_EQ(marks('a'), QStringLiteral("01000"));

    // The two notices mark nothing and keep the marks.
    const int before = messagesShown();
    trigger("actionArtenNachZW");
    trigger("actionRoteListe");
    EXPECT_EQ(messagesShown(), before + 2);
    EXPECT_EQ(marks('a'), QStringLiteral("01000"));
}

TEST_F(Marking, ToolbarStepsWalkByTheStopRuleOfTheModifiers)
{
    // Column R1 of the species part: 3, 1, (empty), (empty), +.
    const struct {
        const char *action;
        RlomCell start;
        Qt::KeyboardModifiers modifiers;
        RlomCell expected;
    } cases[] = {
        {"actionOben", {4, 4, 0}, Qt::NoModifier, {4, 1, 0}},         // next filled cell
        {"actionOben", {4, 4, 0}, Qt::ShiftModifier, {4, 3, 0}},      // next other text
        {"actionOben", {4, 4, 0}, Qt::AltModifier, {4, 3, 0}},        // next empty cell
        {"actionOben", {4, 1, 1}, Qt::ControlModifier, {4, 0, 1}},    // no other "2" above: to the top
        {"actionUnten", {4, 1, 1}, Qt::ControlModifier, {4, 3, 1}},   // the next "2"
        {"actionUnten", {4, 0, 0}, Qt::NoModifier, {4, 1, 0}},
        {"actionRechts", {4, 0, 0}, Qt::NoModifier, {4, 0, 2}},
        {"actionLinks", {4, 0, 3}, Qt::AltModifier, {4, 0, 1}},
    };
    for (const auto &c : cases) {
        placeCursor(c.start.area, c.start.row, c.start.col);
        trigger(c.action, c.modifiers);
        const RlomCell at = cursorInTable();
        EXPECT_TRUE(at == c.expected) << c.action << " " << c.modifiers << ": " << at.area << "," << at.row << ","
                                      << at.col;
    }
}

TEST_F(Marking, NavigationDialogGoesToThePartsEndsOrWalksToMarks)
{
    placeCursor(4, 2, 1);
    seam.answerDialog(answerChoice(1));   // the last row of the part
    trigger("actionNavigieren");
    EXPECT_TRUE(cursorInTable() == (RlomCell{4, 4, 1}));
    seam.answerDialog(answerChoice(0));   // the first row
    trigger("actionNavigieren");
    EXPECT_TRUE(cursorInTable() == (RlomCell{4, 0, 1}));

    // No marks: the stop rule from the combo box, here the next empty cell.
    seam.answerDialog(answerChoice(3, [](lomChoice &d) { comboBox(d, 0)->setCurrentIndex(3); }));
    trigger("actionNavigieren");
    EXPECT_TRUE(cursorInTable() == (RlomCell{4, 2, 1}));

    // With marked rows there is no stop rule to choose: down to the next marked row.
    markRows('a', QStringLiteral("00001"));
    int combos = -1;
    seam.answerDialog(answerChoice(3, [&combos](lomChoice &d) { combos = int(d.entries(ComboKind).size()); }));
    trigger("actionNavigieren");
    EXPECT_EQ(combos, 0);
    EXPECT_TRUE(cursorInTable() == (RlomCell{4, 4, 1}));
    EXPECT_EQ(marks('a'), QStringLiteral("00001"));

    seam.answerDialog(cancelChoice());
    trigger("actionNavigieren");
    EXPECT_TRUE(cursorInTable() == (RlomCell{4, 4, 1}));
}
