// Palettes in the choice dialog: the palette combo boxes and value labels, the palette
// dialog with its 32 slots and slot buttons, the collection dialog and the colour button.
#include "lomchoice.h"
#include "checkedlists.h"

#include <algorithm>

#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QListWidget>

#include "interaction.h"
#include "lomsettings.h"
#include "messages.h"
#include "numbertext.h"
#include "palette.h"
#include "palettefile.h"
#include "palettepreview.h"
#include "plotsymbol.h"
#include "plotsymbolpixmap.h"

namespace {

// Marks an empty slot. It is a valid colour, fully transparent, and so differs from opaque black
// when compared.
const QColor EmptyColour(0, 0, 0, 0);

// The kind letter of a palette type word: 'c' for "color", 's' for "shape".
QChar firstLetter(const QString &word)
{
    // An empty word gives a null character, which matches neither 'c' nor 's'.
    return word.isEmpty() ? QChar() : word.at(0);
}

// The collection source of a kind letter ('c' colours, 's' shapes).
QString collectionSource(QChar kindLetter)
{
    return kindLetter == QLatin1Char('s') ? PaletteSourceShapeCollection
                                          : PaletteSourceColorCollection;
}

// A new colour for palette slots, offered from `start`, made opaque when it is nearly
// transparent; invalid after Cancel.
QColor askSlotColour(QColor start, QWidget *parent)
{
    // An empty slot has alpha 0 and would otherwise offer an invisible start colour. Alpha 47
    // becomes 255, while 48 is kept.
    if (start.alpha() <= 47)
        start.setAlpha(255);
    return interaction().chooseColor(start, QStringLiteral("Farbe wählen"), parent);
}

// The slots after one of the block moves of the palette dialog on the selected slots
// (ascending); `selectFirst` gets the first row to select afterwards, -1 to keep the
// selection. The result holds exactly PaletteSlotCount slots.
template <typename Slot>
QList<Slot> movedSlots(const QList<Slot> &current, const QList<int> &selected, const QString &word,
                       const Slot &empty, int &selectFirst)
{
    // The selection must be non-empty, ascending and free of duplicates, and "up" needs a first
    // slot above 0. doGraphPalette ensures this before it calls.
    const int n = int(selected.size());
    const int lo = selected.first();
    const int hi = selected.last();
    QList<Slot> block;
    for (int s : selected)
        block << current.value(s, empty);
    // The unselected slots in their old order; "up", "down" and "del" build their result from
    // them.
    QList<Slot> rest;
    for (int i = 0; i < current.size(); ++i) {
        if (!selected.contains(i))
            rest << current.at(i);
    }
    QList<Slot> result = current;
    selectFirst = -1;
    if (word == QLatin1String("up")) {
        // For A B C D with slots 1 and 2 selected the rest is A D, and inserting at 0 gives B C A
        // D. A selection with gaps comes out as one closed block.
        result = rest;
        for (int j = 0; j < n; ++j)
            result.insert(lo - 1 + j, block.at(j));
        selectFirst = lo - 1;
    } else if (word == QLatin1String("down")) {
        // The slot below the lowest selected one moves above the block.
        result = rest;
        // In the rest, the slot below the selection has index hi + 1 - n, so the block goes one
        // further. For A B C D with slots 1 and 2 selected this is 2 + 2 - 2 = 2, giving A D B C.
        // The minimum keeps the insertion inside the list.
        const int at = qMin(int(result.size()), hi + 2 - n);
        for (int j = 0; j < n; ++j)
            result.insert(at + j, block.at(j));
        selectFirst = hi + 2 - n;
    } else if (word == QLatin1String("invert")) {
        // Mirrors the contents among the selected positions and leaves the others alone: with
        // slots 0 and 2 of A B C selected the result is C B A.
        for (int j = 0; j < n; ++j)
            result[selected.at(j)] = block.at(n - 1 - j);
    } else if (word == QLatin1String("dup")) {
        // The copies go in front of the selection and are selected afterwards. The slots behind
        // move down, and those pushed past the end are cut off below.
        for (int j = 0; j < n; ++j)
            result.insert(lo + j, block.at(j));
        selectFirst = lo;
    } else if (word == QLatin1String("del")) {
        // Later slots close the gap and empty ones fill the end. The selected rows stay the same,
        // so they then show other slots.
        result = rest;
    }
    // Restores the fixed length: "del" has left too few slots, "dup" too many.
    while (result.size() < PaletteSlotCount)
        result << empty;
    return result.mid(0, PaletteSlotCount);
}

}   // namespace

