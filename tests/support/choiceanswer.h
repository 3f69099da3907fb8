// Scripted answers to a choice dialog run through the seam, and typed access to its entries (for tests that link the dialogs).
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

#include "lomchoice.h"
#include "scriptedinteraction.h"
#include "smalldialogs.h"

// The widget of entry `index` among the entries of `kind`, as a `Widget`. A missing entry or
// one of another widget type stops the test program with a message naming the entry.
template <class Widget>
Widget *entryWidget(const lomChoice &choice, ChoiceKind kind, int index = 0)
{
    const QList<ChoiceEntry> &list = choice.entries(kind);
    Widget *widget = index >= 0 && index < list.size() ? qobject_cast<Widget *>(list.at(index).widget) : nullptr;
    if (!widget)
        qFatal("choice dialog: entry %d of kind %d is missing or not a %s (%lld entries of that kind)", index,
               int(kind), Widget::staticMetaObject.className(), qlonglong(list.size()));
    return widget;
}

// The widgets of every entry of `kind`, in order, each checked as entryWidget does.
template <class Widget>
QList<Widget *> entryWidgets(const lomChoice &choice, ChoiceKind kind)
{
    QList<Widget *> widgets;
    for (int i = 0; i < choice.entries(kind).size(); ++i)
        widgets << entryWidget<Widget>(choice, kind, i);
    return widgets;
}

// The current index of every combo box of the dialog, in order.
inline QList<int> comboIndexes(const lomChoice &choice)
{
    QList<int> indexes;
    for (QComboBox *combo : entryWidgets<QComboBox>(choice, ComboKind))
        indexes << combo->currentIndex();
    return indexes;
}

// Clicks the button entry that runs its function with `argument` ("<doReset PrfSettings>");
// a dialog without one fails the test.
inline void clickButtonFor(const lomChoice &choice, const QString &argument)
{
    const QList<ChoiceEntry> &buttons = choice.entries(ButtonKind);
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons.at(i).arguments[1] == argument) {
            entryWidget<QPushButton>(choice, ButtonKind, i)->click();
            return;
        }
    ADD_FAILURE() << "no button for " << argument.toStdString();
}

// The companion widget of that entry (the caption of a combo, the value label of a ButLab entry).
template <class Widget>
Widget *entryCompanion(const lomChoice &choice, ChoiceKind kind, int index = 0)
{
    const QList<ChoiceEntry> &list = choice.entries(kind);
    Widget *widget = index >= 0 && index < list.size() ? qobject_cast<Widget *>(list.at(index).companion) : nullptr;
    if (!widget)
        qFatal("choice dialog: entry %d of kind %d has no companion %s", index, int(kind),
               Widget::staticMetaObject.className());
    return widget;
}

// The states of the dialog's check boxes in their order, '1' for checked and '0' for not.
inline QString checkStates(const lomChoice &choice)
{
    QString states;
    for (const QAbstractButton *box : entryWidgets<QAbstractButton>(choice, CheckKind))
        states += box->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return states;
}

// The texts of the dialog's line edits in their order.
inline QStringList lineTexts(const lomChoice &choice)
{
    QStringList texts;
    for (const QLineEdit *line : entryWidgets<QLineEdit>(choice, LineKind))
        texts << line->text();
    return texts;
}

// Closes the choice dialog with OK or Cancel after `work` had its turn at it.
inline ScriptedInteraction::DialogHandler answerChoiceDialog(bool ok,
                                                             std::function<void(lomChoice &)> work = nullptr)
{
    return [ok, work](QDialog &d) {
        auto &choice = static_cast<lomChoice &>(d);
        if (work)
            work(choice);
        if (ok)
            choice.onOkButtonClicked();
        else
            choice.onCancelButtonClicked();
        return choice.result();
    };
}

// Checks radio button `index` (counted over the whole dialog) and presses OK, or presses
// Cancel for a negative index.
inline ScriptedInteraction::DialogHandler answerWithRadio(int index)
{
    return answerChoiceDialog(index >= 0, [index](lomChoice &choice) {
        if (index >= 0)
            entryWidget<QAbstractButton>(choice, RadioKind, index)->setChecked(true);
    });
}

// Answers a choice dialog by its first list: the list's items go to `offered`, then row `row`
// becomes current and OK is pressed, or Cancel for a negative row.
inline ScriptedInteraction::DialogHandler answerListRow(int row, QStringList &offered)
{
    return [row, &offered](QDialog &d) {
        auto &choice = static_cast<lomChoice &>(d);
        auto *list = entryWidget<QListWidget>(choice, ListKind);
        offered.clear();
        for (int i = 0; i < list->count(); ++i)
            offered << list->item(i)->text();
        if (row < 0) {
            choice.cancelButton()->click();
        } else {
            list->setCurrentRow(row);
            choice.okButton()->click();
        }
        return choice.result();
    };
}

// Answers the "Ersetzen?" question with the program's own codes: ReplaceYes "Ja, ersetzen",
// ReplaceNo "Nein" (OK), ReplaceCancelled Cancel; `all` ticks "Alle ersetzen" first. The
// question's label is appended to `labels`.
inline ScriptedInteraction::DialogHandler answerReplaceQuestion(ReplaceCode answer, bool all, QStringList &labels)
{
    return [answer, all, &labels](QDialog &d) {
        auto &choice = static_cast<lomChoice &>(d);
        labels << entryWidget<QLabel>(choice, LabelKind)->text();
        if (all)
            entryWidget<QCheckBox>(choice, CheckKind)->setChecked(true);
        if (answer == ReplaceYes)
            entryWidget<QPushButton>(choice, ButtonKind)->click();
        else if (answer == ReplaceNo)
            choice.okButton()->click();
        else
            choice.cancelButton()->click();
        return choice.result();
    };
}
