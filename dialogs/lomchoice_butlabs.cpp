// Value and action buttons of a choice dialog: first values, value formatting, the dispatch
// of ButLab sub-dialogs and Button actions, and the resets of value groups.
#include "lomchoice.h"
#include "checkedlists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "lomartdbin.h"
#include "lomsettings.h"
#include "lomtable.h"
#include "numbertext.h"
#include "palettepreview.h"
#include "plotsymbol.h"
#include "plotsymbolpixmap.h"
#include "textfunctions.h"
#include "vardisplay.h"

namespace {

// Idle and busy form one cycle: doButLabFunc paints a button busy before it starts the sub-dialog,
// and setButLabValue paints it idle again, even when the value it gets is empty.
const QString IdleStyle = QStringLiteral("background-color: rgb(240,240,245)");
const QString BusyStyle = QStringLiteral("background-color: rgb(210,230,180)");

// The widest a line of a file's folder may grow in a value label before the path goes on
// in the next line, so that a long path shows whole without widening the dialog off the screen.
constexpr int PathLineWidth = 400;

// `path` in lines no wider than `width`, broken after a "/" (a single longer part stays whole).
QString pathInLines(const QString &path, const QFontMetrics &metrics, int width)
{
    // A split gives at least one part, so first() is valid for an empty path too. A path that
    // starts with "/" has an empty first part: "/home/a" gives "", "home" and "a".
    const QStringList parts = path.split(QLatin1Char('/'));
    QStringList lines;
    QString line = parts.first();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString piece = QLatin1Char('/') + parts.at(i);
        // The slash belongs to the piece, so a wrapped line starts with it. Without the isEmpty
        // test, a first folder wider than the limit would leave an empty line at the top of an
        // absolute path.
        if (!line.isEmpty() && metrics.horizontalAdvance(line + piece) > width) {
            lines << line;
            line = piece;
        } else {
            line += piece;
        }
    }
    lines << line;
    return lines.join(QLatin1Char('\n'));
}

// Marks of 1 and 2 both count as chosen, other characters don't: "10201" gives 3.
int countOneOrTwo(const QString &value)
{
    return int(value.count(QLatin1Char('1')) + value.count(QLatin1Char('2')));
}

// One field of a plot symbol text as a text: the numbers in decimal, the colour as rgba.
QString symbolField(const QString &symbolText, const QString &key)
{
    // The text is parsed anew for each field. A key that matches none of the four number names
    // ends at the colour.
    const PlotSymbol symbol = parseSymbol(symbolText);
    if (key == QLatin1String("symbRot"))
        return QString::number(symbol.rotation);
    if (key == QLatin1String("symbPen"))
        return QString::number(symbol.penWidth);
    if (key == QLatin1String("symbSize"))
        return QString::number(symbol.size);
    if (key == QLatin1String("symbRatio"))
        return QString::number(symbol.aspect);
    return colorToRgba(symbol.color);
}

// The symbol text with the field of the key replaced ("symbolDim" sets the size).
QString withSymbolField(const QString &symbolText, const QString &key, const QString &value)
{
    // Parsing, changing one field and writing the whole symbol back keeps the other fields. An
    // unknown key changes no field but still sends the text through the parser and the writer.
    PlotSymbol symbol = parseSymbol(symbolText);
    // Going through double accepts decimal input and cuts it: "2.7" becomes 2. Text that is no
    // number becomes 0, which does no harm for a colour, as that branch reads the value itself.
    const int number = int(value.toDouble());
    if (key == QLatin1String("symbRot"))
        symbol.rotation = number;
    else if (key == QLatin1String("symbPen"))
        symbol.penWidth = number;
    else if (key == QLatin1String("symbSize") || key == QLatin1String("symbolDim"))
        symbol.size = number;
    else if (key == QLatin1String("symbRatio"))
        symbol.aspect = number;
    else if (key == QLatin1String("symbColor"))
        symbol.color = colorFromText(value);
    return symbolToText(symbol);
}

