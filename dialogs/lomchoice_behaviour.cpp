// What an open choice dialog does: one radio choice, enable rules, list colours and
// preselection, combo reactions and the ButArray editing of the first line.
#include "lomchoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <iterator>

#include "hashtables.h"
#include "interaction.h"
#include "lomsel.h"
#include "memoryshortage.h"
#include "palettefile.h"
#include "plotsymbol.h"
#include "textfunctions.h"

namespace {

// The shapes of the symbol dialog's first four radios, in their order.
constexpr int ShapeOfRadio[] = {ShapeRectangle, ShapeEllipse, ShapeTriangle, ShapeCross};
// Bounds the loops over the shape radios; a dialog with fewer radios stops earlier, at the end of
// radioEntries.
constexpr int ShapeRadios = int(std::size(ShapeOfRadio));

// Background of a list item by selection, id mark and whether the list is enabled.
QColor listItemColour(bool selected, bool id, bool enabled)
{
    if (enabled) {
        if (selected)
            return id ? QColor(255, 180, 180) : QColor(255, 255, 150);
        return id ? QColor(250, 235, 235) : QColor(250, 250, 250);
    }
    // A disabled list keeps the same four cases in duller shades, so selection and id marks can
    // still be told apart.
    if (selected)
        return id ? QColor(230, 170, 170) : QColor(240, 240, 220);
    return id ? QColor(240, 225, 225) : QColor(225, 225, 225);
}

// Index of the entry whose widget is `widget`, or else of the last one that has focus.
int entryIndex(const QList<ChoiceEntry> &entries, const QObject *widget)
{
    // A widget match returns at once while focus is only remembered, so a match further down still
    // beats a focused entry higher up. With focus on entry 0 and `widget` being entry 2 the result
    // is 2; with neither it is -1.
    int found = -1;
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].widget == widget)
            return i;
        if (entries[i].widget->hasFocus())
            found = i;
    }
    return found;
}

}   // namespace

// Returns null for an index outside the lists, so callers with an unchecked index have to test the
// result. The cast relies on listEntries holding list widgets alone, as buildListEntry fills it.
QListWidget *lomChoice::list(int i) const
{
    return i >= 0 && i < listEntries.size() ? static_cast<QListWidget *>(listEntries[i].widget)
                                            : nullptr;
}

// Checks radio i and clears the others; an i outside the list clears them all. Auto-exclusivity
// has to be off meanwhile, because Qt refuses to uncheck the checked button of an exclusive set.
// setChecked sends no clicked signal, so updateRadioChange does not run from here.
void lomChoice::checkRadio(int i)
{
    for (int j = 0; j < radioEntries.size(); ++j) {
        auto *radio = static_cast<QRadioButton *>(radioEntries[j].widget);
        radio->setAutoExclusive(false);
        radio->setChecked(j == i);
        radio->setAutoExclusive(true);
    }
}

// Mode 'k' checks the radio that has focus, 'i' the first enabled one. Since every radio is set in
// the same pass, the former choice is cleared as well, and a mode that is neither leaves them all
// unchecked.
void lomChoice::refreshRadioChoice(QChar mode)
{
    // The radios sit in several group boxes, so the toolkit's exclusivity (per parent)
    // does not cover them: each is switched out of it while its state is set.
    bool firstEnabledTaken = false;
    for (const ChoiceEntry &entry : radioEntries) {
        auto *radio = static_cast<QRadioButton *>(entry.widget);
        bool checked = false;
        if (mode == QLatin1Char('k')) {
            checked = radio->hasFocus();
        } else if (mode == QLatin1Char('i') && !firstEnabledTaken && radio->isEnabled()) {
            checked = true;
            firstEnabledTaken = true;
        }
        radio->setAutoExclusive(false);
        radio->setChecked(checked);
        radio->setAutoExclusive(true);
    }
    if (mode == QLatin1Char('i') && symbolMode) {
        // The radio of the edited symbol's shape.
        const int shape = parseSymbol(editValue).shape;
        // A shape at table position 2 checks radio 2. For a shape outside the table the search
        // ends at ShapeRadios, the test below fails and the first enabled radio stays checked.
        const int radio = int(std::find(ShapeOfRadio, ShapeOfRadio + ShapeRadios, shape) - ShapeOfRadio);
        if (radio < ShapeRadios && radio < radioEntries.size())
            checkRadio(radio);
    }
    // Setting radios from code raises no clicked signal, so the enable rules and the symbol
    // drawing have to be brought up to date by hand.
    updateRadioChange();
}