// Other methods rely on the order built here: the second combo holds the collection palettes,
// refilled as comboEntries[1], and the slots are list 0. A key other than color or shape gets
// neither palette combos nor a list.
QString paletteDialogDescriptor(const QString &key)
{
    const bool colour = key == QLatin1String("color");
    const bool shape = key == QLatin1String("shape");
    QString text = QStringLiteral("<icon Farben>");
    if (colour || shape) {
        const QString system = colour ? PaletteSourceColorSystem : PaletteSourceShapeSystem;
        QStringList names;
        for (const QString &palette : listPalettes(system, QString()))
            names << parsePalette(palette).name;
        text += colour ? QStringLiteral("Farb-Palette einrichten") : QStringLiteral("Formen-Palette einrichten");
        text += QStringLiteral(";$---Combo;<bold>Palette vorgeben;<Palette ") + system
                + QStringLiteral("><Caption System-Palette><doUpdate Palette>") + names.join(QLatin1Char(','))
                + QStringLiteral(";<Palette ") + (colour ? PaletteSourceColorCollection : PaletteSourceShapeCollection)
                + QStringLiteral("><Caption aus Palettensammlung><doUpdate Palette>");
    }
    text += QStringLiteral(";$---Button;<bold>");
    if (colour)
        text += QStringLiteral("Farben umordnen");
    else if (shape)
        text += QStringLiteral("Formen umordnen");
    text += QStringLiteral(
        ";<icon PfeilAuf><alignLeft>nach oben<doGraphPalette up><autoRepeat>"
        ";<icon PfeilAb><alignLeft>nach unten<doGraphPalette down><autoRepeat>"
        ";<icon ZeilenAbsteigendSortieren><alignLeft>Invertieren<doGraphPalette invert>"
        ";<icon Kopieren><alignLeft>Duplizieren<doGraphPalette dup>");
    if (colour)
        text += QStringLiteral(";<icon Farben><alignLeft>Färben<doGraphPalette color>");
    else if (shape)
        text += QStringLiteral(";<icon Farben><alignLeft>Form anpassen<doGraphPalette shape>");
    text += QStringLiteral(
        ";<icon Loeschen><alignLeft>Löschen<doGraphPalette del>"
        ";$---Check;;Kategorien fix zuordnen<disable>"
        ";$+++Button;<bold>Palettensammlung;in die Palettensammlung speichern<doGraphPalette save>"
        ";Palettensammlung verwalten<doGraphPalette manage>");
    if (colour)
        text += QStringLiteral(";$---List;<bold>Einzeln einfärben (Doppelklick);<multi><doSetColors>");
    else if (shape)
        text += QStringLiteral(";$---List;<bold>Formen einzeln anpassen (Doppelklick);<multi><doSetColors>");
    return text;
}

QStringList lomChoice::listPalettes(const QString &source) const
{
    // The leading :: is needed, since the member of the same name hides the free function. Without
    // settings the path is empty.
    return ::listPalettes(source, settings ? settings->getPalettesPath() : QString());
}

// Clears first, so a repeated call replaces the entries instead of adding to them; the previous
// selection is lost.
void lomChoice::fillPaletteCombo(const QString &source, QComboBox *combo)
{
    combo->clear();
    combo->setIconSize(paletteComboIconSize(source));
    for (const QString &text : listPalettes(source)) {
        const Palette palette = parsePalette(text);
        combo->addItem(QIcon(paletteComboPixmap(source, palette)), palette.name);
    }
}

void lomChoice::drawPaletteLabel(int index)
{
    if (index < 0 || index >= butLabEntries.size())
        return;
    QLabel *label = butLabLabel(index);
    label->setText(QString());
    label->setPixmap(paletteLabelPixmap(keyValue(butLabEntries[index].arguments[1])));
}

