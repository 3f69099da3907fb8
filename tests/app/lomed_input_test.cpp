// Keys, wheel, head and cell presses and cell editors of the main window, sent as real events to its panes.
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <memory>

#include "actiontrigger.h"
#include "filefolder.h"
#include "keyevents.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomdelegate.h"
#include "lomed.h"
#include "lomedform.h"
#include "lomfilter.h"
#include "scriptedseam.h"
#include "testpaths.h"
#include "windowchanged.h"

namespace {

// Real input events sent straight to a widget, as the window system would deliver them.
void sendMouse(QWidget *to, QEvent::Type type, const QPoint &at, Qt::KeyboardModifiers modifiers)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), to->mapToGlobal(QPointF(at)), Qt::LeftButton, held, modifiers);
    QApplication::sendEvent(to, &event);
}

// A program folder of its own with the shipped catalogue and species lists, a small
// table and no settings file.
class GridFixture {
public:
    explicit GridFixture(const QString &settingsText = QString(), const QString &tableText = QString())
    {
        const QString source = programDir();
        QFile::link(source + QStringLiteral("/lomarixDlg.$ms"), dir.filePath(QStringLiteral("lomarixDlg.$ms")));
        QFile::link(source + QStringLiteral("/DB"), dir.filePath(QStringLiteral("DB")));
        if (!settingsText.isEmpty())
            writeOrFail(dir.filePath(QStringLiteral("lomarixSettings.$vp")), settingsText.toUtf8());
        const QString file = dir.filePath(QStringLiteral("small.tab"));
        writeOrFail(file, (tableText.isEmpty() ? QStringLiteral("T\tAufnahme\t\tR1\tR2\tR3\n"
                                                                "F\tHöhe\t\t812.5\t790\t845\n"
                                                                "A\tFagus sylvatica\t\t3\t\t1\n"
                                                                "K\tKrautschicht\t\t\t\t\n"
                                                                "A\tOxalis acetosella\t\t+\t2\tr\n")
                                               : tableText)
                              .toUtf8());
        const QStringList arguments{QStringLiteral("lomarix"), file};
        window = std::make_unique<Lomed>(nullptr, dir.path(), &arguments);
        window->saveSettingsOnClose = false;
        window->resize(900, 600);
        window->show();
        // No cell size change is pending when the tests begin.
        window->adjustColWidth();
        window->adjustRowHeight();
        editorTyped = false;
        keyAutoRepeat = false;
    }

    LomBufInterface &buf() const { return *window->bufInterface; }
    QTableWidget *pane(int area) const { return window->pane(area); }
    RlomCell cursor() const { return window->currentCell; }
    QString text(int area, int row, int col) const { return buf().getCellText(true, RlomCell{area, row, col}); }
    // Presses the key on the pane of the current cell.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        sendKey(pane(cursor().area), key, modifiers);
    }
    // Opens an editor on the current cell by typing, as a person would.
    QLineEdit *typeInto(const QString &typed)
    {
        QTableWidget *table = pane(cursor().area);
        table->editItem(table->currentItem());
        QLineEdit *editor = window->openEditor(cursor().area);
        if (editor)
            typeText(editor, typed);
        return editor;
    }

    QTemporaryDir dir;
    std::unique_ptr<Lomed> window;
};

bool sameCell(const RlomCell &a, const RlomCell &b)
{
    return a.area == b.area && a.row == b.row && a.col == b.col;
}

std::string cellText(const RlomCell &cell)
{
    return std::to_string(cell.area) + "," + std::to_string(cell.row) + "," + std::to_string(cell.col);
}

}   // namespace

