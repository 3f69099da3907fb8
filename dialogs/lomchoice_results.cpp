// Closing a choice dialog and its answers: OK, Cancel, keys, quit buttons and the value map.
#include "lomchoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "messages.h"
#include "numbertext.h"


// Turns widget state into plain answer members when the dialog closes, and takes caller data into
// the dialog. An accepting close runs from onOkButtonClicked through collectResults to done();
// Return, Enter and listSelectQuit join that path. Cancelling clears part of the answers and reads
// no widget. In the other direction, loadValueMap copies a value map and applyRequestLists keeps
// pointers to the caller's lists, and both then refresh what the dialog shows.
void lomChoice::collectResults()
{
    radioIndex = -1;
    for (int i = 0; i < radioEntries.size(); ++i) {
        if (static_cast<QRadioButton *>(radioEntries[i].widget)->isChecked())
            radioIndex = i;
    }
    comboIndexes.clear();
    comboTexts.clear();
    for (const ChoiceEntry &entry : comboEntries) {
        auto *combo = static_cast<QComboBox *>(entry.widget);
        comboIndexes << combo->currentIndex();
        comboTexts << combo->currentText();
    }
    lineTexts.clear();
    for (const ChoiceEntry &entry : lineEntries)
        lineTexts << static_cast<QLineEdit *>(entry.widget)->text();

    checkString.clear();
    for (const ChoiceEntry &entry : checkEntries) {
        // A CHKOFF box adds no character, so positions in checkString count the other boxes only:
        // if the second of three is CHKOFF, the third box is character 1.
        if (entry.functions[1] == QLatin1String("CHKOFF"))
            continue;
        // Adds the Qt::CheckState number to '0': unchecked gives '0', partially checked '1' and
        // checked '2', so a plain ticked box reads '2'.
        checkString += QChar(QLatin1Char('0').unicode()
                             + static_cast<QCheckBox *>(entry.widget)->checkState());
    }

    QStringList rows, selections, ids;
    for (const ChoiceEntry &entry : listEntries) {
        auto *widget = static_cast<QListWidget *>(entry.widget);
        rows << QString::number(widget->currentRow());
        // One flag per row: four rows with rows 1 and 2 selected give "0110", and an empty list
        // gives an empty string.
        QString flags(widget->count(), QLatin1Char('0'));
        for (const QItemSelectionRange &range : widget->selectionModel()->selection()) {
            for (int r = range.top(); r <= range.bottom(); ++r)
                flags[r] = QLatin1Char('1');
        }
        selections << flags;
        ids << joinInts(entry.idRows, QStringLiteral(" "));
    }
    listRows = rows.join(QLatin1Char(','));
    listSelection = selections.join(QLatin1Char(','));
    listIds = ids.join(QLatin1Char(','));

    if (allItems) {
        listItems.clear();
        if (QListWidget *first = list(0)) {
            for (int r = 0; r < first->count(); ++r)
                listItems << first->item(r)->text();
        }
    }
    QStringList labels;
    for (const ChoiceEntry &entry : butLabEntries) {
        const auto *label = static_cast<QLabel *>(entry.companion);
        // An answer stored on the label wins over its visible text, even when the stored answer is
        // an empty string.
        const QVariant answer = label->property(ButLabAnswerProperty);
        labels << (answer.isValid() ? answer.toString() : label->text());
    }
    butLabTexts = labels.join(QLatin1Char(';'));
}

void lomChoice::onOkButtonClicked()
{
    // The flag and the answers must be set before done(), which ends a modal run and emits
    // finished, so whoever reacts to that already finds them.
    resultFlag = ChoiceOk;
    collectResults();
    done(QDialog::Accepted);
}

void lomChoice::onCancelButtonClicked()
{
    resultFlag = ChoiceCancelled;
    radioIndex = -1;
    checkString.clear();
    comboTexts.clear();
    comboIndexes.clear();
    lineTexts.clear();
    done(QDialog::Rejected);
}

void lomChoice::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        onOkButtonClicked();
        return;
    case Qt::Key_Cancel:
        onCancelButtonClicked();
        return;
    default:
        QDialog::keyPressEvent(event);   // Escape rejects and leaves the answers alone
    }
}

void lomChoice::listSelectQuit()
{
    QListWidget *first = list(0);
    // One click can settle a single-selection list only; with multiple selection the user may
    // still want to pick more rows.
    if (first && first->selectionMode() == QAbstractItemView::SingleSelection)
        onOkButtonClicked();
}


void lomChoice::on_actKopieren()
{
    notImplemented(QStringLiteral("Kopieren"));
}

void lomChoice::on_actSpeichern()
{
    notImplemented(QStringLiteral("Speichern"));
}

void lomChoice::on_actLoeschen()
{
    notImplemented(QStringLiteral("Loeschen"));
}

void lomChoice::loadValueMap(const QMap<QString, QString> *map)
{
    if (!map)
        return;
    // The map is copied, so later changes in the dialog do not reach the caller's map.
    valueMap = *map;
    valueMapGiven = true;
    for (const char *key : {"FormatSettings", "label1", "label2"}) {
        // A value of "0" counts as not given. The first key with another value wins, and its
        // default is looked up under the key plus 'D', such as "label1D".
        const QString value = keyValue(QLatin1String(key));
        if (value != QLatin1String("0")) {
            editValue = value;
            editDefault = keyValue(QLatin1String(key) + QLatin1Char('D'));
            if (qstrcmp(key, "FormatSettings") == 0)
                applyFormatSettings();
            else
                refreshButLabs();
            return;
        }
    }
    const QString symbol = keyValue(QStringLiteral("SymbolDialog"));
    if (symbol != QLatin1String("0")) {
        editValue = symbol;
        editDefault = keyValue(QStringLiteral("SymbolDialogD"));
        symbolMode = true;
        refreshRadioChoice(QLatin1Char('i'));
    }
    showPaletteList(true);
}

void lomChoice::applyRequestLists(const ChoiceRequest &request)
{
    if (request.names)
        names = request.names;
    if (request.usedNameIndexes)
        usedNameIndexes = request.usedNameIndexes;
    if (!request.nameSelections)
        return;
    // Only the pointer is kept, so the caller's list has to outlive the dialog's use of it.
    nameSelections = request.nameSelections;
    for (int i = 0; i < butLabEntries.size(); ++i)
        static_cast<QLabel *>(butLabEntries[i].companion)->setText(butLabTextFromBits(i, names, nameSelections));
}
