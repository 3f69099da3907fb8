// The general value sub-dialogs behind ButLab entries: font, number pair, further strings,
// column list and check list, and the reset of the data-check settings.
#include "lomchoice.h"
#include "checkedlists.h"

#include <memory>

#include <QCheckBox>
#include <QComboBox>

#include "interaction.h"
#include "lomartdbin.h"
#include "lomartdbmodel.h"
#include "lombuf.h"
#include "lomsel.h"
#include "lomsettings.h"
#include "messages.h"
#include "numbertext.h"
#include "textcatalogue.h"
#include "textfunctions.h"

namespace {

// Gives the dialog title for a size key, or an empty title for a key not in the table.
QString sizeTitle(const QString &key)
{
    static const QMap<QString, QString> titles{
        {QStringLiteral("tbCellDim"), QStringLiteral("Dimension der Zellen")},
        {QStringLiteral("tbHeaderDim"), QStringLiteral("Dimension der Randfelder")},
        {QStringLiteral("symbolDim"), QStringLiteral("Grösse des Symbols")},
        {QStringLiteral("graphGradSiz"), QStringLiteral("Grössen-Gradient")},
        {QStringLiteral("graphGradRot"), QStringLiteral("Dreh-Gradient")}};
    return titles.value(key);
}

}   // namespace

void lomChoice::doFont(int index)
{
    const QString key = butLabEntries[index].arguments[1];
    QFont font;
    // A stored text that does not parse as a font falls back to the application's default font.
    if (!font.fromString(settingValue(key, false)))
        font = QFont();
    QString value;
    if (interaction().chooseFont(font, QString(), this)) {
        value = font.toString();
        // Just these two keys are written to the settings; for others the font goes only into the
        // button's value. Cancelling skips this and passes an empty value on.
        if (settings && key == QLatin1String("tbCellFont"))
            settings->setValue(value, settings->tbCellFont);
        else if (settings && key == QLatin1String("tbHeaderFont"))
            settings->setValue(value, settings->tbHeaderFont);
    }
    setButLabValue(index, value);
}

// Asks for a pair of numbers in a nested dialog whose layout comes from the text catalogue. The
// stored pair is split for the two input lines and joined with a comma again on OK, the form
// sizeFromText is given here. Without settings, or after cancelling, the button gets an empty
// value.
void lomChoice::doSize(int index)
{
    const ChoiceEntry &entry = butLabEntries[index];
    const QString key = entry.arguments[1];
    QString value;
    if (settings) {
        const IntPair numbers = sizeFromText(settingValue(key, false), QStringLiteral(","));
        const QString reset = key.isEmpty() ? QString() : QStringLiteral("<doReset ") + key + QLatin1Char('>');
        const QString catalogueKey = entry.functions[1] == QLatin1String("DORANGE")
                                         ? QStringLiteral("IdlgLomRange")
                                         : QStringLiteral("IdlgLomSize");
        ChoiceRequest request;
        // The catalogue text takes four parts in this order: title, reset tag, first and second
        // number. For symbolDim with 24 and 16 they are "Grösse des Symbols;<doReset
        // symbolDim>;24;16".
        request.descriptor = settings->lookupText(
            TextDialog, catalogueKey,
            listOrThrow<QString>({sizeTitle(key), reset, QString::number(numbers.first),
                                  QString::number(numbers.second)})
                .join(QLatin1Char(';')));
        const auto dialog = runNestedChoice(request, settings, this);
        if (dialog && dialog->resultFlag == ChoiceOk) {
            value = dialog->lineTexts.join(QLatin1Char(','));
            if (key == QLatin1String("tbCellDim"))
                settings->setValue(value, settings->tbCellDim);
            else if (key == QLatin1String("tbHeaderDim"))
                settings->setValue(value, settings->tbHeaderDim);
        }
    }
    setButLabValue(index, value);
}

void lomChoice::doLineDlg(int index)
{
    TextInputRequest request;
    request.title = QStringLiteral("Weitere Zeichenfolgen");
    request.label = QStringLiteral("(kommasepariert)");
    request.parent = this;
    QString text;
    QString value;
    // Cancelling and confirming an empty line are treated alike: nothing is added and the button
    // value is empty.
    if (interaction().inputText(request, text) && !text.isEmpty()) {
        if (builder)
            builder->choices.taxWordNames += QLatin1Char(',') + text;
        // Without a list from the caller, the dialog's own one is used, so the append below has a
        // target. Otherwise the caller's list itself grows.
        if (!names)
            names = &ownNames;
        *names << text.split(QLatin1Char(','));
        value = QStringLiteral("ergänzt:\n") + text;
    }
    setButLabValue(index, value);
}