// The number format ("format…", four fields) or label text ("label…", three fields) with
// the field of the key set to the value.
QString withNumberField(const QString &fieldsText, const QString &key, const QString &value)
{
    // The padding makes the fixed indexes below valid for short texts. Only the first two fields
    // can be set here; of the format's four, applyFormatSettings later takes the third for the
    // check boxes. With "3,2,1,0", key "formatR" and value "5", the result is "3,5,1,0".
    const bool format = key.startsWith(QLatin1String("format"));
    QStringList fields = splitPadded(fieldsText, QLatin1Char(','), format ? 4 : 3, QStringLiteral("0"));
    const QString first = format ? QStringLiteral("formatE") : QStringLiteral("label1");
    const QString second = format ? QStringLiteral("formatR") : QStringLiteral("label2");
    if (key == first)
        fields[0] = value;
    else if (key == second)
        fields[1] = value;
    return fields.join(QLatin1Char(','));
}

// The text shown for the precision lines of X ("precX") or Y ("precY").
QString precisionText(const QString &key, const QString &value)
{
    // One text holds both digits, X first and Y second, and the padding makes sure that the second
    // exists. For "13", "precX" shows the text for 1 and "precY" the one for 3.
    const QString padded = padRight(value, 2, QStringLiteral("0"));
    const QChar c = padded[key == QLatin1String("precY") ? 1 : 0];
    static const char *const texts[] = {"keine", "1 Zeile (+= Abweichung)", "2 Zeilen (Unter-, Obergrenze)",
                                        "3 Zeilen (Ellipse für X und Y)"};
    // digitValue gives -1 for a character that is no digit. Such a character, or a digit above 3,
    // shows the raw padded text instead of reading past the four texts.
    const int n = c.digitValue();
    return n >= 0 && n <= 3 ? QString::fromUtf8(texts[n]) : padded;
}

// The text shown for a size ("b= h=") or a range ("min= max=") given as "first,second".
QString sizeOrRangeText(bool size, const QString &value)
{
    // Padding with empty text keeps fields[1] valid for a lone number: "5" as a size shows "b=5
    // h=".
    const QStringList fields = splitPadded(value, QLatin1Char(','), 2, QString());
    return size ? QStringLiteral("b=") + fields[0] + QStringLiteral("  h=") + fields[1]
                : QStringLiteral("min=") + fields[0] + QStringLiteral("  max=") + fields[1];
}

// Shows a font given as its text in the label: its family and size, in the font itself.
void showFont(QLabel *label, const QString &value)
{
    QFont font;
    // A text that can't be read as a font falls back to the application's default font, while the
    // label still shows the first two fields of the text as given, so "Sans,10,-1" shows "Sans
    // 10".
    if (!font.fromString(value))
        font = QFont();
    const QStringList fields = splitPadded(value, QLatin1Char(','), 2, QString());
    label->setFont(font);
    label->setText(fields[0] + QStringLiteral("   ") + fields[1]);
}

// The text shown for the graph settings of X and Y ("x;y"; a lone ";" shows as blank).
QString graphSettingText(const QString &value)
{
    // The lone ";" is replaced before the split; otherwise it would give two empty parts and show
    // bare "X:" and "Y:" captions. "a;b" shows "X: a   Y: b", and a text without ";" is shown
    // unchanged.
    const QString v = value == QLatin1String(";") ? QStringLiteral(" ") : value;
    const QStringList parts = v.split(QLatin1Char(';'));
    return parts.size() >= 2 ? QStringLiteral("X: ") + parts[0] + QStringLiteral("   Y: ") + parts[1] : v;
}

