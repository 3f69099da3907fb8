// The palette dialog behind a palette value button: its 32 slots, the palette combo boxes,
// the slot buttons, dragging rows, colours, and storing and pruning the palette collection.
#include <memory>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "filefolder.h"
#include "choiceanswer.h"
#include "lomchoice.h"
#include "lomsettings.h"
#include "palette.h"
#include "palettefile.h"
#include "scriptedseam.h"
#include "textfiles.h"

namespace {

using Map = QMap<QString, QString>;

QListWidget *slotList(const lomChoice &dialog)
{
    return entryWidget<QListWidget>(dialog, ListKind);
}

QComboBox *combo(const lomChoice &dialog, int i)
{
    return entryWidget<QComboBox>(dialog, ComboKind, i);
}

// The palette dialog of `key` opened directly on a value, as doPalette opens it.
struct PaletteFixture {
    explicit PaletteFixture(const QString &value, const QString &key = QStringLiteral("color"))
    {
        // Every fixture gets a fresh temporary directory as its program directory, so no test sees
        // files that another one has left there. The directory is removed together with the
        // fixture.
        settings.appDir = dir.path();
        map = lomChoice::keyDefaultMap(QStringLiteral("PaletteDialog"), value, value);
        map.insert(QStringLiteral("PaletteType"), key);
        map.insert(QStringLiteral("PaletteTypeD"), key);
        // One caption for each of the 32 slots. Captions count from 1 while rows and slots count
        // from 0, so slot 7 is "Cat 8".
        for (int i = 1; i <= 32; ++i)
            rows << QStringLiteral("Cat %1").arg(i);
        ChoiceRequest request;
        request.descriptor = paletteDialogDescriptor(key);
        request.valueMap = &map;
        request.itemLists[0] = &rows;
        dialog.reset(openChoice(request, &settings, nullptr, nullptr, nullptr, nullptr, false));
    }
    // The slots as numbers: the red channel of each colour (0 for an empty slot).
    QList<int> reds() const
    {
        QList<int> out;
        for (const QColor &c : dialog->paletteColors)
            out << c.red();
        return out;
    }
    void select(const QList<int> &rowsToSelect)
    {
        // Selecting an item adds to the selection of a multi-selection list, so rows selected
        // earlier have to be cleared first.
        slotList(*dialog)->clearSelection();
        for (int r : rowsToSelect)
            slotList(*dialog)->item(r)->setSelected(true);
    }
    QList<int> selectedRows() const
    {
        QList<int> out;
        for (int r = 0; r < slotList(*dialog)->count(); ++r)
            if (slotList(*dialog)->item(r)->isSelected())
                out << r;
        return out;
    }
    QTemporaryDir dir;
    lomSettings settings;
    Map map;
    QStringList rows;
    // Declared last so that it is destroyed first: the dialog was given pointers to `settings`,
    // `map` and `rows`, which must still exist while it is taken down.
    std::unique_ptr<lomChoice> dialog;
};

// A colour palette whose slot i has the red channel i (slot 0: 100, so it is not empty).
QString numberedColours(int count)
{
    // numberedColours(3) gives "Color;N;rgb(100,1,1);rgb(1,1,1);rgb(2,1,1)". With a count below 32
    // the remaining slots of the dialog stay empty.
    QString text = QStringLiteral("Color;N");
    for (int i = 0; i < count; ++i)
        text += QStringLiteral(";rgb(%1,1,1)").arg(i == 0 ? 100 : i);
    return text;
}

// Turns slot numbers into the red values that numberedColours() gave them, so that an expected
// order can be compared with reds(): {0, 1, 3} becomes {100, 1, 3}.
QList<int> numbered(QList<int> order)
{
    for (int &v : order)
        v = v == 0 ? 100 : v;
    return order;
}

// Fills an expected order with the untouched slots `from` to 31. After {0, 1, 3, 7, 2, 4, 5, 6}
// the tail starts at 8, which makes 32 slots; an empty order with `from` 0 is the unchanged
// palette.
QList<int> upTo32(QList<int> order, int from)
{
    for (int i = from; i < 32; ++i)
        order << i;
    return order;
}

}   // namespace