// Edits the palette behind a value label in a nested dialog. The current value travels in through
// a map, the slots come back as colour and shape lists, and they are stored as text after OK.
void lomChoice::doPalette(int index)
{
    if (index < 0 || index >= butLabEntries.size())
        return;
    const QString key = butLabEntries[index].arguments[1];
    const QString value = keyValue(key);
    QMap<QString, QString> map = keyDefaultMap(QStringLiteral("PaletteDialog"), value,
                                               keyValue(key + QLatin1Char('D')));
    // The nested dialog reads its kind from PaletteType and its slots from PaletteDialog, both in
    // showPaletteList.
    map.insert(QStringLiteral("PaletteType"), key);
    map.insert(QStringLiteral("PaletteTypeD"), key);
    QStringList rows;
    for (int i = 1; i <= PaletteSlotCount; ++i)
        rows << QStringLiteral("Cat %1").arg(i);
    ChoiceRequest request;
    request.descriptor = paletteDialogDescriptor(key);
    // The request holds pointers to these locals. They are declared before the dialog, so they are
    // destroyed after it.
    request.valueMap = &map;
    request.itemLists[0] = &rows;
    const auto dialog = runNestedChoice(request, settings);
    // Without OK the label gets its old value again and nothing is stored.
    if (!dialog || dialog->resultFlag != ChoiceOk) {
        setButLabValue(index, value);
        return;
    }
    const QChar kindLetter = key.isEmpty() ? QLatin1Char(' ') : key.at(0);
    const QString text = paletteToText(kindLetter, dialog->paletteColors, dialog->paletteShapes);
    storeValue(key, text);
    setButLabValue(index, text);
}

// With `reload` the slots are read anew from the palette value; without it the rows are redrawn
// from the slot lists, as after a move or a new colour.
void lomChoice::showPaletteList(bool reload)
{
    // Other choice dialogs may have a first list too; the function name singles out the slot list.
    if (listEntries.isEmpty() || listEntries[0].functions[1] != QLatin1String("DOSETCOLORS"))
        return;
    QListWidget *rows = list(0);
    const QChar kindLetter = firstLetter(keyValue(QStringLiteral("PaletteType")));
    if (reload) {
        // Remembers the plain row names once, before a suffix is added. Taken again later, they
        // would contain the "no color" text and grow with each reload.
        if (paletteRowTexts.isEmpty()) {
            for (int i = 0; i < rows->count(); ++i)
                paletteRowTexts << rows->item(i)->text();
        }
        if (kindLetter == QLatin1Char('c'))
            paletteColors.clear();
        else if (kindLetter == QLatin1Char('s'))
            paletteShapes.clear();
        const QString value = keyValue(QStringLiteral("PaletteDialog"));
        // The value "0" leaves the slots empty.
        if (value != QLatin1String("0")) {
            const QStringList parts = value.split(QLatin1Char(';'));
            // The first two parts are not slots. In "a;b;c;d" slot 0 is c and slot 1 is d, and the
            // rest is padded below.
            for (int i = 2; i < parts.size(); ++i) {
                if (kindLetter == QLatin1Char('c'))
                    paletteColors << colorFromText(parts.at(i));
                else if (kindLetter == QLatin1Char('s'))
                    paletteShapes << parts.at(i);
            }
        }
        // Both lists are filled up whatever the kind, so each has at least PaletteSlotCount slots
        // after a reload.
        while (paletteColors.size() < PaletteSlotCount)
            paletteColors << EmptyColour;
        while (paletteShapes.size() < PaletteSlotCount)
            paletteShapes << QString();
    }
    for (int i = 0; i < rows->count(); ++i) {
        // The content of a new pixmap is undefined, so both branches below have to fill it.
        QPixmap picture(128, 96);
        QString text = paletteRowTexts.value(i);
        if (kindLetter == QLatin1Char('c')) {
            const QColor colour = paletteColors.value(i, EmptyColour);
            picture.fill(colour);
            if (colour == EmptyColour)
                text += QStringLiteral(" <no color>");
        } else {
            picture.fill(Qt::transparent);
            const QString shape = paletteShapes.value(i);
            if (kindLetter == QLatin1Char('s') && shape.isEmpty())
                text += QStringLiteral(" <no shape>");
            if (kindLetter == QLatin1Char('s') && !shape.isEmpty()) {
                // The three numbers are shape, rotation and pen width, in this order. The pen is
                // tripled for the enlarged picture, so width 2 is drawn as 6.
                const ShapeNumbers numbers = parseShapeText(shape);
                PlotSymbol symbol;
                symbol.shape = numbers[0];
                symbol.rotation = numbers[1];
                symbol.penWidth = 3 * numbers[2];
                symbol.aspect = 1;
                symbol.size = 45;
                symbol.color = Qt::black;
                picture = makeSymbolPixmap(symbol);
            }
        }
        QListWidgetItem *item = rows->item(i);
        item->setIcon(QIcon(picture));
        item->setText(text);
        // The status tip ties a row to its slot: doGraphPalette finds the selected slots through
        // it and refreshColorList the new order after a drop. It has to be rewritten on each
        // redraw to match the row again.
        item->setStatusTip(QString::number(i));
    }
}