// Tells the layouts from `widget` up to `top` that `widget` grew: they keep the sizes of
// their widgets until they are told.
void relayoutUpTo(QWidget *widget, QWidget *top)
{
    // The walk also ends at a null parent, so a widget outside `top` can't run it off the end.
    // `top` itself is left out of the loop and only has its own layout invalidated afterwards.
    for (QWidget *w = widget; w && w != top; w = w->parentWidget()) {
        if (w->layout())
            w->layout()->invalidate();
        w->updateGeometry();
    }
    if (top->layout())
        top->layout()->invalidate();
}

}   // namespace

// Joins the names whose place in the i-th mark text holds "1", one per line: marks "101" over the
// names A, B, C give A and C. The shorter of marks and names sets the end. Missing lists or an
// index out of range give an empty text, which setButLabValue takes as "leave the label alone".
QString butLabTextFromBits(int i, const QStringList *names, const QStringList *selections)
{
    if (!names || !selections || i < 0 || i >= selections->size())
        return QString();
    const QString &bits = selections->at(i);
    QStringList chosen;
    for (int p = 0; p < bits.size() && p < names->size(); ++p) {
        if (bits[p] == QLatin1Char('1'))
            chosen << names->at(p);
    }
    return chosen.join(QLatin1Char('\n'));
}

// The index isn't checked and the companion is cast unchecked, so callers must pass a valid button
// index whose companion is a QLabel.
QLabel *lomChoice::butLabLabel(int index) const
{
    return static_cast<QLabel *>(butLabEntries[index].companion);
}

// Replaces an earlier value of the same key. Once resetGroup has handled "ArtDisplay",
// valueMapGiven is false and further values are dropped here.
void lomChoice::storeValue(const QString &key, const QString &value)
{
    // A dialog without a value map keeps none (its callers read the labels instead).
    if (valueMapGiven)
        valueMap.insert(key, value);
}

// The search runs from the end, so of two buttons with the same key the later one is found.
// Without a match the result is -1, which setButLabValue ignores.
int lomChoice::butLabIndexOfKey(const QString &key) const
{
    for (int i = int(butLabEntries.size()) - 1; i >= 0; --i) {
        if (butLabEntries[i].arguments[1] == key)
            return i;
    }
    return -1;
}

// Tries the sources in a fixed order: label keys through keyValue, keys that start blank, fields
// of the symbol being edited, and last the stored settings. Only the last source needs `settings`,
// so the others work in a dialog without them. An empty result means that there is nothing to
// show.
QString lomChoice::settingValue(const QString &key, bool useDefault) const
{
    if (key.startsWith(QLatin1String("label")))
        return keyValue(key);
    static const QStringList blanks = listOrThrow<QString>({QStringLiteral("dbFileOpen"), QStringLiteral("ArtDbFields"), QStringLiteral("dbUeberTxt"),
                                                            QStringLiteral("ArtDbStatus"), QStringLiteral("ArtDbRank"), QStringLiteral("ArtDbTax"),
                                                            QStringLiteral("ArtDbLayers"), QStringLiteral("DOSELECT"), QStringLiteral("graphGradLo"),
                                                            QStringLiteral("graphGradHi")});
    // One space, not an empty text: setButLabValue returns early on an empty value and would leave
    // the old label text standing.
    if (blanks.contains(key))
        return QStringLiteral(" ");
    static const QStringList symbolKeys = listOrThrow<QString>({QStringLiteral("symbRot"), QStringLiteral("symbPen"),
                                                                QStringLiteral("symbSize"), QStringLiteral("symbRatio"),
                                                                QStringLiteral("symbColor")});
    // The fields come from editValue, so it must already hold the symbol text. refreshButLabs
    // loads it when it reaches a symbol button, which makes the order of the buttons matter: a
    // field button placed before it still shows the earlier symbol.
    if (symbolKeys.contains(key))
        return symbolField(editValue, key);
    if (!settings)
        return QString();
    const SettingsEntry *entries[] = {&settings->tbCellFont, &settings->tbHeaderFont,
                                      &settings->tbCellDim, &settings->tbHeaderDim,
                                      &settings->PrfSettings, &settings->DetCodeSettings,
                                      &settings->graphOfsLegend, &settings->graphTxtAxes};
    // The entries are matched by their key text, so a button shows a setting only if its key
    // equals that of one of the entries listed here.
    for (const SettingsEntry *entry : entries) {
        if (entry->key != key)
            continue;
        QString value = settings->getValue(*entry, useDefault);
        // Both forms mean that no axis text is set; the space makes the label go blank instead of
        // keeping its old text.
        if (key == QLatin1String("graphTxtAxes") && (value.isEmpty() || value == QLatin1String(";")))
            value = QStringLiteral(" ");
        return value;
    }
    // "dbFileCoding" shows the builder's source-file options once their dialog exists.
    return QString();
}