TEST(LomedInput, KeysMoveTheCursorAndWrapAtTheRowEnds)
{
    ScriptedSeam seam;
    GridFixture grid;
    const struct {
        RlomCell start;
        int key;
        Qt::KeyboardModifiers modifiers;
        RlomCell expected;
    } moves[] = {
        {{4, 0, 0}, Qt::Key_Right, Qt::NoModifier, {4, 0, 1}},
        {{4, 0, 2}, Qt::Key_Right, Qt::NoModifier, {3, 1, 0}},     // last column: next row's label
        {{4, 1, 0}, Qt::Key_Left, Qt::NoModifier, {3, 1, 0}},      // first column: the label
        {{3, 1, 0}, Qt::Key_Left, Qt::NoModifier, {4, 0, 2}},      // label: previous row's last column
        {{3, 0, 0}, Qt::Key_Left, Qt::NoModifier, {3, 0, 0}},      // nowhere to go
        {{4, 1, 0}, Qt::Key_Left, Qt::ShiftModifier, {4, 1, 0}},   // Shift does not wrap
        {{3, 1, 0}, Qt::Key_Right, Qt::NoModifier, {4, 1, 0}},
        {{4, 1, 1}, Qt::Key_Up, Qt::NoModifier, {4, 0, 1}},
        {{4, 0, 1}, Qt::Key_Down, Qt::NoModifier, {4, 1, 1}},
        {{4, 1, 2}, Qt::Key_Home, Qt::NoModifier, {4, 1, 0}},
        {{3, 1, 0}, Qt::Key_End, Qt::NoModifier, {4, 1, 2}},
        {{4, 0, 1}, Qt::Key_PageDown, Qt::ControlModifier, {4, 2, 1}},
        {{4, 2, 1}, Qt::Key_PageUp, Qt::ControlModifier, {4, 0, 1}},
        {{2, 0, 0}, Qt::Key_Tab, Qt::NoModifier, {2, 0, 1}},
        {{2, 0, 1}, Qt::Key_Backtab, Qt::ShiftModifier, {2, 0, 0}},
    };
    for (const auto &move : moves) {
        grid.window->gotoCell(move.start, false, false, false);
        seam.modifiers = move.modifiers;
        grid.key(move.key, move.modifiers);
        seam.modifiers = Qt::NoModifier;
        EXPECT_TRUE(sameCell(grid.cursor(), move.expected))
            << "from " << cellText(move.start) << " key " << move.key << ": " << cellText(grid.cursor());
    }
    EXPECT_EQ(grid.buf().getCount(QLatin1Char('A')), 3);
}

TEST(LomedInput, DownAtTheLastRowGrowsTheTableOnlyWhenTheRowHasContent)
{
    ScriptedSeam seam;
    GridFixture grid;
    grid.window->gotoCell(RlomCell{4, 2, 0}, false, false, false);
    grid.key(Qt::Key_Down);
    EXPECT_EQ(grid.buf().getCount(QLatin1Char('A')), 4);
    EXPECT_TRUE(sameCell(grid.cursor(), RlomCell{4, 3, 0})) << cellText(grid.cursor());
    // The new row is empty: no further row, the cursor stays.
    grid.key(Qt::Key_Down);
    EXPECT_EQ(grid.buf().getCount(QLatin1Char('A')), 4);
    EXPECT_TRUE(sameCell(grid.cursor(), RlomCell{4, 3, 0}));
    // In the empty name cell the same; with a value typed a row is appended.
    grid.key(Qt::Key_Left);
    ASSERT_EQ(grid.cursor().area, 3);
    grid.key(Qt::Key_Down);
    EXPECT_EQ(grid.buf().getCount(QLatin1Char('A')), 4);
    grid.key(Qt::Key_Right);
    ASSERT_NE(grid.typeInto(QStringLiteral("1")), nullptr);
    grid.key(Qt::Key_Down);
    EXPECT_EQ(grid.text(4, 3, 0), QStringLiteral("1"));
    EXPECT_EQ(grid.buf().getCount(QLatin1Char('A')), 5);
    EXPECT_TRUE(sameCell(grid.cursor(), RlomCell{4, 4, 0})) << cellText(grid.cursor());
    // An auto-repeated Right stops at the last column.
    grid.window->gotoCell(RlomCell{4, 0, 2}, false, false, false);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(grid.pane(4), &repeat);
    EXPECT_TRUE(sameCell(grid.cursor(), RlomCell{4, 0, 2}));
}