// The value "0" stands for no palette at all. Empty slots at the end are left out of the stored
// text, but one entry remains even when all 32 are empty, so the text still has a colour field
// after the name.
TEST(PaletteDialog, EmptyValueShowsThirtyTwoEmptySlotsAndStoresOneEmptyEntry)
{
    PaletteFixture t(QStringLiteral("0"));
    QListWidget *list = slotList(*t.dialog);
    ASSERT_EQ(list->count(), 32);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Cat 1 <no color>"));
    EXPECT_EQ(list->item(31)->text(), QStringLiteral("Cat 32 <no color>"));
    EXPECT_EQ(list->item(31)->statusTip(), QStringLiteral("31"));
    EXPECT_EQ(paletteToText('c', t.dialog->paletteColors, t.dialog->paletteShapes),
              QStringLiteral("Color;Current;rgba(0,0,0,0)"));
    // The built-in palettes in combo box 0, the collection (none yet) in combo box 1.
    EXPECT_EQ(combo(*t.dialog, 0)->count(), 13);
    EXPECT_EQ(combo(*t.dialog, 0)->itemText(12), QStringLiteral("Gray"));
    EXPECT_EQ(combo(*t.dialog, 1)->count(), 0);
}

TEST(PaletteDialog, ChoosingABuiltInPaletteReplacesAllSlots)
{
    PaletteFixture t(numberedColours(32));
    // Setting the index from code does not emit activated(), which Qt reserves for a choice by the
    // user, so the test emits it itself.
    combo(*t.dialog, 0)->setCurrentIndex(0);
    emit combo(*t.dialog, 0)->activated(0);   // "Mixed", eight colours
    EXPECT_EQ(t.dialog->paletteColors.at(0), QColor(213, 94, 0));
    EXPECT_EQ(slotList(*t.dialog)->item(7)->text(), QStringLiteral("Cat 8"));
    EXPECT_EQ(slotList(*t.dialog)->item(8)->text(), QStringLiteral("Cat 9 <no color>"));
    const QString text = paletteToText('c', t.dialog->paletteColors, t.dialog->paletteShapes);
    // Two leading fields, the kind and the name, and eight colours. The palette started with 32
    // filled slots, so a count of 10 also shows that the other 24 were emptied and not kept from
    // before.
    EXPECT_EQ(text.split(';').size(), 2 + 8);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Color;Current;rgba(213,94,0,255)")));
}

TEST(PaletteDialog, SlotButtonsMoveBlocksOfTheSelectedSlots)
{
    struct Case {
        const char *word;
        QList<int> selected;
        QList<int> order;       // slot contents afterwards, by their old numbers
        QList<int> selection;   // rows selected afterwards
    };
    // "up" gathers the selected rows into one block, in row order whatever the order of selection,
    // and puts it one place above the topmost: rows 3 and 7 land on 2 and 3, and old row 2 follows
    // them. "down" mirrors this: the block goes behind row 8 and ends on rows 7 and 8. A selected
    // row already at the edge stops the whole move, so with {0, 4} row 4 stays too.
    const Case cases[] = {
        {"up", {7, 3}, upTo32({0, 1, 3, 7, 2, 4, 5, 6}, 8), {2, 3}},
        {"down", {3, 7}, upTo32({0, 1, 2, 4, 5, 6, 8, 3, 7}, 9), {7, 8}},
        {"up", {0, 4}, upTo32({}, 0), {0, 4}},   // at the top: nothing
        {"down", {31}, upTo32({}, 0), {31}},     // at the bottom: nothing
        {"invert", {2, 5, 9}, upTo32({0, 1, 9, 3, 4, 5, 6, 7, 8, 2}, 10), {2, 5, 9}},
        {"dup", {30}, upTo32({}, 0).mid(0, 30) + QList<int>{30, 30}, {30}},
        {"del", {1, 2, 3}, upTo32({0}, 4) + QList<int>{-1, -1, -1}, {1, 2, 3}},
    };
    for (const Case &c : cases) {
        // A new dialog for each case, so that no case starts from the order or selection left by
        // the one before.
        PaletteFixture t(numberedColours(32));
        t.select(c.selected);
        t.dialog->doGraphPalette(QLatin1String(c.word));
        QList<int> want = numbered(c.order);
        // Empty slots are written as -1 in the cases because numbered() would turn a 0 into 100;
        // they become 0 here, after that step, to match the red channel of an empty slot.
        for (int &v : want)
            v = v < 0 ? 0 : v;   // empty slots
        EXPECT_EQ(t.reds(), want) << c.word;
        EXPECT_EQ(t.selectedRows(), c.selection) << c.word;
        EXPECT_EQ(slotList(*t.dialog)->count(), 32);
    }
}