// Carries out the slot buttons by their word. Saving and managing work without a selection;
// recolouring and the moves need a palette kind and at least one selected row.
void lomChoice::doGraphPalette(const QString &word)
{
    const QChar kindLetter = firstLetter(keyValue(QStringLiteral("PaletteType")));
    const auto refillCollection = [this, kindLetter] {
        if (comboEntries.size() > 1)
            fillPaletteCombo(collectionSource(kindLetter),
                             static_cast<QComboBox *>(comboEntries[1].widget));
    };
    if (word == QLatin1String("save")) {
        TextInputRequest ask;
        ask.title = QStringLiteral("Palette speichern");
        ask.label = QStringLiteral("Namen eingeben");
        ask.parent = this;
        QString name;
        // Cancel, an empty name or missing settings end the save without writing.
        if (!interaction().inputText(ask, name) || name.isEmpty() || !settings)
            return;
        storeNamedPalette(settings->getPalettesPath(), kindLetter, paletteColors, paletteShapes, name);
        // Makes the newly stored palette appear in the collection combo.
        refillCollection();
        return;
    }
    if (word == QLatin1String("manage")) {
        managePaletteCollection(kindLetter);
        return;
    }
    QListWidget *rows = list(0);
    if (!rows || (kindLetter != QLatin1Char('c') && kindLetter != QLatin1Char('s')))
        return;
    QList<int> selected;
    for (const QListWidgetItem *item : rows->selectedItems())
        selected << item->statusTip().toInt();   // no number: slot 0
    if (selected.isEmpty())
        return;
    // selectedItems promises no row order, and several tips without a number would all give slot
    // 0. Sorting and removing duplicates yields the list movedSlots requires.
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    const int n = int(selected.size());

    if (word == QLatin1String("color")) {
        if (kindLetter == QLatin1Char('s')) {
            notImplemented(QStringLiteral("Form kreieren"), this);
            return;
        }
        // The current row supplies the start colour even when it lies outside the selection; the
        // chosen colour then goes to all selected slots.
        const int current = rows->currentRow() >= 0 ? rows->currentRow() : selected.first();
        const QColor chosen = askSlotColour(paletteColors.value(current, EmptyColour), this);
        if (!chosen.isValid())
            return;
        for (int s : selected) {
            if (s < paletteColors.size())
                paletteColors[s] = chosen;
        }
        showPaletteList(false);
        return;
    }
    static const QStringList moves = listOrThrow<QString>({QStringLiteral("up"), QStringLiteral("down"), QStringLiteral("invert"),
                                                           QStringLiteral("dup"), QStringLiteral("del")});
    // A block at the top cannot go up, as it would be inserted at index -1, and one at the bottom
    // cannot go down. Unknown words end here too.
    if (!moves.contains(word) || (word == QLatin1String("up") && selected.first() == 0)
        || (word == QLatin1String("down") && selected.last() >= PaletteSlotCount - 1))
        return;
    int selectFirst = -1;
    if (kindLetter == QLatin1Char('c'))
        paletteColors = movedSlots(paletteColors, selected, word, EmptyColour, selectFirst);
    else
        paletteShapes = movedSlots(paletteShapes, selected, word, QString(), selectFirst);
    showPaletteList(false);
    // "invert" and "del" leave the selection as it is.
    if (selectFirst < 0)
        return;
    // Moves the selection along with the block: slots 5 and 6 moved up leave rows 4 and 5
    // selected. The row count limits this when a duplicated block reaches past the end.
    rows->clearSelection();
    for (int r = selectFirst; r < selectFirst + n && r < rows->count(); ++r)
        rows->item(r)->setSelected(true);
}