// Down, or Right at the last column, on a last row that holds nothing appends no row: the
// table is as it was, and "Neu" asks nothing. A row that does come changes the table.
TEST(LomedInput, ALastRowThatHoldsNothingAppendsNoRowAndChangesNothing)
{
    const QString table = QStringLiteral("T\tAufnahme\t\tR1\tR2\n"
                                         "T\t\t\t\t\n"
                                         "A\tFagus sylvatica\t\t3\t1\n"
                                         "A\t\t\t\t\n");
    const struct {
        const char *what;
        RlomCell at;
        int key;
    } moves[] = {
        {"Down in a cover cell", {4, 1, 0}, Qt::Key_Down},
        {"Down in the species name", {3, 1, 0}, Qt::Key_Down},
        {"Right at the last cover column", {4, 1, 1}, Qt::Key_Right},
        {"Down in a header cell", {2, 1, 0}, Qt::Key_Down},
        {"Right at the last header column", {2, 1, 1}, Qt::Key_Right},
    };
    for (const auto &move : moves) {
        SCOPED_TRACE(move.what);
        ScriptedSeam seam;
        GridFixture grid(QString(), table);
        ASSERT_EQ(grid.buf().getCount(QLatin1Char('K')), 2);
        ASSERT_EQ(grid.buf().getCount(QLatin1Char('A')), 2);
        ASSERT_FALSE(windowChanged(*grid.window));
        grid.window->gotoCell(move.at, false, false, false);
        grid.key(move.key);
        EXPECT_EQ(grid.buf().getCount(QLatin1Char('K')), 2);
        EXPECT_EQ(grid.buf().getCount(QLatin1Char('A')), 2);
        EXPECT_TRUE(sameCell(grid.cursor(), move.at)) << cellText(grid.cursor());
        EXPECT_FALSE(windowChanged(*grid.window));
        // An unexpected "Tabelle geändert. Speichern?" fails the test.
        triggerAction(*grid.window, "actionNeu");
        EXPECT_TRUE(grid.window->windowTitle().contains(QStringLiteral("noName.tab")));
    }
    // Down from the last filled species row appends an empty row to type into, which a save
    // does not write: no change, and Up leaves it so. Typed into, the row is a change.
    ScriptedSeam seam;
    GridFixture grid;
    grid.window->gotoCell(RlomCell{4, 2, 0}, false, false, false);
    grid.key(Qt::Key_Down);
    ASSERT_EQ(grid.buf().getCount(QLatin1Char('A')), 4);
    EXPECT_FALSE(windowChanged(*grid.window));
    grid.key(Qt::Key_Up);
    EXPECT_FALSE(windowChanged(*grid.window));
    // An unexpected "Tabelle geändert. Speichern?" fails the test.
    triggerAction(*grid.window, "actionNeu");
    EXPECT_TRUE(grid.window->windowTitle().contains(QStringLiteral("noName.tab")));
}

TEST(LomedInput, EditorTextReachesTheTableAndEscapeTakesItBack)
{
    ScriptedSeam seam;
    GridFixture grid;
    grid.window->gotoCell(RlomCell{2, 1, 1}, false, true, false);
    // An editor opened and left without typing writes nothing.
    QTableWidget *data = grid.pane(2);
    data->editItem(data->currentItem());
    grid.window->commitEdit(grid.cursor(), false);
    EXPECT_FALSE(grid.buf().isChanged());

    QLineEdit *editor = grid.typeInto(QStringLiteral("5"));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editorTyped);
    // Right inside a non-empty editor first moves the editor's cursor only.
    grid.window->gotoCell(RlomCell{2, 1, 1}, false, false, false);
    sendKey(editor, Qt::Key_Escape);
    EXPECT_EQ(grid.window->openEditor(2), nullptr);
    EXPECT_EQ(grid.text(2, 1, 1), QStringLiteral("790"));

    editor = grid.typeInto(QStringLiteral("12"));
    ASSERT_NE(editor, nullptr);
    sendKey(editor, Qt::Key_Return);
    EXPECT_EQ(grid.text(2, 1, 1), QStringLiteral("12"));
    EXPECT_TRUE(sameCell(grid.cursor(), RlomCell{2, 2, 1})) << cellText(grid.cursor());
}

