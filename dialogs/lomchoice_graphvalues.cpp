// Graph sub-dialogs of the choice dialog: precision, scale range, numbers, axis texts and
// offsets, point labels, attribute and factor choices, and the value maps they build.
#include "lomchoice.h"

#include <memory>

#include <QInputDialog>

#include "interaction.h"
#include "memoryshortage.h"
#include "lombuf.h"
#include "lomsettings.h"
#include "messages.h"
#include "plotsymbol.h"
#include "textfunctions.h"

namespace {

// A part that is no whole number counts 0.
int wholeNumber(const QString &text)
{
    // The ok flag decides the result: " 3 " gives 3, while "2.5", "x" and an empty text give 0.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

}   // namespace

// Edits one digit of PrecVar. The axis's current digit goes into the setRadio tag of the nested
// dialog, and after OK the chosen radio index replaces that digit and leaves the other axis alone:
// "02" with choice 1 for X becomes "12".
void lomChoice::doPrec(int index)
{
    if (index < 0 || index >= butLabEntries.size())
        return;
    // One digit per axis: X first, then Y.
    QString prec = padRight(keyValue(QStringLiteral("PrecVar")), 2, QStringLiteral("0"));
    // Every argument other than precY is taken as the X axis.
    const int axis = butLabEntries[index].arguments[1] == QLatin1String("precY") ? 1 : 0;
    ChoiceRequest request;
    request.descriptor = QStringLiteral("<icon DateiVorlage><setRadio ") + prec[axis]
                         + QStringLiteral(">Genauigkeitsangabe ")
                         + (axis == 1 ? QStringLiteral("Y") : QStringLiteral("X"))
                         + QStringLiteral(";$---Radio;;keine;1 Zeile (+- Abweichung)"
                                          ";2 Zeilen (Unter- und Obergrenze)"
                                          ";<disable>3 Zeilen (Ellipse für X und Y)");
    const auto dialog = runNestedChoice(request, settings);
    // The range check keeps '0' + radioIndex a single character from '0' to '3'. A larger index or
    // the -1 of no choice would put a character into the string that is no valid digit for the
    // next setRadio tag.
    if (dialog && dialog->resultFlag == ChoiceOk && dialog->radioIndex >= 0 && dialog->radioIndex <= 3) {
        prec[axis] = QLatin1Char(char('0' + dialog->radioIndex));
        storeValue(QStringLiteral("PrecVar"), prec);
    }
    // Runs after a cancel too, with the digits as they were read, whereas storeValue above runs
    // only after OK.
    setButLabValue(index, prec);
}

// Opens the scale dialog for the variable named by the button's argument, one of S1, S2 and S3,
// which the NumVar descriptor of varDialogDescriptor passes in its doScale tags.
void lomChoice::doScale(int index)
{
    if (index < 0 || index >= butLabEntries.size())
        return;
    static const QMap<QString, QString> titles{{QStringLiteral("S1"), QStringLiteral("Skala Variable 1")},
                                               {QStringLiteral("S2"), QStringLiteral("Skala Variable 2")},
                                               {QStringLiteral("S3"), QStringLiteral("Skala Variable 3")}};
    ChoiceRequest request;
    // QMap::value gives an empty text for an argument that is not in the map, so the dialog then
    // opens without a title.
    request.descriptor = titles.value(butLabEntries[index].arguments[1])
                         + QStringLiteral(";$---Label;Skalenbereich;Untergrenze;Obergrenze"
                                          ";$---Check;;Basis 0;$---Button;;Zurücksetzen"
                                          ";$+++Line;(beides -1 = automatisch);-1;-1"
                                          ";$---Combo;Skalen-Transformation;keine,Wurzel,Log10");
    // The answers are not used, and the button keeps the mark of its click.
    runNestedChoice(request, settings);
}

// Asks for one whole number. The button's argument chooses the title, the range and the part of
// editValue that supplies the start value. The result goes to setButLabValue alone; a caller such
// as doLab reads the collected numbers from the nested dialog's editValue and stores them itself.
void lomChoice::doNum(int index)
{
    if (index < 0 || index >= butLabEntries.size())
        return;
    const QString key = butLabEntries[index].arguments[1];
    QString title;
    QString label;
    int start = 0;
    int low = 0;
    int high = 0;
    // Four comma-separated numbers are read here: formatR takes the second and other format keys
    // take the first. With "3,5,0,0" formatR starts at 5.
    if (key.startsWith(QLatin1String("format"))) {
        const QStringList parts = splitPadded(editValue, QLatin1Char(','), 4, QStringLiteral("0"));
        title = key == QLatin1String("formatR") ? QStringLiteral("Stellen in Statistiken")
                                                : QStringLiteral("Stellen in Tabellen");
        label = QStringLiteral("2 .. 10");
        start = wholeNumber(parts.at(key == QLatin1String("formatR") ? 1 : 0));
        low = 2;
        high = 10;
    } else if (key.startsWith(QLatin1String("label"))) {
        // The parts are read as in the format branch: label2 takes the second, other label keys
        // the first. The lower limit stays at its initial 0.
        const QStringList parts = splitPadded(editValue, QLatin1Char(','), 3, QStringLiteral("0"));
        title = QStringLiteral("Anzahl Zeichen");
        label = QStringLiteral("0 .. 15");
        start = wholeNumber(parts.at(key == QLatin1String("label2") ? 1 : 0));
        high = 15;
    } else if (key.startsWith(QLatin1String("symb"))) {
        // The symbol keys read the start value from a field of the parsed symbol instead of a
        // comma part. A key that matches none of the branches leaves title and label empty and the
        // range at 0 to 0.
        const PlotSymbol symbol = parseSymbol(editValue);
        if (key == QLatin1String("symbRot")) {
            title = QStringLiteral("Drehung");
            label = QStringLiteral("-180 .. 180");
            start = symbol.rotation;
            low = -180;
            high = 180;
        } else if (key == QLatin1String("symbPen")) {
            title = QStringLiteral("Strichstärke");
            label = QStringLiteral("0, 1 .. 32  (0 = gefüllt)");
            start = symbol.penWidth;
            high = 32;
        } else if (key == QLatin1String("symbRatio")) {
            title = QStringLiteral("Seitenverhältnis");
            label = QStringLiteral("-100 .. 100  (0 = 1:1)");
            start = symbol.aspect;
            low = -100;
            high = 100;
        } else if (key == QLatin1String("symbSize")) {
            title = QStringLiteral("Symbolgrösse");
            label = QStringLiteral("0 .. 64");
            start = symbol.size;
            high = 64;
        }
    }
    // The number's dialog is a window of its own.
    requireRoom();
    QInputDialog ask(this);
    ask.setInputMode(QInputDialog::IntInput);
    ask.setWindowTitle(title);
    ask.setLabelText(label);
    // The range must be set before the value. The spin box clamps a value to the range in force,
    // so a rotation of -90 set first would be raised to the default minimum of 0.
    ask.setIntRange(low, high);
    ask.setIntStep(1);
    ask.setIntValue(start);
    // A cancel falls back to the start value, so the button is given a number on both paths.
    const int number = interaction().execDialog(ask, title) == QDialog::Accepted ? ask.intValue() : start;
    setButLabValue(index, QString::number(number));
}

// Builds the descriptor for axis titles (kind txt) or, for another kind, for offsets, with the two
// parts of the value as the preset line texts. Offsets "10;-5" preset the horizontal line with 10
// and the vertical line with -5.
QString lomChoice::graphSettingDescriptor(const QString &kind, const QString &value)
{
    // Splitting gives at least one part, even from an empty value, so appending a single part is
    // enough to make parts.at(1) valid.
    QStringList parts = value.split(QLatin1Char(';'));
    if (parts.size() < 2)
        parts << (kind == QLatin1String("txt") ? QString() : QStringLiteral("0"));
    if (kind == QLatin1String("txt"))
        return QStringLiteral("<icon DateiVorlage>Achsenanschriften (Texte);$---Line;Anschrift X-Achse;")
               + parts.at(0) + QStringLiteral(";$---Line;Anschrift Y-Achse;") + parts.at(1)
               + QStringLiteral(";$---Button;;Zurücksetzen <doReset txtAxes>");
    return QStringLiteral("<icon DateiVorlage>Offsets;$---Line;Waagrecht: nach rechts (+), nach links (-);")
           + parts.at(0) + QStringLiteral(";$---Line;Senkrecht: nach unten (+), nach oben (-);")
           + parts.at(1) + QStringLiteral(";$---Button;;Zurücksetzen<doReset ofsLegend>");
}

// Runs the dialog for axis titles or offsets and stores both lines as one text joined by ';', the
// form graphSettingDescriptor splits again at the next opening.
void lomChoice::doGraphSetting(int index)
{
    if (index < 0 || index >= butLabEntries.size())
        return;
    const QString key = butLabEntries[index].arguments[1];
    // Only graphTxtAxes leads to the title form; other keys get the offset form, yet the value is
    // read and stored under the key itself.
    const QString kind = key == QLatin1String("graphTxtAxes") ? QStringLiteral("txt")
                                                              : QStringLiteral("ofs");
    ChoiceRequest request;
    request.descriptor = graphSettingDescriptor(kind, keyValue(key));
    const auto dialog = runNestedChoice(request, settings);
    // After a cancel the button receives an empty value, but storeValue is not reached, so the
    // stored setting remains.
    if (!dialog || dialog->resultFlag != ChoiceOk) {
        setButLabValue(index, QString());
        return;
    }
    // Two parts always: a third one (a ';' typed into a title) is not kept.
    const QString value = dialog->lineTexts.value(0) + QLatin1Char(';') + dialog->lineTexts.value(1);
    storeValue(key, value);
    setButLabValue(index, value);
}

// Edits the two character counts of LabVar. The nested dialog has two buttons that call doNum with
// label1 and label2, and its editValue brings the new numbers back. A cancel leaves LabVar alone
// and gives the button an empty value.
void lomChoice::doLab(int index)
{
    if (index < 0 || index >= butLabEntries.size())
        return;
    const QStringList current =
        splitPadded(keyValue(QStringLiteral("LabVar")), QLatin1Char(','), 2, QStringLiteral("0"));
    const QStringList defaults =
        splitPadded(keyValue(QStringLiteral("LabVarD")), QLatin1Char(','), 2, QStringLiteral("0"));
    // Current values go under the plain name and defaults under the name with a D added. LabVar
    // "5,3" gives label1 the 5 and label2 the 3. The request holds only the map's address, so the
    // map must live until the nested dialog has returned.
    const QMap<QString, QString> map{{QStringLiteral("label1"), current.at(0)},
                                     {QStringLiteral("label1D"), defaults.at(0)},
                                     {QStringLiteral("label2"), current.at(1)},
                                     {QStringLiteral("label2D"), defaults.at(1)}};
    ChoiceRequest request;
    request.descriptor = QStringLiteral(
        "Label zu Datenpunkten (0,0 = keines)"
        ";$---ButLab;Anzahl Zeichen 1. Wort;Anz. Zeichen 1<doNum label1><small>"
        ";$---ButLab;Anzahl Zeichen 2. Wort;Anz. Zeichen 2<doNum label2><small>"
        ";$---Button;<bold>Label zurücksetzen;Zurücksetzen<doReset LabelSettings>");
    request.valueMap = &map;
    const auto dialog = runNestedChoice(request, settings);
    if (!dialog || dialog->resultFlag != ChoiceOk) {
        setButLabValue(index, QString());
        return;
    }
    // Just the first two numbers are kept, although doNum splits the same text into three.
    const QStringList numbers =
        splitPadded(dialog->editValue, QLatin1Char(','), 2, QStringLiteral("0"));
    const QString value = numbers.at(0) + QLatin1Char(',') + numbers.at(1);
    storeValue(QStringLiteral("LabVar"), value);
    setButLabValue(index, value);
}

// Handles the attribute and factor buttons. Their choices are kept in settings rather than in the
// key values, hence the extra check for settings in the guard below.
void lomChoice::doSelect(int index)
{
    if (index < 0 || index >= butLabEntries.size() || !settings)
        return;
    const QString key = butLabEntries[index].arguments[1];
    QString label = QStringLiteral("---");
    if (key == QLatin1String("attrNum") || key == QLatin1String("attrCat")) {
        // chosen refers directly to the selection inside settings, so the dialog works on the copy
        // made below. Editing the reference would change the settings even when the user cancels.
        AttrSelection &chosen =
            key == QLatin1String("attrNum") ? settings->numSelection : settings->catSelection;
        AttrSelection edited = chosen;
        if (editArtDisplay(key, edited, settings, document, database, this)) {
            chosen = edited;
            // An accepted dialog with no attribute chosen is still stored, but the button then
            // keeps the text "---".
            if (countAttrChoices(chosen) > 0)
                label = QStringLiteral("Item gewählt");
        }
        setButLabValue(index, label);
    } else if (key == QLatin1String("facScores")) {
        const QString choice = askFactorScores();
        // An empty answer, which a cancel gives, leaves chosenFactor at its earlier value.
        if (!choice.isEmpty()) {
            settings->chosenFactor = choice;
            label = QStringLiteral("Faktor gewählt");
        }
        setButLabValue(index, label);
    } else if (key == QLatin1String("vectors")) {
        showMessage(QStringLiteral("vectors"), QString());
    }
}

// Returns the check characters directly followed by the first entry of the list selection, without
// a separator: checks "1" and selection "F2,F5" give "1F2". An empty text means the dialog did not
// open or was not confirmed.
QString lomChoice::askFactorScores()
{
    // Without a document the factor list is offered empty.
    const QStringList rows = document ? document->getRowLabels(QLatin1Char('k')) : QStringList();
    ChoiceRequest request;
    request.descriptor = QStringLiteral(
        "<icon GraphikKarte>Scores neu zuordnen"
        ";$---Radio;Faktoren;Keine Faktoren;Faktoren berechnen (=Standard)<doEnableList a>"
        ";Faktoren aus Resultattabelle"
        ";$---Check;;Gewählte Faktoren kombinieren"
        ";$+++List;Faktoren wählen;<multi><doRespond a>");
    // The request keeps a pointer to the local list, so rows must stay alive while the dialog is
    // open.
    request.itemLists[0] = &rows;
    // The caller owns the dialog returned by openChoice. The unique_ptr keeps it alive until the
    // answers are read and deletes it on both return paths.
    const std::unique_ptr<lomChoice> dialog(
        openChoice(request, settings, document, database, nullptr, nullptr, true));
    if (!dialog || dialog->resultFlag != ChoiceOk)
        return QString();
    return dialog->checkString + dialog->listSelection.section(QLatin1Char(','), 0, 0);
}

// Pairs a value with its default under the name scheme shared by doLab and catVarValueMap: the key
// "SymbolDialog" gives the entries "SymbolDialog" and "SymbolDialogD".
QMap<QString, QString> lomChoice::keyDefaultMap(const QString &key, const QString &value,
                                                const QString &defaultValue)
{
    return {{key, value}, {key + QLatin1Char('D'), defaultValue}};
}

// Splits a display value at '$' into named entries for the nested variable dialog, each with its
// default beside it. "Mod1 110$L$C$S" gives modus "Mod1 110", legend "L", color "C" and shape "S".
QMap<QString, QString> lomChoice::catVarValueMap(const QString &value, const QString &defaultValue)
{
    const QStringList parts = splitPadded(value, QLatin1Char('$'), 5, QString());
    const QStringList defaults = splitPadded(defaultValue, QLatin1Char('$'), 5, QString());
    QMap<QString, QString> map;
    // The order must match the one in which doVar joins the text again: modes, legend, color,
    // shape. Swapping two names would exchange their values each time the dialog is confirmed.
    const char *const names[] = {"modus", "legend", "color", "shape"};
    // Four of the five requested parts enter the map; text after a fourth '$' is left out.
    for (int i = 0; i < 4; ++i) {
        const QString name = QLatin1String(names[i]);
        map.insert(name, parts.at(i));
        map.insert(name + QLatin1Char('D'), defaults.at(i));
    }
    return map;
}