void lomChoice::updateRadioChange()
{
    // The enable rules run for every dialog with radios; what follows concerns the symbol dialog
    // alone. Without a label entry the method ends there and editValue keeps its shape, whichever
    // radio is checked.
    applyEnableTags(QLatin1Char('R'));
    if (!symbolMode || labelEntries.isEmpty())
        return;
    // The symbol dialog's first four radios choose the shape of the edited symbol.
    for (int i = 0; i < ShapeRadios && i < radioEntries.size(); ++i) {
        if (!static_cast<QRadioButton *>(radioEntries[i].widget)->isChecked())
            continue;
        // Only the shape field is replaced; whatever else parseSymbol read from the text goes back
        // into editValue unchanged.
        PlotSymbol symbol = parseSymbol(editValue);
        symbol.shape = ShapeOfRadio[i];
        editValue = symbolToText(symbol);
        drawSymbolLabel(-1, editValue);
    }
}

void lomChoice::updateCheckChange()
{
    applyEnableTags(QLatin1Char('C'));
}

// Tells whether entry `index` of the given kind is meant by `words`: it needs a function in slot
// 0, and its slot 0 argument must share at least one whole word with them. An entry with "a b"
// answers to "b c" but not to "ab". An index past the list gives false, which lets applyEnableTags
// probe all 16 places without knowing the list's size.
bool lomChoice::respondsTo(QChar kind, const QString &words, int index) const
{
    const QList<ChoiceEntry> *entries = nullptr;
    switch (kind.toLatin1()) {
    case 'A': entries = &butLabEntries; break;
    case 'B': entries = &buttonEntries; break;
    case 'C': entries = &checkEntries; break;
    case 'L': entries = &lineEntries; break;
    case 'M': entries = &comboEntries; break;
    case 'S': entries = &listEntries; break;
    default: return false;
    }
    if (index < 0 || index >= entries->size())
        return false;
    const ChoiceEntry &entry = (*entries)[index];
    if (entry.functions[0].isEmpty())
        return false;
    const QStringList own = entry.arguments[0].split(QLatin1Char(' '));
    const QStringList asked = words.split(QLatin1Char(' '));
    for (const QString &word : asked) {
        if (own.contains(word))
            return true;
    }
    return false;
}

// Works out one state per possible target from all sources first and touches the widgets only
// afterwards, so the order of the sources does not matter and no widget is switched back and
// forth.
void lomChoice::applyEnableTags(QChar sources)
{
    // Only the first 16 entries of each target kind can be governed.
    constexpr int Governed = 16;
    const bool fromChecks = sources == QLatin1Char('C');
    const QChar letters[6] = {QLatin1Char(fromChecks ? 'R' : 'C'), QLatin1Char('L'),
                              QLatin1Char('S'), QLatin1Char('M'), QLatin1Char('B'),
                              QLatin1Char('A')};
    static const char *const expected[6] = {"DOENABLECHECK", "DOENABLELINE", "DOENABLELIST",
                                            "DOENABLECOMBO", "DOENABLEBUTTON", "DOENABLEBULA"};
    // One string per target kind, one letter per entry: 'U' for not mentioned by a source, 'Y' for
    // enable, 'N' for disable.
    QString states[6];
    for (QString &state : states)
        state = QString(Governed, QLatin1Char('U'));

    for (const ChoiceEntry &source : fromChecks ? checkEntries : radioEntries) {
        const bool checked = static_cast<QAbstractButton *>(source.widget)->isChecked();
        for (int t = 0; t < 6; ++t) {
            // Slot t + 1 of a source belongs to target kind t, as slot 0 holds the words the entry
            // itself answers to. The letters, the expected names and the states must therefore
            // keep the same order.
            if (source.functions[t + 1] != QLatin1String(expected[t]) || source.arguments[t + 1].isEmpty())
                continue;
            for (int j = 0; j < Governed; ++j) {
                if (!respondsTo(letters[t], source.arguments[t + 1], j))
                    continue;
                if (checked)
                    states[t][j] = QLatin1Char('Y');
                else if (states[t][j] != QLatin1Char('Y'))
                    states[t][j] = QLatin1Char('N');
            }
        }
    }

    // Entries still at 'U' keep the enabled state they had, for instance the one set when they
    // were built.
    const auto apply = [](const QList<ChoiceEntry> &entries, const QString &state) {
        for (int j = 0; j < Governed && j < entries.size(); ++j) {
            if (state[j] != QLatin1Char('U'))
                entries[j].widget->setEnabled(state[j] == QLatin1Char('Y'));
        }
    };
    apply(fromChecks ? radioEntries : checkEntries, states[0]);
    apply(lineEntries, states[1]);
    apply(listEntries, states[2]);
    // The row colours depend on whether the list is enabled, so they are renewed once the list
    // states have been applied.
    UpdateListSelection();
    apply(comboEntries, states[3]);
    apply(buttonEntries, states[4]);
    apply(butLabEntries, states[5]);
}