TEST(LomedInput, BackspaceAndDeleteInAnOpenEditorWriteAtOnce)
{
    ScriptedSeam seam;
    GridFixture grid;
    const struct {
        int key;
        int cursor;         // editor cursor before the key
        int selectFrom;     // -1: no selection
        int selectLength;   // negative: selected backwards
        const char *text;
        int cursorAfter;
    } cases[] = {
        {Qt::Key_Backspace, 2, -1, 0, "acd", 1},
        {Qt::Key_Delete, 2, -1, 0, "abd", 2},
        {Qt::Key_Delete, 0, 1, 2, "ad", 1},
        {Qt::Key_Backspace, 0, 4, -4, "abcd", 0},   // cursor at 0: nothing removed
        {Qt::Key_Backspace, 3, 1, 2, "ad", 1},
    };
    for (const auto &entry : cases) {
        grid.window->gotoCell(RlomCell{4, 1, 0}, false, false, false);
        QLineEdit *editor = grid.typeInto(QString());
        ASSERT_NE(editor, nullptr);
        editor->setText(QStringLiteral("abcd"));
        if (entry.selectFrom >= 0)
            editor->setSelection(entry.selectFrom, entry.selectLength);
        else
            editor->setCursorPosition(entry.cursor);
        sendKey(editor, entry.key);
        EXPECT_EQ(editor->text(), QLatin1String(entry.text)) << entry.key;
        EXPECT_EQ(editor->cursorPosition(), entry.cursorAfter) << entry.key;
        EXPECT_EQ(grid.text(4, 1, 0), QLatin1String(entry.text));
        EXPECT_NE(grid.window->openEditor(4), nullptr);
        sendKey(editor, Qt::Key_Escape);
    }
}

// A cell given its own text again, typed or pasted, is no change: the save question does not
// ask, as a save would write the same file.
TEST(LomedInput, TypingOrPastingACellsOwnTextChangesNothing)
{
    ScriptedSeam seam;
    GridFixture grid;
    ASSERT_FALSE(windowChanged(*grid.window));
    grid.window->gotoCell(RlomCell{4, 0, 0}, false, false, false);
    QLineEdit *editor = grid.typeInto(QString());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("3"));
    sendKey(editor, Qt::Key_Return);
    EXPECT_EQ(grid.text(4, 0, 0), QStringLiteral("3"));
    EXPECT_FALSE(windowChanged(*grid.window));

    grid.window->gotoCell(RlomCell{4, 2, 1}, false, false, false);
    triggerAction(*grid.window, "actionKopieren");
    triggerAction(*grid.window, "actionEinf_gen");
    EXPECT_EQ(grid.text(4, 2, 1), QStringLiteral("2"));
    EXPECT_FALSE(windowChanged(*grid.window));
    // Pasted elsewhere, it is one.
    grid.window->gotoCell(RlomCell{4, 2, 0}, false, false, false);
    triggerAction(*grid.window, "actionEinf_gen");
    EXPECT_EQ(grid.text(4, 2, 0), QStringLiteral("2"));
    EXPECT_TRUE(windowChanged(*grid.window));
}

TEST(LomedInput, BackspaceInAPaneEmptiesTheCursorCellWhileDeleteEmptiesTheMarks)
{
    ScriptedSeam seam;
    GridFixture grid;
    grid.window->gotoCell(RlomCell{4, 0, 0}, false, false, false);
    grid.buf().markCell(RlomCell{4, 2, 2}, false, true);
    grid.key(Qt::Key_Backspace);
    EXPECT_EQ(grid.text(4, 0, 0), QString());
    EXPECT_EQ(grid.text(4, 2, 2), QStringLiteral("r"));

    grid.buf().markCell(RlomCell{4, 2, 2}, false, true);
    grid.window->gotoCell(RlomCell{4, 2, 0}, false, false, false);
    grid.key(Qt::Key_Delete);
    EXPECT_EQ(grid.text(4, 2, 2), QString());
    EXPECT_EQ(grid.text(4, 2, 0), QStringLiteral("+"));
}

