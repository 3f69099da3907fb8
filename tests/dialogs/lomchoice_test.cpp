// The choice dialog built from descriptors: widgets, grid cells, radios, enable rules, lists,
// line editing and the answers after OK, Cancel and Escape.
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QVBoxLayout>

#include "choiceanswer.h"
#include "lomchoice.h"
#include "lomsettings.h"
#include "messages.h"
#include "lomsel.h"
#include "scriptedseam.h"
#include "textcatalogue.h"
#include "textfiles.h"

namespace {

// Opens the dialog without running it (the final false) and hands ownership to the caller. The
// tests then click its widgets and call its handlers directly.
std::unique_ptr<lomChoice> build(const ChoiceRequest &request)
{
    return std::unique_ptr<lomChoice>(openChoice(request, nullptr, nullptr, nullptr, nullptr,
                                                 nullptr, false));
}

// For descriptors that need no lists or preselections: the request is local and gone by the time
// the dialog is used.
std::unique_ptr<lomChoice> build(const QString &descriptor)
{
    ChoiceRequest request;
    request.descriptor = descriptor;
    return build(request);
}

// Grid cell (row, column, column span) of the grid item that holds the widget.
std::tuple<int, int, int> cellOf(const lomChoice &dialog, QWidget *w)
{
    // The grid knows the boxes placed in it, not the buttons inside them, so the search climbs
    // from the widget to the direct child of the dialog.
    while (w && w->parentWidget() != &dialog)
        w = w->parentWidget();
    const int index = dialog.grid()->indexOf(w);
    if (index < 0)
        return {-1, -1, -1};
    int row, column, rowSpan, columnSpan;
    dialog.grid()->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    return {row, column, columnSpan};
}

// A left click as the user makes it: press and release over the radio's indicator.
void clickWithMouse(QWidget *w)
{
    // Shown first so that the layout has given the radio its size, from which the click height is
    // taken.
    w->window()->show();
    // Four pixels from the left edge is where the indicator sits; the middle of a wide radio could
    // lie beyond its text, where a click does not count.
    const QPointF centre(4, w->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, centre, w->mapToGlobal(centre), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, w->mapToGlobal(centre),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

void pressKey(QWidget *w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

QList<bool> radioStates(const lomChoice &dialog)
{
    QList<bool> states;
    for (const QRadioButton *radio : entryWidgets<QRadioButton>(dialog, RadioKind))
        states << radio->isChecked();
    return states;
}

}   // namespace

TEST(ChoiceDialog, EmptyDescriptorOpensNothing)
{
    ScriptedSeam seam;
    // An empty descriptor is not treated as an error: no message comes, unlike the missing
    // catalogue key tested further down.
    EXPECT_EQ(openChoice(ChoiceRequest()), nullptr);
    EXPECT_TRUE(seam.shown.isEmpty());
}

TEST(ChoiceDialog, RunsThroughTheSeamWithTheDescriptorRecorded)
{
    ScriptedSeam seam;
    // Runs inside openChoice() in place of the user; its return value is taken as the result of
    // the dialog.
    seam.answerDialog([](QDialog &d) {
        auto &choice = static_cast<lomChoice &>(d);
        choice.okButton()->click();
        return choice.result();
    });
    ChoiceRequest request;
    // The tag in the title is cut off for the window title, while the seam records the descriptor
    // whole.
    request.descriptor = QStringLiteral("Titel<OKpos 0>;$---Radio;;a;b");
    std::unique_ptr<lomChoice> dialog(openChoice(request));
    ASSERT_TRUE(dialog);
    ASSERT_EQ(seam.shown.size(), 1);
    EXPECT_EQ(seam.shown[0].title, QStringLiteral("Titel"));
    EXPECT_EQ(seam.shown[0].text, request.descriptor);
    // 0 stands for OK; a dialog that was not confirmed keeps 1.
    EXPECT_EQ(dialog->resultFlag, 0);
    EXPECT_EQ(dialog->radioIndex, 0);
}

TEST(ChoiceDialog, TitleAloneGivesOnlyOkAndCancel)
{
    const auto dialog = build(QStringLiteral("Nur Titel"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Nur Titel"));
    // The one grid item is the box with OK and Cancel, which takes row 0 because there are no
    // groups above it.
    EXPECT_EQ(dialog->grid()->count(), 1);
    EXPECT_EQ(cellOf(*dialog, dialog->okButton()), std::make_tuple(0, 0, 1));
    EXPECT_EQ(dialog->okButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog->cancelButton()->text(), QStringLiteral("Cancel"));
    EXPECT_GE(dialog->minimumWidth(), 400);
}

TEST(ChoiceDialog, GroupsStandInTheirGridCells)
{
    // A header with three minus signs starts a new row, one with three plus signs a new column in
    // the same row. OK goes below the last row, in the last column: (1, 0) for one group, (1, 2)
    // for three side by side.
    const auto radios = build(QStringLiteral("T;$---Radio;;a;b;c"));
    ASSERT_EQ(radios->entries(RadioKind).size(), 3);
    EXPECT_EQ(cellOf(*radios, entryWidget<QWidget>(*radios, RadioKind, 0)), std::make_tuple(0, 0, 1));
    EXPECT_EQ(cellOf(*radios, radios->okButton()), std::make_tuple(1, 0, 1));

    const auto columns = build(QStringLiteral("T;$---Check;;a;$+++Check;;b;$+++Check;;c"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(cellOf(*columns, entryWidget<QWidget>(*columns, CheckKind, i)), std::make_tuple(0, i, 1));
    EXPECT_EQ(cellOf(*columns, columns->okButton()), std::make_tuple(1, 2, 1));

    // The tool bar takes the first cell; its group box is never shown.
    const auto tool = build(QStringLiteral("T;$---Tool;;<copy Liste kopieren><save Liste speichern>;"
                                           "$---List;;<single>"));
    auto *bar = entryWidget<QToolBar>(*tool, ToolKind, 0);
    EXPECT_EQ(cellOf(*tool, bar), std::make_tuple(0, 0, 1));
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions()[1]->text(), QStringLiteral("Liste speichern"));
    EXPECT_EQ(cellOf(*tool, entryWidget<QWidget>(*tool, ListKind, 0)), std::make_tuple(1, 0, 1));
}

TEST(ChoiceDialog, FaultyHeadersAndPresetsAreIgnored)
{
    // A "$///" header without column and span, a radio preset past the radios, combo
    // presets past the items, negative or not numbers, item lists for lists the dialog lacks.
    const QStringList items{"x", "y"};
    ChoiceRequest request;
    // The combo presets go to the combos in order: 1 is taken, 9 lies past the two items and
    // leaves 0, x reads as 0 and so replaces the default c, -1 leaves the default b at index 1.
    // The fifth value has no combo. Radio 7 does not exist, so the first radio stays checked.
    request.descriptor = QStringLiteral("T<setRadio 7><setCombo 1,9,x,-1,3>;$---Radio;;a;b;"
                                        "$///Combo;;a,b,c;a,b;<default c>a,b,c;<default b>a,b,c;"
                                        "$///List/1;;<multi>");
    for (auto &slot : request.itemLists)
        slot = &items;
    const auto dialog = build(request);
    EXPECT_EQ(radioStates(*dialog), (QList<bool>{true, false}));
    EXPECT_EQ(comboIndexes(*dialog), (QList<int>{1, 0, 0, 1}));
    ASSERT_EQ(dialog->entries(ListKind).size(), 1);
    EXPECT_EQ(entryWidget<QListWidget>(*dialog, ListKind, 0)->count(), 2);
    // The header without numbers is placed like one that starts a new row.
    EXPECT_EQ(cellOf(*dialog, entryWidget<QWidget>(*dialog, ComboKind, 0)), std::make_tuple(1, 0, 1));

    // The same preset with a number in range: it counts from 0, so 2 is the third radio.
    const auto preset = build(QStringLiteral("T<setRadio 2>;$---Radio;;a;b;c"));
    EXPECT_EQ(radioStates(*preset), (QList<bool>{false, false, true}));
}

TEST(ChoiceDialog, EntryWidgetsFollowTheirTags)
{
    const auto dialog = build(QString::fromUtf8(
        "T;$---Radio;;<disable>a;<tip Hilfe><bold>b;"
        "$---Combo;Position;<repeat 3>;<caption Erste><caption Zweite>Links,Rechts,Oben,Unten;"
        "$---Label;;<icon X>Hallo;<count>;"
        "$---ButLab;;eins;zwei<vertical><small>;"
        "$---ButArray;;1,2,3,4,5,6,7,8;1,2,3,4,5,6,7,8,9"));
    auto *first = entryWidget<QRadioButton>(*dialog, RadioKind, 0);
    auto *second = entryWidget<QRadioButton>(*dialog, RadioKind, 1);
    EXPECT_FALSE(first->isEnabled());
    EXPECT_TRUE(second->isChecked());   // the first enabled radio starts checked
    EXPECT_EQ(second->toolTip(), QStringLiteral("Hilfe"));
    EXPECT_EQ(second->font().weight(), QFont::Bold);

    // repeat 3 makes three combos out of one entry, but there are two captions, so the third combo
    // has no label beside it.
    ASSERT_EQ(dialog->entries(ComboKind).size(), 3);
    EXPECT_EQ(entryCompanion<QLabel>(*dialog, ComboKind, 1)->text(), QStringLiteral("Zweite"));
    EXPECT_EQ(dialog->entries(ComboKind)[2].companion, nullptr);
    EXPECT_EQ(entryWidget<QComboBox>(*dialog, ComboKind, 2)->count(), 4);

    EXPECT_EQ(entryWidget<QLabel>(*dialog, LabelKind, 0)->text(), QStringLiteral("<img src=:/icons/X>   Hallo"));

    // One `vertical` turns every ButLab of the group; `small` fixes both widths.
    for (const ChoiceEntry &e : dialog->entries(ButLabKind))
        EXPECT_TRUE(qobject_cast<QVBoxLayout *>(e.widget->parentWidget()->layout()));
    const ChoiceEntry &small = dialog->entries(ButLabKind)[1];
    EXPECT_EQ(small.widget->maximumWidth(), 100);
    // small also selects the shorter placeholder text; the normal one stands in the first label.
    EXPECT_EQ(entryCompanion<QLabel>(*dialog, ButLabKind, 1)->text(), QStringLiteral("nicht impl."));
    EXPECT_EQ(entryCompanion<QLabel>(*dialog, ButLabKind)->text(),
              QStringLiteral("(noch nicht implementiert)"));

    // Rows of up to eight buttons get a fixed width of 60, longer rows keep their own.
    EXPECT_EQ(dialog->butArrays()[0].buttons[0]->maximumWidth(), 60);
    EXPECT_NE(dialog->butArrays()[1].buttons[0]->maximumWidth(), 60);
}

TEST(ChoiceDialog, OkBoxTextsAndChecksFromTheTitle)
{
    // The presets 01 in the title cover a and b, yet c ends unchecked in spite of its own tag: a
    // title preset decides for the checks as a whole.
    const auto dialog = build(QString::fromUtf8(
        "T<OKtext OK (übernehmen)$bold$><CANCELtext $HIDE$><setChecks 01>;"
        "$---Check;;a;b;c<setChecked>;d"));
    EXPECT_EQ(dialog->okButton()->text(), QString::fromUtf8("OK (übernehmen)"));
    EXPECT_EQ(dialog->okButton()->font().weight(), QFont::Bold);
    EXPECT_TRUE(dialog->cancelButton()->isHidden());
    // checkStates() writes a checked box as 1, whereas checkString uses 2.
    EXPECT_EQ(checkStates(*dialog), QStringLiteral("0100"));
}

TEST(ChoiceDialog, ModifierChecksNeedExactlyThatModifier)
{
    struct Case {
        Qt::KeyboardModifiers held;
        const char *expected;
    };
    // Each check is set by its own key alone; Shift with Ctrl matches neither the first nor the
    // second. The digit 2 is a checked box.
    const Case cases[] = {
        {Qt::NoModifier, "000"},
        {Qt::ShiftModifier, "200"},
        {Qt::ControlModifier, "020"},
        {Qt::AltModifier, "002"},
        {Qt::ShiftModifier | Qt::ControlModifier, "000"},
    };
    for (const Case &c : cases) {
        ScriptedSeam seam;
        seam.modifiers = c.held;
        const auto dialog = build(QStringLiteral("T;$---Check;;<onShift>a;<onCtrl>b;<onAlt>c"));
        dialog->collectResults();
        EXPECT_EQ(dialog->checkString, QLatin1String(c.expected)) << c.expected;
    }
}

// Qt keeps radios exclusive among the children of one parent, which does not reach into a second
// box. The clicks cross the border both ways: d unchecks a, then b unchecks d. The answer index
// counts through the boxes, so b is 1 and c would be 2.
TEST(ChoiceDialog, RadiosInSeveralBoxesAreOneChoice)
{
    const auto dialog = build(QStringLiteral("T;$---Radio;A;a;b;$---Radio;B;c;d"));
    EXPECT_EQ(radioStates(*dialog), (QList<bool>{true, false, false, false}));
    clickWithMouse(entryWidget<QWidget>(*dialog, RadioKind, 3));
    EXPECT_EQ(radioStates(*dialog), (QList<bool>{false, false, false, true}));
    clickWithMouse(entryWidget<QWidget>(*dialog, RadioKind, 1));
    EXPECT_EQ(radioStates(*dialog), (QList<bool>{false, true, false, false}));
    dialog->onOkButtonClicked();
    EXPECT_EQ(dialog->radioIndex, 1);
    EXPECT_EQ(dialog->result(), int(QDialog::Accepted));
}

TEST(ChoiceDialog, TabbingOntoARadioChecksIt)
{
    const auto dialog = build(QStringLiteral("T;$---Radio;A;a;$---Radio;B;b"));
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    auto *target = entryWidget<QRadioButton>(*dialog, RadioKind, 1);
    target->setFocus(Qt::TabFocusReason);
    if (!target->hasFocus())
        GTEST_SKIP() << "the platform gives no keyboard focus";
    // With a real Tab key the press moves the focus and the release arrives at the radio that has
    // just received it, so the test sends the release there.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    EXPECT_EQ(radioStates(*dialog), (QList<bool>{false, true}));
}

TEST(ChoiceDialog, RadioInOneDialogLeavesOtherDialogsAlone)
{
    // A sub-dialog opened from a parent dialog: using its radios must not uncheck the parent's.
    const auto parent = build(QStringLiteral("Eltern;$---Radio;;a;b"));
    // Radio 1 rather than the preselected 0, since a parent reset by the child would otherwise go
    // unnoticed.
    clickWithMouse(entryWidget<QWidget>(*parent, RadioKind, 1));
    const auto child = build(QStringLiteral("Kind;$---Radio;;x;y"));
    clickWithMouse(entryWidget<QWidget>(*child, RadioKind, 1));
    EXPECT_EQ(radioStates(*child), (QList<bool>{false, true}));
    EXPECT_EQ(radioStates(*parent), (QList<bool>{false, true}));
    parent->onOkButtonClicked();
    EXPECT_EQ(parent->radioIndex, 1);
}

TEST(ChoiceDialog, RightClickOnARadioKeepsTheChoice)
{
    const auto dialog = build(QStringLiteral("T;$---Radio;;a;b"));
    QWidget *radio = entryWidget<QWidget>(*dialog, RadioKind, 1);
    const QPointF centre = QRectF(radio->rect()).center();
    // A release alone, to catch a handler that takes one for a choice without looking at the
    // button.
    QMouseEvent release(QEvent::MouseButtonRelease, centre, radio->mapToGlobal(centre),
                        Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(radio, &release);
    EXPECT_EQ(radioStates(*dialog), (QList<bool>{true, false}));
}

// A target is enabled while at least one checked source shares a word with it. The first line
// answers to x and y: a switches it on, b keeps it on when a goes off, and with both off it is
// disabled again.
TEST(ChoiceDialog, EnableRulesFollowCheckedSources)
{
    const auto dialog = build(QStringLiteral(
        "T;$---Check;;a<doEnableLine x>;b<doEnableLine y>;$---Line;;<doRespond x y>;<doRespond z>"));
    auto *a = entryWidget<QCheckBox>(*dialog, CheckKind, 0);
    auto *b = entryWidget<QCheckBox>(*dialog, CheckKind, 1);
    auto *line = entryWidget<QLineEdit>(*dialog, LineKind, 0);
    auto *other = entryWidget<QLineEdit>(*dialog, LineKind, 1);
    EXPECT_FALSE(line->isEnabled());
    a->click();
    EXPECT_TRUE(line->isEnabled());
    b->click();
    a->click();
    EXPECT_TRUE(line->isEnabled());   // b still names it
    b->click();
    EXPECT_FALSE(line->isEnabled());
    EXPECT_TRUE(other->isEnabled());   // no shared word: never touched
}

TEST(ChoiceDialog, EnableRulesReachOnlySixteenEntries)
{
    QString descriptor = QStringLiteral("T;$---Radio;;an<doEnableLine x>;aus;$---Line;");
    // The 17 lines get the indexes 0 to 16, so index 15 is the last one the rules reach, and 16
    // stays enabled as it was built.
    for (int i = 0; i < 17; ++i)
        descriptor += QStringLiteral(";<doRespond x>");
    const auto dialog = build(descriptor);
    clickWithMouse(entryWidget<QWidget>(*dialog, RadioKind, 1));
    EXPECT_FALSE(entryWidget<QWidget>(*dialog, LineKind, 15)->isEnabled());
    EXPECT_TRUE(entryWidget<QWidget>(*dialog, LineKind, 16)->isEnabled());
    clickWithMouse(entryWidget<QWidget>(*dialog, RadioKind, 0));
    EXPECT_TRUE(entryWidget<QWidget>(*dialog, LineKind, 15)->isEnabled());
}

TEST(ChoiceDialog, AnswersAfterOk)
{
    ScriptedSeam seam;
    const QStringList three{"a", "b", "c"}, two{"x", "y"}, empty;
    const QList<int> ids{2, 0};
    ChoiceRequest request;
    request.descriptor = QStringLiteral(
        "T;$---Tristate;;a;b;c;$---List;;<single>;$---List;;<multi>;$---List;;;"
        "$---Combo;;rot,grün;$---Line;;Text;$---ButLab;;k<setLabel 12>;l<setLabel x y>");
    request.itemLists = {&three, &two, &empty};
    request.firstListIds = &ids;
    seam.answerDialog([](QDialog &d) {
        auto &c = static_cast<lomChoice &>(d);
        entryWidget<QCheckBox>(c, TristateKind, 0)->setCheckState(Qt::Checked);
        entryWidget<QCheckBox>(c, TristateKind, 1)->setCheckState(Qt::PartiallyChecked);
        // In a single-selection list the current row is selected too, which gives 010 and row 1.
        // selectAll() in the next list selects both rows without making one current, hence 11 and
        // -1.
        entryWidget<QListWidget>(c, ListKind, 0)->setCurrentRow(1);
        entryWidget<QListWidget>(c, ListKind, 1)->selectAll();
        entryWidget<QComboBox>(c, ComboKind, 0)->setCurrentIndex(1);
        entryWidget<QLineEdit>(c, LineKind, 0)->setText(QStringLiteral("neu"));
        pressKey(&c, Qt::Key_Return);
        return c.result();
    });
    std::unique_ptr<lomChoice> dialog(openChoice(request));
    EXPECT_EQ(dialog->result(), int(QDialog::Accepted));
    EXPECT_EQ(dialog->resultFlag, 0);
    // One digit per box with the values of Qt::CheckState: 2 checked, 1 partly, 0 unchecked.
    EXPECT_EQ(dialog->checkString, QStringLiteral("210"));
    // Commas part the lists, so three lists give two commas; the empty third list leaves nothing
    // behind the second.
    EXPECT_EQ(dialog->listSelection, QStringLiteral("010,11,"));
    EXPECT_EQ(dialog->listRows, QStringLiteral("1,-1,-1"));
    // Blanks part the ids within a list, in the order given and not sorted; the request brings ids
    // for the first list.
    EXPECT_EQ(dialog->listIds, QStringLiteral("2 0,,"));
    EXPECT_EQ(dialog->comboTexts, QStringList{QString::fromUtf8("grün")});
    EXPECT_EQ(dialog->comboIndexes, QList<int>{1});
    EXPECT_EQ(dialog->lineTexts, QStringList{"neu"});
    EXPECT_EQ(dialog->butLabTexts, QStringLiteral("12;x y"));
    EXPECT_TRUE(dialog->listItems.isEmpty());
}

TEST(ChoiceDialog, CancelClearsAndEscapeKeepsTheAnswers)
{
    const QString descriptor = QStringLiteral("T;$---Radio;;a;b;$---Check;;c<setChecked>;$---Line;;Text");
    const auto cancelled = build(descriptor);
    // Fills the answers first, so that the check for cleared ones means something.
    cancelled->collectResults();
    cancelled->onCancelButtonClicked();
    EXPECT_EQ(cancelled->result(), int(QDialog::Rejected));
    EXPECT_EQ(cancelled->resultFlag, 1);
    EXPECT_EQ(cancelled->radioIndex, -1);
    EXPECT_TRUE(cancelled->checkString.isEmpty());
    EXPECT_TRUE(cancelled->lineTexts.isEmpty());

    // Escape rejects without touching the answers; the toolkit's Cancel key cancels.
    const auto escaped = build(descriptor);
    escaped->collectResults();
    pressKey(escaped.get(), Qt::Key_Escape);
    EXPECT_EQ(escaped->result(), int(QDialog::Rejected));
    EXPECT_EQ(escaped->resultFlag, 1);
    EXPECT_EQ(escaped->checkString, QStringLiteral("2"));
    // Sent to the dialog already rejected by Escape; the answers that Escape kept are cleared even
    // then.
    pressKey(escaped.get(), Qt::Key_Cancel);
    EXPECT_TRUE(escaped->checkString.isEmpty());
}

TEST(ChoiceDialog, ListsTakeItemsPreselectionsAndCount)
{
    const QStringList names{"a", "b", "c", "d"};
    LomSel marks;
    marks.setMark(1);
    marks.setMark(3);
    const LomSel nothing;
    ChoiceRequest request;
    request.descriptor = QStringLiteral(
        "T;$---List;;<multi>;$---List;;<multi>;$---List;;<multi>;$---Label;;<count><alignLeft>");
    request.itemLists = {&names, &names, &names};
    request.preselections = {&marks, &nothing, &nothing};
    // One digit per list, 1 asking for all rows where the preselection is empty. List 1 has the
    // digit 1 and an empty selection, so 1111; list 2 is empty too but has no digit left, so 0000.
    // List 0 keeps its marks 1 and 3 as 0101.
    request.selectAllIfEmpty = QStringLiteral("01");
    request.returnAllItems = true;
    const auto dialog = build(request);
    dialog->collectResults();
    EXPECT_EQ(dialog->listSelection, QStringLiteral("0101,1111,0000"));
    // The last marked row becomes the current one.
    EXPECT_EQ(dialog->listRows.section(',', 0, 0), QStringLiteral("3"));
    EXPECT_EQ(entryWidget<QLabel>(*dialog, LabelKind, 0)->text(), QStringLiteral("4 Zeilen"));
    EXPECT_EQ(dialog->listItems, names);
    const QListWidgetItem *selected = entryWidget<QListWidget>(*dialog, ListKind, 0)->item(1);
    EXPECT_EQ(selected->background().color(), QColor(255, 255, 150));
}

TEST(ChoiceDialog, DoubleClickConfirmsOnlyASingleSelectionList)
{
    const QStringList names{"a", "b"};
    for (const char *mode : {"<single>", "<multi>"}) {
        ChoiceRequest request;
        request.descriptor = QStringLiteral("T;$---List;;") + QLatin1String(mode);
        request.itemLists[0] = &names;
        const auto dialog = build(request);
        auto *list = entryWidget<QListWidget>(*dialog, ListKind, 0);
        // Emits the signal itself, which spares the test a shown window and two exact clicks.
        emit list->itemDoubleClicked(list->item(0));
        // resultFlag is 1 until the dialog is confirmed, so the multi-selection list passes by
        // leaving it alone.
        EXPECT_EQ(dialog->resultFlag, QLatin1String(mode) == QLatin1String("<single>") ? 0 : 1) << mode;
    }
}

TEST(ChoiceDialog, ButArrayEditsTheFirstLine)
{
    struct Case {
        const char *name;
        const char *function;
        int selectionStart;   // -2: leave the initial selection; -1: only a cursor
        int selectionLength;
        int cursor;
        Qt::KeyboardModifiers held;
        const char *text;
        int cursorAfter;
    };
    // In the line abc, sqrt() wraps the selected b into asqrt(b)c and leaves the cursor at 7,
    // before the closing parenthesis. When it replaces or inserts instead, 7 is the place behind
    // the parenthesis. BACK and DEL take the character before or after the cursor, BACK at 0 takes
    // none, and DEL with a selection removes the whole selection. UNDO on a line not yet edited
    // changes nothing.
    const Case cases[] = {
        {"wrap selection", "sqrt()", 1, 1, 0, Qt::NoModifier, "asqrt(b)c", 7},
        {"replace selection with Shift", "sqrt()", 1, 1, 0, Qt::ShiftModifier, "asqrt()c", 7},
        {"insert at cursor", "sqrt()", -1, 0, 1, Qt::NoModifier, "asqrt()bc", 7},
        {"initial text counts as selected", "inv()", -2, 0, 0, Qt::NoModifier, "inv(abc)", 7},
        {"back at start", "BACK", -1, 0, 0, Qt::NoModifier, "abc", 0},
        {"back", "BACK", -1, 0, 2, Qt::NoModifier, "ac", 1},
        {"del", "DEL", -1, 0, 1, Qt::NoModifier, "ac", 1},
        {"del selection", "DEL", 0, 2, 0, Qt::NoModifier, "c", 0},
        {"undo", "UNDO", -1, 0, 1, Qt::NoModifier, "abc", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSeam seam;
        seam.modifiers = c.held;
        const auto dialog = build(QStringLiteral("T;$---Line;;abc;$---ButArray;;") + QLatin1String(c.function));
        auto *line = entryWidget<QLineEdit>(*dialog, LineKind, 0);
        // The value -2 meets neither branch and keeps the text selected as the dialog set it up;
        // setCursorPosition() drops that selection.
        if (c.selectionStart >= 0)
            line->setSelection(c.selectionStart, c.selectionLength);
        else if (c.selectionStart == -1)
            line->setCursorPosition(c.cursor);
        dialog->butArrays()[0].buttons[0]->click();
        EXPECT_EQ(line->text(), QLatin1String(c.text));
        EXPECT_EQ(line->cursorPosition(), c.cursorAfter);
    }
}

TEST(ChoiceDialog, ImportChoiceComboMarksTheCurrentRow)
{
    const QStringList rows{"a", "b", "c"};
    ChoiceRequest request;
    request.descriptor = QStringLiteral("T;$---List;;<single>;$---Combo;;<doUpdate importWahl>aus,an");
    request.itemLists[0] = &rows;
    const auto dialog = build(request);
    auto *combo = entryWidget<QComboBox>(*dialog, ComboKind, 0);
    // No current row: nothing is marked (not the last row).
    combo->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated(), which Qt keeps for choices made by the user, so
    // the test emits it.
    emit combo->activated(1);
    EXPECT_TRUE(dialog->entries(ListKind)[0].idRows.isEmpty());
    entryWidget<QListWidget>(*dialog, ListKind, 0)->setCurrentRow(1);
    emit combo->activated(1);
    EXPECT_EQ(dialog->entries(ListKind)[0].idRows, QList<int>{1});
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    EXPECT_TRUE(dialog->entries(ListKind)[0].idRows.isEmpty());
}

TEST(ChoiceDialog, ButLabLabelsShowTheChosenNames)
{
    QStringList names{"Abies", "Acer", "Alnus"};
    // One text per button, one digit per name: 101 picks Abies and Alnus, 01 is shorter than the
    // names and picks Acer. Button C has no text and gives an empty label, which leaves the
    // semicolon at the end. Names within a label are parted by line breaks.
    QStringList chosen{"101", "01"};
    ChoiceRequest request;
    request.descriptor = QStringLiteral("T;$---ButLab;;<doDbListDlg a>A;<doDbListDlg b>B;<doDbListDlg c>C");
    request.names = &names;
    request.nameSelections = &chosen;
    const auto dialog = build(request);
    dialog->collectResults();
    EXPECT_EQ(dialog->butLabTexts, QStringLiteral("Abies\nAlnus;Acer;"));
}

TEST(ChoiceDialog, CatalogueDescriptorsOpenAndMissingKeysOpenNothing)
{
    QTemporaryDir dir;
    // The catalogue has to be on disk and appDir set before loadTexts() reads it.
    ASSERT_TRUE(writeTextFile(dir.filePath(QStringLiteral("lomarixDlg.$ms")),
                              QStringLiteral("D;dialog;Titel;Wahl\n"
                                             "D;dialog;Teil;;$---Radio;;a;b\n"),
                              false)
                == AnswerYes);
    lomSettings settings;
    settings.appDir = dir.path();
    settings.loadTexts();
    ScriptedSeam seam;

    ChoiceRequest found;
    // The two pieces are joined into one descriptor: the first brings the title, the second the
    // radio group.
    found.descriptor = settings.lookupText(TextDialog, QStringLiteral("Titel,<setPlus>Teil"));
    const auto dialog = build(found);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Wahl"));
    EXPECT_EQ(dialog->entries(RadioKind).size(), 2);

    ChoiceRequest missing;
    // One unknown key spoils the whole descriptor, although Titel exists. openChoice() then
    // returns null, and the message names just the unknown key.
    missing.descriptor = settings.lookupText(TextDialog, QStringLiteral("Titel,Fehlt"));
    EXPECT_EQ(openChoice(missing), nullptr);
    EXPECT_EQ(seam.shownTexts(), QStringList{"Unbekannter Dialog: Fehlt"});
    EXPECT_EQ(seam.shown.last().title, QStringLiteral("interner Fehler"));
}

TEST(ChoiceDialog, ToolActionsTellTheyHaveNoFunctionYet)
{
    ScriptedSeam seam;
    const auto dialog = build(QStringLiteral("T;$---Tool;;<copy Liste kopieren><delete Weg>"));
    for (QAction *action : entryWidget<QToolBar>(*dialog, ToolKind, 0)->actions())
        action->trigger();
    // The messages name the function by the first word of the tag, copy or delete, and not by the
    // action's text, which is Weg for the second.
    EXPECT_EQ(seam.shownTexts(), (QStringList{"Noch nicht implementiert: Kopieren",
                                              "Noch nicht implementiert: Loeschen"}));
}