TEST(PaletteDialog, DraggedRowsTakeTheirColoursToTheNewPlace)
{
    PaletteFixture t(numberedColours(4));
    QListWidget *list = slotList(*t.dialog);
    // Row "Cat 1" dropped below "Cat 3".
    ASSERT_TRUE(list->model()->moveRow(QModelIndex(), 0, QModelIndex(), 3));
    // The colours move and the captions stay with their places: the first four slots go from 100,
    // 1, 2, 3 to 1, 2, 100, 3, while row 0 is still "Cat 1". The extra parentheses keep the macro
    // from splitting the list at its commas.
    EXPECT_EQ(t.reds().mid(0, 4), (QList<int>{1, 2, 100, 3}));
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Cat 1"));
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("Cat 3"));
    EXPECT_EQ(list->item(2)->statusTip(), QStringLiteral("2"));
}

TEST(PaletteDialog, ColoursAreChosenForTheSelectionOrByDoubleClick)
{
    PaletteFixture t(QStringLiteral("Color;X;rgba(10,10,10,20);rgb(1,2,3)"));
    ScriptedSeam seam;
    QListWidget *list = slotList(*t.dialog);
    list->setCurrentRow(0);
    t.select({0, 2});
    // The seam hands out this colour when the dialog asks for one, so it must be set before the
    // call that asks.
    seam.answerColor(QColor(9, 8, 7));
    t.dialog->doGraphPalette(QStringLiteral("color"));
    EXPECT_EQ(t.dialog->paletteColors.at(0), QColor(9, 8, 7));
    EXPECT_EQ(t.dialog->paletteColors.at(1), QColor(1, 2, 3));
    // The value filled slots 0 and 1, so slot 2 was empty until now. One question colours both
    // selected slots, skips slot 1 between them, and takes "<no color>" off the caption of slot 2.
    EXPECT_EQ(t.dialog->paletteColors.at(2), QColor(9, 8, 7));
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("Cat 3"));
    // An invalid QColor is what a cancelled colour dialog returns.
    seam.answerColor(QColor());   // cancelled: nothing changes
    t.dialog->listSetColor(list->item(1));
    EXPECT_EQ(t.dialog->paletteColors.at(1), QColor(1, 2, 3));
    seam.answerColor(QColor(200, 0, 0));
    emit list->itemDoubleClicked(list->item(5));
    EXPECT_EQ(t.dialog->paletteColors.at(5), QColor(200, 0, 0));
}