TEST(LomedInput, WheelMovesTheCursorAndNeverScrollsThePane)
{
    ScriptedSeam seam;
    GridFixture grid;
    grid.window->gotoCell(RlomCell{4, 0, 0}, false, false, false);
    QWidget *viewport = grid.pane(4)->viewport();
    auto turn = [&](QPoint delta) {
        QWheelEvent wheel(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(), delta,
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        return wheel.isAccepted();
    };
    const struct {
        QPoint delta;
        Qt::KeyboardModifiers modifiers;
        RlomCell expected;
        // clang-format off
    } steps[] = {{{0, -120}, Qt::NoModifier, {4, 1, 0}},  {{0, -120}, Qt::NoModifier, {4, 2, 0}},
                 {{0, -120}, Qt::NoModifier, {4, 2, 0}},  {{0, 120}, Qt::NoModifier, {4, 1, 0}},
                 {{-120, 0}, Qt::AltModifier, {4, 1, 1}}, {{120, 0}, Qt::AltModifier, {4, 1, 0}},
                 {{0, 0}, Qt::NoModifier, {4, 1, 0}}};
    // clang-format on
    for (const auto &step : steps) {
        seam.modifiers = step.modifiers;
        turn(step.delta);
        EXPECT_TRUE(sameCell(grid.cursor(), step.expected)) << cellText(grid.cursor());
        EXPECT_EQ(grid.pane(4)->verticalScrollBar()->value(), 0);
    }
    seam.modifiers = Qt::NoModifier;
}

TEST(LomedInput, HeadPressesMarkLinesByTheModifiers)
{
    ScriptedSeam seam;
    GridFixture grid;
    grid.window->gotoCell(RlomCell{4, 0, 1}, false, false, false);
    QHeaderView *rowHead = grid.pane(3)->verticalHeader();
    auto pressRow = [&](int row, Qt::KeyboardModifiers modifiers) {
        seam.modifiers = modifiers;
        emit rowHead->sectionPressed(row);
        seam.modifiers = Qt::NoModifier;
    };
    pressRow(1, Qt::NoModifier);
    EXPECT_TRUE(grid.buf().isRowMarked(RlomCell{3, 1, 0}));
    EXPECT_FALSE(grid.buf().isRowMarked(RlomCell{3, 0, 0}));
    // The cursor keeps its side: the data pane, pressed row, same column.
    EXPECT_TRUE(sameCell(grid.cursor(), RlomCell{4, 1, 1})) << cellText(grid.cursor());
    pressRow(0, Qt::ControlModifier);
    EXPECT_TRUE(grid.buf().isRowMarked(RlomCell{3, 0, 0}));
    EXPECT_TRUE(grid.buf().isRowMarked(RlomCell{3, 1, 0}));
    pressRow(2, Qt::NoModifier);
    EXPECT_FALSE(grid.buf().isRowMarked(RlomCell{3, 0, 0}));
    // Shift+Up with species rows marked extends the marking from the anchor.
    seam.modifiers = Qt::ShiftModifier;
    grid.key(Qt::Key_Up, Qt::ShiftModifier);
    seam.modifiers = Qt::NoModifier;
    EXPECT_TRUE(grid.buf().isRowMarked(RlomCell{3, 1, 0}));
    EXPECT_TRUE(grid.buf().isRowMarked(RlomCell{3, 2, 0}));
    EXPECT_EQ(grid.cursor().row, 1);

    // A column head of the header pane marks that column.
    QHeaderView *colHead = grid.pane(2)->horizontalHeader();
    emit colHead->sectionPressed(2);
    EXPECT_TRUE(grid.buf().isColumnMarked(RlomCell{2, 0, 2}));
    EXPECT_FALSE(grid.buf().isRowMarked(RlomCell{3, 1, 0}));
    EXPECT_TRUE(sameCell(grid.cursor(), RlomCell{4, 1, 2})) << cellText(grid.cursor());
}

TEST(LomedInput, SelectAllAndCornerButtonsMark)
{
    ScriptedSeam seam;
    GridFixture grid;
    grid.window->gotoCell(RlomCell{4, 1, 1}, false, false, false);
    seam.modifiers = Qt::ControlModifier;
    grid.key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(grid.buf().hasMarks(7));
    EXPECT_TRUE(grid.buf().hasMarks(8));
    grid.key(Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(grid.buf().hasMarks(10));
    EXPECT_TRUE(grid.buf().hasMarks(11));
    // Ctrl+Shift+A is no select-all.
    grid.buf().clearMarks();
    seam.modifiers = Qt::ControlModifier | Qt::ShiftModifier;
    grid.key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(grid.buf().hasMarks(9));
    seam.modifiers = Qt::NoModifier;

    // With the default cursor options every corner button marks the whole table.
    for (QPushButton *button : {grid.window->butCornerKopf, grid.window->butFirstArten}) {
        grid.buf().clearMarks();
        grid.window->gotoCell(RlomCell{4, 1, 1}, false, false, false);
        button->click();
        EXPECT_TRUE(grid.buf().hasMarks(11));
        EXPECT_TRUE(sameCell(grid.cursor(), RlomCell{3, 1, 0})) << cellText(grid.cursor());
    }
}

TEST(LomedInput, CornerButtonsMoveWhenTheCursorOptionSaysSo)
{
    ScriptedSeam seam;
    GridFixture grid(QStringLiteral("%1%2\n").arg(QStringLiteral("tbCursorOptions"), -24).arg(QStringLiteral("01")));
    ASSERT_EQ(grid.window->settings.getValue(grid.window->settings.tbCursorOptions), QStringLiteral("01"));
    grid.window->gotoCell(RlomCell{2, 1, 1}, false, false, false);
    grid.window->butFirstArten->click();
    EXPECT_TRUE(sameCell(grid.cursor(), RlomCell{4, 2, 1})) << cellText(grid.cursor());
    grid.window->butCornerArten->click();
    EXPECT_TRUE(sameCell(grid.cursor(), RlomCell{4, 0, 1})) << cellText(grid.cursor());
    EXPECT_FALSE(grid.buf().hasMarks(11));
}

TEST(LomedInput, EnterWithModifiersInsertsLines)
{
    ScriptedSeam seam;
    GridFixture grid;
    grid.window->gotoCell(RlomCell{4, 0, 0}, false, false, false);
    seam.modifiers = Qt::AltModifier;
    grid.key(Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(grid.buf().getCount(QLatin1Char('C')), 4);
    EXPECT_EQ(grid.text(4, 0, 1), QString());
    EXPECT_EQ(grid.text(4, 0, 2), QString());
    seam.modifiers = Qt::ShiftModifier;
    grid.key(Qt::Key_Return, Qt::ShiftModifier);
    seam.modifiers = Qt::NoModifier;
    EXPECT_EQ(grid.buf().getCount(QLatin1Char('A')), 4);
    EXPECT_EQ(grid.text(3, 1, 0), QString());
    EXPECT_EQ(grid.text(3, 2, 0), QStringLiteral("Krautschicht"));
}

TEST(LomFilterFlags, ReleaseOverAnotherHeadStillEndsTheResize)
{
    QWidget kopf, arten;
    kopf.installEventFilter(&colWidthFilter);
    arten.installEventFilter(&rowHeightFilter);
    int resized = 0;
    const auto connection = QObject::connect(&rowHeightFilter, &LomFilter::sigResize, [&resized] { ++resized; });
    sendMouse(&kopf, QEvent::MouseButtonPress, QPoint(1, 1), Qt::NoModifier);
    sendMouse(&arten, QEvent::MouseButtonRelease, QPoint(1, 1), Qt::NoModifier);
    EXPECT_EQ(resized, 1);
    EXPECT_FALSE(headPressed);
    sendMouse(&arten, QEvent::MouseButtonRelease, QPoint(1, 1), Qt::NoModifier);
    EXPECT_EQ(resized, 1);
    QObject::disconnect(connection);
    kopf.removeEventFilter(&colWidthFilter);
    arten.removeEventFilter(&rowHeightFilter);
}

TEST(LomFilterFlags, CtrlLettersAndAutoRepeatInFilterAndDelegate)
{
    ScriptedSeam seam;
    QWidget pane;
    pane.installEventFilter(&keyFilter);
    LomDelegate delegate;
    QLineEdit editor;
    editor.installEventFilter(&delegate);
    int pasted = 0;
    QList<int> delegateKeys;
    const auto c1 = QObject::connect(&keyFilter, &LomFilter::sigHandlePaste, [&pasted] { ++pasted; });
    const auto c2 = QObject::connect(&delegate, &LomDelegate::sigHandleDelegatePaste, [&pasted] { ++pasted; });
    const auto c3 = QObject::connect(&delegate, &LomDelegate::sigHandleDelegateKey,
                                     [&delegateKeys](int key) { delegateKeys.append(key); });
    auto send = [](QObject *to, int key, Qt::KeyboardModifiers modifiers, bool repeat = false) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, QString(), repeat);
        event.setAccepted(false);
        return QApplication::sendEvent(to, &event);
    };
    seam.modifiers = Qt::ControlModifier | Qt::ShiftModifier;
    send(&pane, Qt::Key_V, seam.modifiers);
    EXPECT_EQ(pasted, 0);
    seam.modifiers = Qt::ControlModifier;
    send(&pane, Qt::Key_V, seam.modifiers);
    send(&editor, Qt::Key_V, seam.modifiers);
    EXPECT_EQ(pasted, 2);
    seam.modifiers = Qt::NoModifier;

    editorTyped = false;
    editor.setText(QStringLiteral("ab"));
    editor.setCursorPosition(0);
    send(&editor, Qt::Key_Right, Qt::NoModifier);
    send(&editor, Qt::Key_Right, Qt::NoModifier, true);
    EXPECT_EQ(delegateKeys, QList<int>{Qt::Key_Right});
    EXPECT_EQ(editor.cursorPosition(), 2);   // the editor moved its cursor both times
    EXPECT_FALSE(editorTyped);
    send(&editor, Qt::Key_X, Qt::NoModifier);
    EXPECT_TRUE(editorTyped);
    send(&editor, Qt::Key_Tab, Qt::NoModifier);
    EXPECT_EQ(delegateKeys, (QList<int>{Qt::Key_Right, Qt::Key_Tab}));
    editorTyped = false;

    QObject::disconnect(c1);
    QObject::disconnect(c2);
    QObject::disconnect(c3);
    pane.removeEventFilter(&keyFilter);
}

TEST(LomedInput, CellPressAndDragMarkABlock)
{
    ScriptedSeam seam;
    GridFixture grid;
    QTableWidget *data = grid.pane(4);
    emit data->cellPressed(0, 0);
    // The view reports a cell entered also when the wheel scrolls the pane under a resting
    // mouse: with no button held neither the cursor nor the marks follow it.
    emit data->cellEntered(1, 1);
    EXPECT_TRUE(sameCell(grid.cursor(), RlomCell{4, 0, 0})) << cellText(grid.cursor());
    EXPECT_FALSE(grid.buf().isCellMarked(RlomCell{4, 1, 1}));
    seam.buttons = Qt::LeftButton;
    emit data->cellEntered(1, 1);
    seam.buttons = Qt::NoButton;
    EXPECT_TRUE(sameCell(grid.cursor(), RlomCell{4, 1, 1})) << cellText(grid.cursor());
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col)
            EXPECT_TRUE(grid.buf().isCellMarked(RlomCell{4, row, col})) << row << "," << col;
    EXPECT_FALSE(grid.buf().isCellMarked(RlomCell{4, 2, 2}));
    // A plain press clears the block; with Alt the whole pane is marked.
    emit data->cellPressed(2, 2);
    EXPECT_FALSE(grid.buf().isCellMarked(RlomCell{4, 0, 0}));
    seam.modifiers = Qt::AltModifier;
    emit data->cellPressed(0, 1);
    seam.modifiers = Qt::NoModifier;
    EXPECT_TRUE(grid.buf().isCellMarked(RlomCell{4, 2, 0}));
    EXPECT_TRUE(grid.buf().isCellMarked(RlomCell{4, 0, 2}));
    EXPECT_FALSE(grid.buf().isCellMarked(RlomCell{2, 0, 0}));
}