// Works out the value of each button from its function word and key and hands it to
// setButLabValue. That call does more than draw: it turns the buttons idle and may write to
// valueMap and editValue, so a refresh isn't free of side effects.
void lomChoice::refreshButLabs()
{
    for (int i = 0; i < butLabEntries.size(); ++i) {
        const QString &f = butLabEntries[i].functions[1];
        const QString &key = butLabEntries[i].arguments[1];
        QString value;
        if (f == QLatin1String("DODBLISTDLG")) {
            // The button's own index picks the mark text, so nameSelections must run parallel to
            // butLabEntries.
            value = butLabTextFromBits(i, names, nameSelections);
        } else if (f == QLatin1String("DODBSETUP") || f == QLatin1String("DOLISTDLG")
                   || f == QLatin1String("DOCHECKDLG")) {
            value = keyValue(key);
        } else if (f == QLatin1String("DODETCODES")) {
            value = detCodeSummary(key);
        } else if (f == QLatin1String("DOARTDBDLG") && key == QLatin1String("dbFileCoding")) {
            value = importSourceOptions(false);
        } else if (f == QLatin1String("DOPREC")) {
            value = keyValue(QStringLiteral("PrecVar"));
        } else if (f == QLatin1String("DOLAB")) {
            value = keyValue(QStringLiteral("LabVar"));
        } else if (f == QLatin1String("DOVAR") || f == QLatin1String("DOSYMBOL")
                   || f == QLatin1String("DOPALETTE")) {
            // editValue and editDefault exist once per dialog, so with several such buttons the
            // last one decides what they hold. The default sits in the map under the key with a
            // "D" added.
            editValue = keyValue(key);
            editDefault = keyValue(key + QLatin1Char('D'));
            value = editValue;
        } else if (f == QLatin1String("DOGRAPHSETTING")) {
            value = keyValue(key);
            // remove() changes the string it is called on, hence the copy. A value of blanks alone
            // becomes ";", which graphSettingText shows as a blank label.
            if (QString(value).remove(QLatin1Char(' ')).isEmpty())
                value = QStringLiteral(";");
        } else if (f == QLatin1String("DOFILEOPEN")) {
            // A file button has no value to start from; the blank, unlike an empty text, still
            // reaches the label.
            value = QStringLiteral(" ");
        } else {
            value = settingValue(key, false);
        }
        setButLabValue(i, value);
    }
}