TEST(PaletteDialog, ShapeSlotsShowTheirShapesAndCannotBeEditedOneByOne)
{
    // Fields are divided by semicolons, so the commas inside a shape do no harm, and the empty
    // field between two semicolons keeps slot 1 empty and the second shape in slot 2.
    PaletteFixture t(QStringLiteral("Shape;S;shape(1,45,0,0);;shape(2,0,3,0)"), QStringLiteral("shape"));
    QListWidget *list = slotList(*t.dialog);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Cat 1"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("Cat 2 <no shape>"));
    EXPECT_EQ(combo(*t.dialog, 0)->count(), 4);
    ScriptedSeam seam;
    emit list->itemDoubleClicked(list->item(0));
    EXPECT_EQ(seam.shownTexts().last(), QStringLiteral("Noch nicht implementiert: Form kreieren"));
    t.select({0, 2});
    t.dialog->doGraphPalette(QStringLiteral("invert"));
    EXPECT_EQ(t.dialog->paletteShapes.mid(0, 3),
              (QStringList{"shape(2,0,3,0)", "", "shape(1,45,0,0)"}));
    // An empty slot between two filled ones is kept as an empty field, since dropping it would
    // move the later shapes to other categories; the empty slots behind the last shape are left
    // out.
    EXPECT_EQ(paletteToText('s', t.dialog->paletteColors, t.dialog->paletteShapes),
              QStringLiteral("Shape;Current;shape(2,0,3,0);;shape(1,45,0,0)"));
}

// Each save asks for a name, puts the palette in front of the stored ones and refreshes the second
// combo box, so the open dialog and the file have to agree after every step.
TEST(PaletteDialog, PalettesAreStoredInTheCollectionNewestFirstAndPruned)
{
    PaletteFixture t(numberedColours(2));
    ScriptedSeam seam;
    const QString path = t.settings.getPalettesPath();
    seam.answerText(QStringLiteral("Erste"));
    t.dialog->doGraphPalette(QStringLiteral("save"));
    seam.answerText(QStringLiteral("Zweite"));
    t.dialog->doGraphPalette(QStringLiteral("save"));
    // The second argument marks the question as cancelled; an empty text alone would be an answer.
    seam.answerText(QString(), false);   // cancelled: nothing stored
    t.dialog->doGraphPalette(QStringLiteral("save"));
    const QStringList lines = readPaletteCollection(path);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("Color;Zweite;rgba(100,1,1,255)")));
    EXPECT_EQ(combo(*t.dialog, 1)->count(), 2);
    EXPECT_EQ(combo(*t.dialog, 1)->itemText(0), QStringLiteral("Zweite"));

    // The collection dialog lists every line; the first is deleted, OK writes the rest.
    QStringList listed;
    // Queued before "manage" opens the dialog. The captions are copied before the first line is
    // deleted, so `listed` has to equal both lines as they were in the file.
    seam.answerDialog(answerChoiceDialog(true, [&listed](lomChoice &choice) {
        QListWidget *list = slotList(choice);
        for (int i = 0; i < list->count(); ++i)
            listed << list->item(i)->text();
        list->item(0)->setSelected(true);
        entryWidget<QPushButton>(choice, ButtonKind)->click();
    }));
    t.dialog->doGraphPalette(QStringLiteral("manage"));
    EXPECT_EQ(listed, lines);
    // Deleting the first line takes away "Zweite", the newest, and leaves "Erste" unchanged in the
    // file and in the combo box.
    EXPECT_EQ(readPaletteCollection(path), lines.mid(1));
    EXPECT_EQ(combo(*t.dialog, 1)->count(), 1);
    EXPECT_EQ(combo(*t.dialog, 1)->itemText(0), QStringLiteral("Erste"));
}

TEST(PaletteDialog, AnUnreadableCollectionIsNeitherOfferedNorWrittenOver)
{
    PaletteFixture t(numberedColours(2));
    ScriptedSeam seam;
    const QString path = t.settings.getPalettesPath();
    // The length is passed because a zero byte would otherwise end the text: 28 bytes up to the
    // line break, three more, and the zero that closes the literal make 32. The first line by
    // itself is a proper palette, so it is the bytes behind it that make the file unreadable.
    const QByteArray binary("Color;Erste;rgba(1,2,3,255)\n\0\x01\x02", 32);
    ASSERT_TRUE(writeBytes(path, binary));
    t.dialog->doGraphPalette(QStringLiteral("manage"));   // no dialog is queued: none may open
    ASSERT_EQ(seam.shownTexts().size(), 1);
    EXPECT_TRUE(seam.shownTexts().at(0).contains(QStringLiteral("keine Textdatei")));
    // A name is ready in case the save asks for one; the file must stay the same byte for byte
    // even then.
    seam.answerText(QStringLiteral("Zweite"));
    t.dialog->doGraphPalette(QStringLiteral("save"));
    EXPECT_EQ(readBytes(path), binary);
}