// Sets the selection and colour of one row. A negative row counts from the end, so -1 in a list of
// 5 means row 4; a row that still does not exist is ignored. A mode below ItemDeselect leaves the
// selection alone and just recolours.
void lomChoice::colourListItem(int row, int mode, int listIndex)
{
    QListWidget *widget = list(listIndex);
    if (!widget)
        return;
    if (row < 0)
        row += widget->count();
    QListWidgetItem *item = widget->item(row);
    if (!item)
        return;
    // Held by reference, because the id mark has to last: UpdateListSelection reads idRows again
    // whenever it recolours the list.
    QList<int> &ids = listEntries[listIndex].idRows;
    if (mode == ItemDeselect)
        item->setSelected(false);
    else if (mode > ItemDeselect)
        item->setSelected(true);
    if (mode == ItemSelectAsId)
        addUniqueInt(row, ids);
    // Once the lists are wired, setSelected may already have run UpdateListSelection, but before
    // the id row was added. Colouring the row here applies the current mark.
    item->setBackground(listItemColour(item->isSelected(), ids.contains(row), widget->isEnabled()));
}

void lomChoice::UpdateListSelection()
{
    // Recolours every row of every list. The selected ranges are first spread into one flag per
    // row, so a range from 2 to 4 sets flags 2, 3 and 4, and each row then needs a single lookup.
    for (const ChoiceEntry &entry : listEntries) {
        auto *widget = static_cast<QListWidget *>(entry.widget);
        const HashSet<int> ids(entry.idRows.cbegin(), entry.idRows.cend());
        QVector<bool> selected = filledListOrThrow<QVector<bool>>(widget->count(), false);
        for (const QItemSelectionRange &range : widget->selectionModel()->selection()) {
            for (int r = range.top(); r <= range.bottom(); ++r)
                selected[r] = true;
        }
        const bool enabled = widget->isEnabled();
        for (int r = 0; r < widget->count(); ++r)
            widget->item(r)->setBackground(listItemColour(selected[r], ids.contains(r), enabled));
    }
}

// Carries a preselection over to a list. A null one changes nothing, and one without marks selects
// all rows if asked to and otherwise leaves the list as it is.
void lomChoice::applyListSelection(const LomSel *preselection, bool selectAllIfEmpty, int listIndex)
{
    QListWidget *widget = list(listIndex);
    if (!preselection || !widget)
        return;
    if (preselection->countMarks() == 0) {
        if (selectAllIfEmpty)
            widget->selectAll();
        return;
    }
    BusyCursor busy;
    int lastMarked = -1;
    for (int r = 0; r < widget->count(); ++r) {
        const bool marked = preselection->isMarked(r);
        // Unmarked rows are deselected explicitly, so an earlier selection does not survive next
        // to the marked ones.
        colourListItem(r, marked ? ItemSelect : ItemDeselect, listIndex);
        if (marked)
            lastMarked = r;
    }
    // Making it current must not undo the selection of the other marked rows.
    if (lastMarked >= 0)
        widget->setCurrentRow(lastMarked, QItemSelectionModel::NoUpdate);
}