// Shows a value in the label of button i in the form its function word asks for, and keeps the
// edited state in step. Both refreshButLabs and a new answer can come through here, so a value
// must look the same from either side. An index out of range does nothing.
void lomChoice::setButLabValue(int i, const QString &value)
{
    if (i < 0 || i >= butLabEntries.size())
        return;
    // This stands before the empty test so that a button painted busy turns idle even if there is
    // no new value; label, valueMap and editValue then stay as they are.
    butLabEntries[i].widget->setStyleSheet(IdleStyle);
    if (value.isEmpty())
        return;
    const QString &f = butLabEntries[i].functions[1];
    const QString &key = butLabEntries[i].arguments[1];
    QLabel *label = butLabLabel(i);
    // Changes one field of the symbol in editValue and redraws the preview, which for index -1 is
    // the dialog's first label rather than the label of a button.
    const auto withSymbol = [&](const QString &field, const QString &v) {
        editValue = withSymbolField(editValue, field, v);
        drawSymbolLabel(-1, editValue);
    };

    QString v = value;
    if (f == QLatin1String("DOLISTDLG") || f == QLatin1String("DOCHECKDLG")
        || f == QLatin1String("DODB")) {
        // The map keeps the full mark text, while the label shows only the number of chosen items:
        // "0120" shows 2.
        storeValue(key, v);
        label->setText(QString::number(countOneOrTwo(v)) + QStringLiteral(" Items gewählt"));
    } else if (f == QLatin1String("DONUM")) {
        label->setText(v);
        // Number buttons edit parts of one shared text: format and label keys replace a field of a
        // comma list, symbol keys a field of the symbol, which is also redrawn. Other keys change
        // only the label.
        if (key.startsWith(QLatin1String("format")) || key.startsWith(QLatin1String("label")))
            editValue = withNumberField(editValue, key, v);
        else if (key.startsWith(QLatin1String("symb")))
            withSymbol(key, v);
    } else if (f == QLatin1String("DOSIZE") || f == QLatin1String("DORANGE")) {
        label->setText(sizeOrRangeText(f == QLatin1String("DOSIZE"), v));
        // A symbol has a single size, so only the first of the two fields is used: "8,12" sets the
        // size to 8.
        if (key == QLatin1String("symbolDim"))
            withSymbol(key, splitPadded(v, QLatin1Char(','), 2, QString())[0]);
    } else if (f == QLatin1String("DOFONT")) {
        showFont(label, v);
    } else if (f == QLatin1String("DOCOLOR")) {
        if (key == QLatin1String("symbColor")) {
            // The symbol colour is brought into the rgba form first, so that the label's text, its
            // background and editValue all come from the same notation. Other colours are shown as
            // they were given.
            v = colorToRgba(colorFromText(v));
            withSymbol(key, v);
        }
        label->setStyleSheet(labelStyle(v));
        label->setText(v);
    } else if (f == QLatin1String("DOSYMBOL")) {
        // The text is cleared before the drawing, because setText on a QLabel also removes its
        // pixmap; in the other order the symbol would vanish.
        label->setText(QString());
        drawSymbolLabel(i, v);
        editValue = v;
    } else if (f == QLatin1String("DOPREC")) {
        label->setText(precisionText(key, v));
    } else if (f == QLatin1String("DOPALETTE")) {
        drawPaletteLabel(i);
    } else if (f == QLatin1String("DOVAR")) {
        label->setText(QString());
        // drawVarLabel gets only the index and not the value, so editValue is set before the call.
        editValue = v;
        drawVarLabel(i);
    } else if (f == QLatin1String("DODBSETUP")) {
        // The map keeps the whole path, the label only its last part: "/data/a.db" shows "a.db".
        storeValue(key, v);
        label->setText(QFileInfo(v).fileName());
    } else if (f == QLatin1String("DOGRADIENT")) {
        label->setText(v);
    } else if (f == QLatin1String("DOGRAPHSETTING")) {
        label->setText(graphSettingText(v));
    } else if (f == QLatin1String("DOARTDBDLG")) {
        label->setText(key == QLatin1String("dbFileOpen") ? QFileInfo(v).fileName() : v);
    } else if (f == QLatin1String("DOFILEOPEN")) {
        // The answer holds the path in one line; the label shows it in as many as it takes.
        const QString name = QFileInfo(v).fileName();
        label->setProperty(ButLabAnswerProperty, name + QLatin1Char('\n') + v);
        // The widths are measured in the label's own font, so the line breaks fit the text as it
        // is drawn.
        label->setText(name + QLatin1Char('\n') + pathInLines(v, label->fontMetrics(), PathLineWidth));
        // Before the dialog is shown, its layout is still to be worked out, so only a visible one
        // needs this. The old layout sizes must be dropped before fitIntoScreen runs, or it would
        // work with the label's former height.
        if (isVisible()) {
            relayoutUpTo(label, this);
            fitIntoScreen();
        }
    } else {
        label->setText(v);
    }
}