void lomChoice::doListDlg(int index, lomArtDbModel *model)
{
    if (!model) {
        showMessage(QStringLiteral("Interner Fehler\nKeine Art-Datenbank zugeordnet"), QString(), this);
        setButLabValue(index, QString());
        return;
    }
    const QString key = butLabEntries[index].arguments[1];
    const QString current = keyValue(key);
    QString title;
    if (key == QLatin1String("ZW"))
        title = QStringLiteral("Zeigerwerte");
    else if (key == QLatin1String("RL"))
        title = QStringLiteral("Rote Liste");
    QStringList items;
    LomSel preselection;
    ChoiceRequest request;
    // The title doubles as the test for a known key: with another key the dialog opens with an
    // empty list and no preselection.
    if (!title.isEmpty()) {
        items = model->selectionItems(key);
        preselection.setMarks(current);
        request.preselections[0] = &preselection;
    }
    request.descriptor = title + QStringLiteral(";$---List;;<multi>");
    request.itemLists[0] = &items;
    const auto dialog = runNestedChoice(request, nullptr, this);
    setButLabValue(index, dialog && dialog->resultFlag == ChoiceOk ? dialog->listSelection : QString());
}

void lomChoice::doCheckDlg(int index)
{
    // Checked for every key, though only "Res" reads the document. The button's value is not
    // touched on this way out.
    if (!document) {
        showMessage(QStringLiteral("Interner Fehler:\nLomBuf nicht zugewiesen"), QString(), this);
        return;
    }
    const QString key = butLabEntries[index].arguments[1];
    const QString current = keyValue(key);
    QString title;
    QStringList items;
    if (key == QLatin1String("HiTax")) {
        title = QStringLiteral("Höhere Taxa");
        items = listOrThrow<QString>({QStringLiteral("Gattung"), QStringLiteral("Familie")});
    } else if (key == QLatin1String("Res")) {
        title = QStringLiteral("Resultate");
        items = document->getResultCaptions(QLatin1Char('a')).split(QLatin1Char(';'));
    } else {
        static const QMap<QString, QString> titles{
            {QStringLiteral("Attr"), QStringLiteral("Attribute")},
            {QStringLiteral("Local"), QStringLiteral("Lokalnamen")},
            {QStringLiteral("Distrib"), QStringLiteral("Verbreitungsdaten")}};
        title = titles.value(key);
        // An unknown key has no title and gets no items, and without a database the check list is
        // likewise empty.
        if (!title.isEmpty() && database)
            items = database->selectionItems(key);
    }
    ChoiceRequest request;
    // The current flags travel inside the descriptor, in the setChecks tag after the title, and
    // the items follow as its semicolon-separated tail.
    request.descriptor = title + QStringLiteral("<setChecks ") + current
                         + QStringLiteral(">;$---Check;;") + items.join(QLatin1Char(';'));
    const auto dialog = runNestedChoice(request, nullptr, this);
    // Cancelling hands the old flags back, so the value stays as it was.
    setButLabValue(index, dialog && dialog->resultFlag == ChoiceOk ? dialog->checkString : current);
}

// Puts the check settings back into the widgets from one flag string: characters 0 to 2 are the
// indexes of the first three combo boxes, and the check boxes follow from character 3. With
// "10201", the combos get 1, 0 and 2, the first box is off and the second on.
void lomChoice::resetCheckSettings()
{
    if (!settings)
        return;
    // Padding with zeros ensures that the first three characters exist, as the combo loop reads
    // them without a length check.
    const QString flags = padRight(settings->getValue(settings->PrfSettings, true), 32,
                                   QStringLiteral("0"));
    for (int i = 0; i < 3 && i < comboEntries.size(); ++i) {
        // digitValue() gives -1 for a character that is no digit; the first combo entry is chosen
        // then.
        const int digit = flags[i].digitValue();
        static_cast<QComboBox *>(comboEntries[i].widget)->setCurrentIndex(digit < 0 ? 0 : digit);
    }
    for (int i = 0; i < checkEntries.size(); ++i) {
        // The offset stays 3 even with fewer combo boxes. Boxes beyond the end of the flags are
        // switched off, which with 32 characters starts at the 30th box.
        const bool on = i + 3 < flags.size() && flags[i + 3] != QLatin1Char('0');
        static_cast<QCheckBox *>(checkEntries[i].widget)->setChecked(on);
    }
}