// Recolours the single slot of the given row, regardless of what else is selected.
void lomChoice::listSetColor(QListWidgetItem *item)
{
    QListWidget *rows = list(0);
    if (!rows || !item)
        return;
    rows->setCurrentItem(item);
    const int r = rows->currentRow();
    const QString type = keyValue(QStringLiteral("PaletteType"));
    if (type == QLatin1String("shape")) {
        notImplemented(QStringLiteral("Form kreieren"), this);
        return;
    }
    if (type != QLatin1String("color") || r < 0 || r >= paletteColors.size())
        return;
    const QColor chosen = askSlotColour(paletteColors.at(r), this);
    // A cancelled choice is an invalid colour and leaves the slot unchanged.
    if (!chosen.isValid())
        return;
    paletteColors[r] = chosen;
    showPaletteList(false);
}

// Brings the slots into the row order after a drop. With slots R G B and the third row dragged to
// the top, the status tips read 2, 0, 1 and the slots become B R G.
void lomChoice::refreshColorList()
{
    QListWidget *rows = list(0);
    if (!rows)
        return;
    const QString type = keyValue(QStringLiteral("PaletteType"));
    // Each row still carries the number of the slot it showed before the drop.
    if (type == QLatin1String("color")) {
        const QList<QColor> before = paletteColors;
        paletteColors.clear();
        for (int i = 0; i < rows->count(); ++i)
            paletteColors << before.value(rows->item(i)->statusTip().toInt(), EmptyColour);
    } else if (type == QLatin1String("shape")) {
        const QStringList before = paletteShapes;
        paletteShapes.clear();
        for (int i = 0; i < rows->count(); ++i)
            paletteShapes << before.value(rows->item(i)->statusTip().toInt());
    }
    // Numbers the rows anew; otherwise the next drop would be resolved with outdated slot numbers.
    showPaletteList(false);
}

void lomChoice::managePaletteCollection(QChar kindLetter)
{
    if (!settings)
        return;
    const QString path = settings->getPalettesPath();
    QStringList lines;
    if (!readPaletteCollectionForRewrite(path, lines))
        return;   // an unreadable collection is neither offered nor written over
    ChoiceRequest request;
    request.descriptor = QStringLiteral(
        "<icon Farben>Palettensammlung verwalten<OKtext OK (übernehmen)>;$---List;;<multi>"
        ";$---Button;Auswahl löschen;Löschen<doDelete palettes>");
    request.itemLists[0] = &lines;
    // The lines that come back replace the whole collection, so the result must hold the full list
    // and not just the selected rows.
    request.returnAllItems = true;
    const auto dialog = runNestedChoice(request, settings);
    if (!dialog || dialog->resultFlag != ChoiceOk)
        return;
    // The file is written after OK, so lines deleted in a cancelled dialog remain in the
    // collection.
    writePaletteCollection(path, dialog->listItems);
    if (comboEntries.size() > 1)
        fillPaletteCombo(collectionSource(kindLetter), static_cast<QComboBox *>(comboEntries[1].widget));
}

// Sets the value label to the chosen colour as text, or to "keine Farbe". The symbol colour starts
// from the symbol being edited, other keys start from their setting, or from black when that is
// empty.
void lomChoice::doColor(int index)
{
    if (index < 0 || index >= butLabEntries.size())
        return;
    const QString key = butLabEntries[index].arguments[1];
    const bool symbolColour = key == QLatin1String("symbColor");
    QString result = QStringLiteral("keine Farbe");
    // Holding Shift alone on this key sets "keine Farbe" directly, without opening the colour
    // dialog.
    if (key == QLatin1String("graphGradMix")
        && interaction().keyboardModifiers() == Qt::ShiftModifier) {
        setButLabValue(index, result);
        return;
    }
    QColor start(Qt::black);
    if (symbolColour) {
        start = parseSymbol(editValue).color;
    } else {
        const QString value = settingValue(key, false);
        if (!value.isEmpty())
            start = QColor(value);
    }
    const QColor chosen = interaction().chooseColor(start, QStringLiteral("Farbe wählen"), this);
    // After Cancel, a key other than symbColor keeps the initial text, so its label changes to
    // "keine Farbe".
    if (chosen.isValid())
        result = colorToRgba(chosen);
    else if (symbolColour)
        result = colorToRgba(start);   // a cancelled choice keeps the symbol's colour
    setButLabValue(index, result);
}