// Spreads the format text over the controls: the first two fields go to the labels of the first
// two buttons, the third to the check boxes, and the fourth stays in editValue only. The labels
// are set directly, not through setButLabValue, so editValue isn't rewritten on the way.
void lomChoice::applyFormatSettings()
{
    const QStringList fields = splitPadded(editValue, QLatin1Char(','), 4, QStringLiteral("0"));
    for (int i = 0; i < 2 && i < butLabEntries.size(); ++i)
        butLabLabel(i)->setText(fields[i]);
    setChecks(fields[2]);
}

// A negative index means the dialog's first plain label, which serves as the symbol preview; other
// indexes mean the label of that button. If there is no such label, nothing is drawn.
void lomChoice::drawSymbolLabel(int index, const QString &symbol)
{
    QLabel *label = nullptr;
    if (index < 0)
        label = labelEntries.isEmpty() ? nullptr : static_cast<QLabel *>(labelEntries[0].widget);
    else if (index < butLabEntries.size())
        label = butLabLabel(index);
    if (label)
        label->setPixmap(makeSymbolPixmap(parseSymbol(symbol)));
}

void lomChoice::resetEditedValue()
{
    editValue = editDefault;
    refreshButLabs();
}

// Copies the value of each "KeyD" onto "Key", then redraws the buttons from the map. Only values
// of existing entries are written and none are inserted, so the iterator stays valid during the
// loop.
void lomChoice::resetValuesToDefaults()
{
    // Keys without a default of their own (defaults among them) keep their value.
    for (auto it = valueMap.begin(); it != valueMap.end(); ++it) {
        const auto found = valueMap.constFind(it.key() + QLatin1Char('D'));
        if (found != valueMap.constEnd())
            it.value() = found.value();
    }
    refreshButLabs();
}

void lomChoice::resetLaySettings()
{
    setChecks(keyValue(QStringLiteral("graphLaySettingsD")));
    resetValuesToDefaults();
}

void lomChoice::resetVarSettings()
{
    // The display dialogs carry their default mode words as "modusD".
    QString defaults = keyValue(QStringLiteral("VarSettingsD"));
    if (defaults == QLatin1String("0"))
        defaults = keyValue(QStringLiteral("modusD"));
    // The defaults are mode words, so varModeChecks turns them into the check text that setChecks
    // takes. The values behind the buttons are reset separately by the next call.
    setChecks(varModeChecks(defaults));
    resetValuesToDefaults();
}

// Starts the sub-dialog of the button that has the focus; without one, nothing happens. The word
// in functions[1] is the same one that refreshButLabs and setButLabValue go by, so a new word
// needs a branch in each place where the general one doesn't fit.
void lomChoice::doButLabFunc()
{
    const int i = focusedButLab();
    if (i < 0)
        return;
    butLabEntries[i].widget->setStyleSheet(BusyStyle);
    const QString f = butLabEntries[i].functions[1];
    if (f == QLatin1String("DOFONT")) {
        doFont(i);
    } else if (f == QLatin1String("DOSIZE") || f == QLatin1String("DORANGE")) {
        doSize(i);
    } else if (f == QLatin1String("DOLINEDLG")) {
        doLineDlg(i);
    } else if (f == QLatin1String("DOLISTDLG")) {
        doListDlg(i, database);
    } else if (f == QLatin1String("DOCHECKDLG")) {
        doCheckDlg(i);
    } else if (f == QLatin1String("DOPREC")) {
        doPrec(i);
    } else if (f == QLatin1String("DOSCALE")) {
        doScale(i);
    } else if (f == QLatin1String("DONUM")) {
        doNum(i);
    } else if (f == QLatin1String("DOGRAPHSETTING")) {
        doGraphSetting(i);
    } else if (f == QLatin1String("DOLAB")) {
        doLab(i);
    } else if (f == QLatin1String("DOSELECT")) {
        doSelect(i);
    } else if (f == QLatin1String("DOCOLOR")) {
        doColor(i);
    } else if (f == QLatin1String("DOPALETTE")) {
        doPalette(i);
    } else if (f == QLatin1String("DOVAR")) {
        doVar(i);
    } else if (f == QLatin1String("DOGRADIENT")) {
        doGradient(i);
    } else if (f == QLatin1String("DOTRANS")) {
        doTrans(i);
    } else if (f == QLatin1String("DOSYMBOL")) {
        doSymbol(i);
    } else if (f == QLatin1String("DODETCODES")) {
        doDetCodes(i);
    } else if (f == QLatin1String("DODBSETUP")) {
        doDbSetup(i);
    } else if (f == QLatin1String("DODBLISTDLG")) {
        doDbListDlg(i);
    } else if (f == QLatin1String("DOARTDBDLG")) {
        doArtDbDlg(i);
    } else if (f == QLatin1String("DOFILEOPEN")) {
        doFileOpen(i);
    }
}