TEST(PaletteDialog, PaletteButtonStoresTheEditedPaletteAsCurrent)
{
    lomSettings settings;
    // The map is const: the edited palette is read from the values of the outer dialog, not from
    // here.
    const Map map{{"color", "Color;MixedV;rgb(0,120,180)"}, {"colorD", "0"}};
    ChoiceRequest request;
    request.descriptor = QStringLiteral("T;$---ButLab;;<doPalette color>Farb-Palette");
    request.valueMap = &map;
    const std::unique_ptr<lomChoice> outer(
        openChoice(request, &settings, nullptr, nullptr, nullptr, nullptr, false));
    auto *label = entryCompanion<QLabel>(*outer, ButLabKind);
    // The button's label shows the palette as a picture, so it has a pixmap and no text.
    EXPECT_EQ(label->text(), QString());
    EXPECT_FALSE(label->pixmap().isNull());
    ScriptedSeam seam;
    // The click below opens the palette dialog and returns when it is closed, so its answer has to
    // be waiting already.
    seam.answerDialog(answerChoiceDialog(true, [](lomChoice &choice) {
        EXPECT_EQ(choice.windowTitle(), QStringLiteral("Farb-Palette einrichten"));
        EXPECT_EQ(choice.paletteColors.first(), QColor(0, 120, 180));
        choice.paletteColors[1] = QColor(1, 2, 3);
    }));
    entryWidget<QPushButton>(*outer, ButLabKind)->click();
    // The stored name changes from "MixedV" to "Current", colours are written with their alpha
    // value, so rgb(0,120,180) comes back with 255 added, and the 30 empty slots after the second
    // colour are dropped.
    EXPECT_EQ(outer->values().value("color"),
              QStringLiteral("Color;Current;rgba(0,120,180,255);rgba(1,2,3,255)"));
}

// The descriptor makes two colour buttons, 0 for graphGradMix and 1 for graphGradLo. On the first,
// Shift alone sets "keine Farbe" without asking, which the empty list of shown dialogs proves;
// Shift with Ctrl asks for a colour as usual. On the second, a cancelled question also ends in
// "keine Farbe".
TEST(ColourButton, MixColourWithShiftIsNoColourAndCancelGivesNoColour)
{
    lomSettings settings;
    ChoiceRequest request;
    request.descriptor = QStringLiteral("T;$---ButLab;;<doColor graphGradMix>M;<doColor graphGradLo>L");
    const std::unique_ptr<lomChoice> dialog(
        openChoice(request, &settings, nullptr, nullptr, nullptr, nullptr, false));
    const auto label = [&dialog](int i) {
        return entryCompanion<QLabel>(*dialog, ButLabKind, i)->text();
    };
    ScriptedSeam seam;
    seam.modifiers = Qt::ShiftModifier;
    dialog->doColor(0);
    EXPECT_EQ(label(0), QStringLiteral("keine Farbe"));
    EXPECT_TRUE(seam.shown.isEmpty());
    seam.modifiers = Qt::ShiftModifier | Qt::ControlModifier;
    seam.answerColor(QColor(1, 2, 3));
    dialog->doColor(0);
    EXPECT_EQ(label(0), QStringLiteral("rgba(1,2,3,255)"));
    seam.modifiers = Qt::NoModifier;
    seam.answerColor(QColor());
    dialog->doColor(1);
    EXPECT_EQ(label(1), QStringLiteral("keine Farbe"));
}