void lomChoice::fillLists(const ChoiceRequest &request)
{
    allItems = request.returnAllItems;
    applyRequestLists(request);
    // Item lists for lists the dialog does not have are left out.
    for (int i = 0; i < ChoiceListSlots && i < listEntries.size(); ++i) {
        if (!request.itemLists[i])
            continue;
        // The items come first because marks and ids refer to row numbers; the ids come before the
        // preselection, which already colours the rows by them.
        list(i)->addItems(*request.itemLists[i]);
        if (i == 0 && request.firstListIds)
            listEntries[0].idRows = *request.firstListIds;
        // One character per list, and a missing one counts as no: with "10" list 0 may select all,
        // while lists 1 and 2 may not.
        const bool selectAll = i < request.selectAllIfEmpty.size()
                               && request.selectAllIfEmpty[i] != QLatin1Char('0');
        applyListSelection(request.preselections[i], selectAll, i);
        updateLineCounter();
    }
}

void lomChoice::updateLineCounter()
{
    if (listEntries.isEmpty())
        return;
    // Only the first list is counted, whichever list was filled last; 12 rows give "12 Zeilen".
    const QString text = QString::number(list(0)->count()) + QStringLiteral(" Zeilen");
    for (const ChoiceEntry &entry : labelEntries) {
        if (entry.functions[1] == QLatin1String("COUNT"))
            static_cast<QLabel *>(entry.widget)->setText(text);
    }
}

// An absent key and an absent map both read as "0", so callers can compare the result without
// testing first.
QString lomChoice::keyValue(const QString &key) const
{
    if (!valueMapGiven)
        return QStringLiteral("0");
    return valueMap.value(key, QStringLiteral("0"));
}

// Puts "3,7" into the first two lines as "3" and "7". Parts after the second are ignored; with
// fewer than two parts or two lines nothing changes.
void lomChoice::setTwoLines(const QString &value)
{
    const QStringList parts = value.split(QLatin1Char(','));
    if (parts.size() < 2 || lineEntries.size() < 2)
        return;
    static_cast<QLineEdit *>(lineEntries[0].widget)->setText(parts[0]);
    static_cast<QLineEdit *>(lineEntries[1].widget)->setText(parts[1]);
}

int lomChoice::focusedButton() const
{
    // The clicked button sends the signal; the focus tells when a key pressed it.
    return entryIndex(buttonEntries, sender());
}

int lomChoice::focusedButLab() const
{
    return entryIndex(butLabEntries, sender());
}

// Returns the row in butArrayEntries and the button within it, or -1 for both. As in entryIndex,
// the sending button takes precedence over one that has focus.
std::pair<int, int> lomChoice::focusedButArrayButton() const
{
    std::pair<int, int> found{-1, -1};
    const QObject *source = sender();
    for (int r = 0; r < butArrayEntries.size(); ++r) {
        const QList<QPushButton *> &buttons = butArrayEntries[r].buttons;
        for (int b = 0; b < buttons.size(); ++b) {
            if (buttons[b] == source)
                return {r, b};
            if (buttons[b]->hasFocus())
                found = {r, b};
        }
    }
    return found;
}

void lomChoice::updateComboChange()
{
    const int index = entryIndex(comboEntries, sender());
    if (index < 0)
        return;
    const ChoiceEntry &entry = comboEntries[index];
    // Argument slot 4 names the reaction, and toUpper makes the comparison independent of case.
    const QString what = entry.arguments[4].toUpper();
    if (what == QLatin1String("IMPORTWAHL") && !listEntries.isEmpty()) {
        const int row = list(0)->currentRow();
        if (row < 0)
            return;   // no current row: nothing to mark
        const int choice = static_cast<QComboBox *>(entry.widget)->currentIndex();
        // The combo's first entry selects the row, the second also makes it an id row.
        if (choice == 0)
            listEntries[0].idRows.removeAll(row);
        // The combo index is added to the mode, so ItemSelect and the mode after it must stay
        // neighbours in the enumeration. The id row was removed above because the colouring would
        // otherwise still find it.
        colourListItem(row, ItemSelect + choice, 0);
    }
    if (what == QLatin1String("PALETTE")) {
        // Combo box 0 offers the built-in palettes, the other the collection's.
        const bool shapes = keyValue(QStringLiteral("PaletteType")) == QLatin1String("shape");
        const QString source = index == 0
                                   ? (shapes ? PaletteSourceShapeSystem : PaletteSourceColorSystem)
                                   : (shapes ? PaletteSourceShapeCollection : PaletteSourceColorCollection);
        // The combo index picks from this fresh listing, so the combo must hold the palettes in
        // the same order. The range check below covers a listing that has become shorter than the
        // combo.
        const QStringList texts = listPalettes(source);
        const int chosen = static_cast<QComboBox *>(entry.widget)->currentIndex();
        if (chosen < 0 || chosen >= texts.size())
            return;
        storeValue(QStringLiteral("PaletteDialog"), texts.at(chosen));
        showPaletteList(true);
    }
}