namespace {

// A table of `columns` relevés and `species` species rows, every cover cell filled.
QString wideTable(int columns, int species)
{
    QStringList lines;
    QStringList head{QStringLiteral("T"), QStringLiteral("Aufnahme"), QString()};
    for (int c = 0; c < columns; ++c)
        head << QStringLiteral("R%1").arg(c + 1);
    lines << head.join(QLatin1Char('\t'));
    for (int r = 0; r < species; ++r) {
        QStringList row{QStringLiteral("A"), QStringLiteral("Art %1").arg(r + 1), QString()};
        for (int c = 0; c < columns; ++c)
            row << QString::number((r + c) % 5 + 1);
        lines << row.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Holds the left button at `at` in the viewport for a while, as a drag that rests at an edge
// of the pane, and lets go.
void restDragAt(QTableWidget *pane, const QPoint &at)
{
    QWidget *viewport = pane->viewport();
    QCursor::setPos(viewport->mapToGlobal(at));
    sendMouse(viewport, QEvent::MouseMove, at, Qt::NoModifier);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 400)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    sendMouse(viewport, QEvent::MouseButtonRelease, at, Qt::NoModifier);
}

}   // namespace

// A drag over the cover values that rests at the pane's right or lower edge: the pane does not
// scroll on by itself, away from the cursor and from the header data above it and the names
// beside it; the cursor and the marked block stop at the last whole cell. However a pane is
// scrolled, its neighbours follow, so that every column stays under its header data and every
// row beside its name.
TEST(LomedInput, ADragRestingAtAnEdgeKeepsThePanesInLine)
{
    ScriptedSeam seam;
    GridFixture grid(QString(), wideTable(60, 60));
    QTableWidget *kopfdaten = grid.pane(2);
    QTableWidget *names = grid.pane(3);
    QTableWidget *data = grid.pane(4);
    const auto inLine = [&] {
        EXPECT_EQ(kopfdaten->horizontalScrollBar()->value(), data->horizontalScrollBar()->value());
        EXPECT_EQ(kopfdaten->columnAt(0), data->columnAt(0));
        EXPECT_EQ(names->verticalScrollBar()->value(), data->verticalScrollBar()->value());
        EXPECT_EQ(names->rowAt(0), data->rowAt(0));
    };

    const QPoint start = data->visualItemRect(data->item(1, 1)).center();
    int lastWholeColumn = 0;
    while (data->columnViewportPosition(lastWholeColumn + 1) + data->columnWidth(0) <= data->viewport()->width())
        ++lastWholeColumn;
    seam.buttons = Qt::LeftButton;   // held through both drags
    sendMouse(data->viewport(), QEvent::MouseButtonPress, start, Qt::NoModifier);
    const QPoint rightEdge(data->viewport()->width() - 3, start.y());
    for (int x = start.x(); x < rightEdge.x(); x += data->columnWidth(0) / 2)
        sendMouse(data->viewport(), QEvent::MouseMove, QPoint(x, start.y()), Qt::NoModifier);
    restDragAt(data, rightEdge);
    EXPECT_EQ(data->horizontalScrollBar()->value(), 0);
    inLine();
    EXPECT_EQ(grid.cursor().col, lastWholeColumn);
    EXPECT_EQ(data->currentColumn(), lastWholeColumn);   // the frame stands where the cursor is
    EXPECT_TRUE(grid.buf().isCellMarked(RlomCell{4, 1, lastWholeColumn}));
    EXPECT_FALSE(grid.buf().isCellMarked(RlomCell{4, 1, lastWholeColumn + 1}));

    sendMouse(data->viewport(), QEvent::MouseButtonPress, start, Qt::NoModifier);
    restDragAt(data, QPoint(start.x(), data->viewport()->height() - 3));
    EXPECT_EQ(data->verticalScrollBar()->value(), 0);
    inLine();
    seam.buttons = Qt::NoButton;

    // Moved on by the keys, past the last whole column and row: the window scrolls the
    // panes together.
    for (int i = 0; i < 20; ++i) {
        grid.key(Qt::Key_Right);
        grid.key(Qt::Key_Down);
    }
    EXPECT_GT(data->horizontalScrollBar()->value(), 0);
    EXPECT_GT(data->verticalScrollBar()->value(), 0);
    inLine();
}


// Transformed covers of many decimals in narrow columns: the cell shows the number rounded to
// what fits, and keeps its whole text for the editor and the table.
TEST(LomedInput, ANumberWiderThanItsCellShowsRoundedToWhatFits)
{
    ScriptedSeam seam;
    GridFixture grid(QStringLiteral("tbCellDim               48,28\n"),
                     QStringLiteral("T\tAufnahme\t\tR1\tR2\n"
                                    "A\tFagus sylvatica\t\t1.4142135624\t3\n"
                                    "A\tOxalis acetosella\t\t0.0316227766\tr\n"));
    QTableWidget *data = grid.pane(4);
    ASSERT_EQ(data->columnWidth(0), 48);
    auto *delegate = static_cast<LomDelegate *>(data->itemDelegate());
    const auto shown = [&](int row, int col) {
        QStyleOptionViewItem option;
        option.initFrom(data->viewport());
        option.rect = data->visualRect(data->model()->index(row, col));
        option.widget = data;
        delegate->initStyleOption(&option, data->model()->index(row, col));
        return option.text;
    };
    const QString fagus = shown(0, 0);
    const QString oxalis = shown(1, 0);
    EXPECT_TRUE(fagus.startsWith(QStringLiteral("1.4"))) << fagus.toStdString();
    EXPECT_LT(fagus.size(), 12);
    EXPECT_TRUE(QStringLiteral("1.4142135624").startsWith(fagus.left(fagus.size() - 1)));
    EXPECT_TRUE(oxalis.startsWith(QStringLiteral("0.0"))) << oxalis.toStdString();
    EXPECT_NE(oxalis.toDouble(), 0.0);
    EXPECT_EQ(shown(0, 1), QStringLiteral("3"));
    EXPECT_EQ(data->item(0, 0)->text(), QStringLiteral("1.4142135624"));
    EXPECT_EQ(grid.text(4, 0, 0), QStringLiteral("1.4142135624"));
}