void lomChoice::doButtonFunc()
{
    const int index = focusedButton();
    if (index < 0)
        return;
    const QString f = buttonEntries[index].functions[1];
    const QString argument = buttonEntries[index].arguments[1];
    if (f == QLatin1String("DOQUIT")) {
        // Both answers close with QDialog::Rejected, so the caller must tell them apart by
        // resultFlag: 2 for "Yes", 1 for anything else. The results are collected before done()
        // ends the dialog.
        resultFlag = argument == QLatin1String("Yes") ? 2 : 1;
        collectResults();
        done(QDialog::Rejected);
    } else if (f == QLatin1String("DORESET")) {
        resetGroup(argument);
    } else if (f == QLatin1String("DOADBIMPORT")) {
        if (argument == QLatin1String("check"))
            checkBuilderList();
    } else if (f == QLatin1String("DOGRAPHPALETTE")) {
        doGraphPalette(argument);
    } else if (f == QLatin1String("DODELETE")) {
        deleteSelectedItems();
    } else if (f == QLatin1String("DOIMPORTAUSWAHL")) {
        doImportSelection(argument);
    } else if (f == QLatin1String("DOEINSTEDITOR")) {
        if (argument == QLatin1String("mainToolBar"))
            MainToolBarDialog(settings);
        else if (argument == QLatin1String("toolBars"))
            ToolBarsDialog(settings);
        else if (argument == QLatin1String("KeyMouse"))
            ViewCursorDialog(settings);
    }
}