// Saves the selection for doFuncToLine, which runs from a button press and works with these stored
// positions. QLineEdit reports -1 when nothing is selected, and doFuncToLine relies on that.
void lomChoice::updateLineSelection()
{
    if (lineEntries.isEmpty())
        return;
    auto *line = static_cast<QLineEdit *>(lineEntries[0].widget);
    lineEntries[0].selectionStart = line->selectionStart();
    lineEntries[0].selectionEnd = line->selectionEnd();
}

// Applies the pressed ButArray button to the first line: it deletes, inserts, replaces or wraps,
// then writes back the text, the cursor and the stored selection.
void lomChoice::doFuncToLine()
{
    const auto [row, button] = focusedButArrayButton();
    if (row < 0 || lineEntries.isEmpty())
        return;
    const QString f = butArrayEntries[row].functions[button];
    ChoiceEntry &lineEntry = lineEntries[0];
    auto *line = static_cast<QLineEdit *>(lineEntry.widget);
    QString text = line->text();
    const int length = int(text.size());
    const int c = line->cursorPosition();
    const bool selection = lineEntry.selectionStart >= 0;
    const int s = std::clamp(lineEntry.selectionStart, 0, length);
    // The stored positions may be older than the text, so both are limited to its length. The
    // lower bound s keeps the end from falling before the start.
    const int e = std::clamp(lineEntry.selectionEnd, s, length);
    int cursor = c;

    if (f == QLatin1String("BACK") || f == QLatin1String("DEL")) {
        if (selection) {
            text.remove(s, e - s);
            cursor = s;
        } else if (f == QLatin1String("BACK")) {
            if (c > 0)
                text.remove(c - 1, 1);
            // At the start of the line nothing is removed and the cursor stays at 0.
            cursor = std::max(c - 1, 0);
        } else {
            text.remove(c, 1);
        }
    } else if (f == QLatin1String("UNDO") || f == QLatin1String("REDO")) {
        // The line keeps no edit history of its own: the text stays as it is.
    } else if (!selection) {
        text.insert(c, f);
        cursor = c + int(f.size());
    } else if (interaction().keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) {
        // With Shift or Ctrl held the function takes the place of the selected text instead of
        // enclosing it.
        text.replace(s, e - s, f);
        cursor = s + int(f.size());
    } else {
        // Wrap the selection: the closing run of ")" and "," goes after it.
        int split = int(f.size());
        // With "F()" and "x" selected, split stops at 2 and the result is "F(x)". The cursor goes
        // to 3, just before the closing bracket.
        while (split > 0 && (f[split - 1] == QLatin1Char(')') || f[split - 1] == QLatin1Char(',')))
            --split;
        const QString wrapped = text.left(s) + f.left(split) + text.mid(s, e - s) + f.mid(split);
        text = wrapped + text.mid(e);
        cursor = int(wrapped.size()) - 1;
    }
    // setText moves the cursor to the end, so the position is set after it, and after the focus
    // has returned to the line.
    line->setText(text);
    line->setFocus(Qt::OtherFocusReason);
    line->setCursorPosition(cursor);
    // The signal that saves the selection fires only when the cursor moves. Storing it here keeps
    // the next press from working with an outdated range.
    lineEntry.selectionStart = line->selectionStart();
    lineEntry.selectionEnd = line->selectionEnd();
}