// Puts one group of values back to its defaults. The groups up to "txtAxes" work on the dialog's
// own values, with "DbSettings" testing for settings itself; those after it read stored settings
// and are skipped when there are none. An unknown group does nothing.
void lomChoice::resetGroup(const QString &group)
{
    // Writes the same text into every line edit of the dialog: "0" for the legend offsets, an
    // empty text for the axis texts.
    const auto lines = [this](const QString &text) {
        for (const ChoiceEntry &entry : lineEntries)
            static_cast<QLineEdit *>(entry.widget)->setText(text);
    };
    if (group == QLatin1String("DbSettings")) {
        if (!settings)
            return;
        QMap<QString, QString> files;
        settings->getDbFiles(files, true);
        loadValueMap(&files);
        refreshButLabs();
    } else if (group == QLatin1String("ArtDisplay")) {
        // The map is emptied and also marked as not given, so that storeValue doesn't start
        // filling it again during the refresh.
        valueMap.clear();
        valueMapGiven = false;
        refreshButLabs();
    } else if (group == QLatin1String("SymbolSetting")) {
        editValue = editDefault;
        refreshButLabs();
        if (symbolMode)
            refreshRadioChoice(QLatin1Char('i'));
    } else if (group == QLatin1String("LaySettings")) {
        resetLaySettings();
    } else if (group == QLatin1String("GraphSettings") || group == QLatin1String("LabelSettings")) {
        resetValuesToDefaults();
    } else if (group == QLatin1String("VarSettings")) {
        resetVarSettings();
    } else if (group == QLatin1String("PrfSettings")) {
        resetCheckSettings();
    } else if (group == QLatin1String("FormatSettings")) {
        editValue = editDefault;
        // refreshButLabs wouldn't do here, since settingValue has no branch for the format keys
        // and the labels would keep their old numbers.
        applyFormatSettings();
    } else if (group == QLatin1String("ofsLegend")) {
        lines(QStringLiteral("0"));
    } else if (group == QLatin1String("txtAxes")) {
        lines(QString());
    } else if (settings) {
        // The second argument asks for the default instead of the current value. The getValue
        // branches put it into the controls only and write nothing back to the settings.
        if (group == QLatin1String("CursorOptions"))
            setChecks(settings->getValue(settings->tbCursorOptions, true));
        else if (group == QLatin1String("tbCellDim"))
            setTwoLines(settings->getValue(settings->tbCellDim, true));
        else if (group == QLatin1String("tbHeaderDim"))
            setTwoLines(settings->getValue(settings->tbHeaderDim, true));
        else if (group == QLatin1String("BorderSettings"))
            setChecks(settings->getValue(settings->edBorderSettings, true));
        else if (group == QLatin1String("ResultSettings"))
            setChecks(settings->getValue(settings->edResultSettings, true));
        else if (group == QLatin1String("EditorSettings"))
            resetEditorSettings();
        else if (group == QLatin1String("mainToolBar"))
            setMainToolBarChecks(true);
        else if (group == QLatin1String("toolBars"))
            setToolChecks(true);
        else if (group == QLatin1String("PunktSettings"))
            resetPointSettings(true);
    }
}

void lomChoice::deleteSelectedItems()
{
    QListWidget *first = list(0);
    if (!first)
        return;
    // A reference, so that assigning to it below updates the list entry itself.
    QList<int> &ids = listEntries[0].idRows;
    // Going from the last row to the first keeps the numbers of the rows still to be visited
    // unchanged when an item is taken out.
    for (int r = first->count() - 1; r >= 0; --r) {
        if (!first->item(r)->isSelected())
            continue;
        // takeItem hands the item over to the caller, so it has to be deleted here.
        delete first->takeItem(r);
        // Id marks follow their items.
        QList<int> kept;
        for (int id : std::as_const(ids)) {
            // The mark of the removed row is dropped and marks below it move up by one: with marks
            // 1, 3, 5 and row 3 removed, 1 and 4 remain.
            if (id != r)
                kept << (id > r ? id - 1 : id);
        }
        ids = kept;
    }
    updateLineCounter();
}

// Runs the builder's check and write, with its progress in the dialog's first label, and lists the
// errors in a table if it failed. A true result of checkAndWrite means failure.
void lomChoice::checkBuilderList()
{
    if (!builder)
        return;
    QLabel *progress = labelEntries.isEmpty() ? nullptr : static_cast<QLabel *>(labelEntries[0].widget);
    QStringList errors;
    const bool failed = builder->checkAndWrite(
        [progress](const QString &text) {
            if (!progress)
                return;
            progress->setText(text);
            // The check runs inside this call without returning to the event loop, so an ordinary
            // update would show only at the end; repaint draws each text at once.
            progress->repaint();
        },
        errors);
    if (!failed || errors.isEmpty())
        return;
    TableRequest request;
    request.title = QStringLiteral("Fehler");
    request.size = QSize(700, 500);
    request.rowLabelColumn = -1;
    request.headerLine = 0;
    // The request only points to the local list, so `errors` must outlive the window; it does, as
    // the window is deleted in the next statement.
    request.lines = &errors;
    // The window is deleted as soon as openTableWindow returns, so it can be read only while that
    // call is running.
    delete openTableWindow(request, this, true);
}
