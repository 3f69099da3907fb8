// A main window over a temporary program folder, with helpers that answer choice dialogs through the seam.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "actiontrigger.h"
#include "choiceanswer.h"
#include "filefolder.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomchoice.h"
#include "lomed.h"
#include "scriptedseam.h"
#include "testpaths.h"
#include "windowchanged.h"

// What a test answers in one choice dialog; untouched entries keep what the dialog opened with.
struct ChoiceAnswers {
    int radio = -1;                            // radio to check, counted over the dialog
    QList<int> checks;                         // check boxes to check
    QMap<int, int> comboIndexes;               // combo box -> item to choose
    QMap<int, QString> comboTexts;             // editable combo box -> text typed
    QMap<int, QList<int>> listRows;            // list -> the only rows selected
    bool ok = true;                            // false: Cancel
    QMap<int, QString> lineTexts;              // line edit -> text typed
    std::function<void(lomChoice &)> before;   // runs first: reads or presets the dialog
};

inline ChoiceAnswers cancelled()
{
    ChoiceAnswers answers;
    answers.ok = false;
    return answers;
}

inline ScriptedInteraction::DialogHandler answerChoice(ChoiceAnswers answers)
{
    return [answers](QDialog &d) {
        auto &choice = static_cast<lomChoice &>(d);
        if (answers.before)
            answers.before(choice);
        if (answers.radio >= 0)
            entryWidget<QAbstractButton>(choice, RadioKind, answers.radio)->setChecked(true);
        for (int i : answers.checks)
            entryWidget<QAbstractButton>(choice, CheckKind, i)->setChecked(true);
        for (auto it = answers.comboIndexes.begin(); it != answers.comboIndexes.end(); ++it)
            entryWidget<QComboBox>(choice, ComboKind, it.key())->setCurrentIndex(it.value());
        for (auto it = answers.comboTexts.begin(); it != answers.comboTexts.end(); ++it)
            entryWidget<QComboBox>(choice, ComboKind, it.key())->setEditText(it.value());
        for (auto it = answers.listRows.begin(); it != answers.listRows.end(); ++it) {
            auto *list = entryWidget<QListWidget>(choice, ListKind, it.key());
            list->clearSelection();
            for (int row : it.value()) {
                // A list shorter than the test expects (its program file missing) fails
                // the test instead of ending the test program.
                if (QListWidgetItem *item = list->item(row))
                    item->setSelected(true);
                else
                    ADD_FAILURE() << "list " << it.key() << " has no row " << row << " of " << list->count();
            }
        }
        for (auto it = answers.lineTexts.begin(); it != answers.lineTexts.end(); ++it)
            entryWidget<QLineEdit>(choice, LineKind, it.key())->setText(it.value());
        if (answers.ok)
            choice.onOkButtonClicked();
        else
            choice.onCancelButtonClicked();
        return choice.result();
    };
}

class FileioFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString source = programDir();
        QFile::link(source + QStringLiteral("/lomarixDlg.$ms"), dir.path(QStringLiteral("lomarixDlg.$ms")));
        QFile::link(source + QStringLiteral("/DB"), dir.path(QStringLiteral("DB")));
        tablePath = dir.write(QStringLiteral("aufnahmen.tab"),
                              "T\tAufnahme\t\tR1\tR2\tR3\nF\tH\xC3\xB6he\t\t812.5\t790\t845\n"
                              "A\tFagus sylvatica\t\t3\t\t1\nA\tOxalis acetosella\t\t+\t2\tr\n");
        const QStringList arguments{QStringLiteral("lomarix")};
        window = std::make_unique<Lomed>(nullptr, dir.path(), &arguments);
        window->saveSettingsOnClose = false;
        window->resize(900, 600);
    }

    void trigger(const char *name) { triggerAction(*window, name); }

    void openTable()
    {
        seam.answerFile(tablePath);
        trigger("action_ffnen");
    }

    // A cell in table coordinates.
    QString cell(int area, int row, int col) const
    {
        return window->bufInterface->document()->getCellText(RlomCell{area, row, col});
    }
    int count(char kind) const { return window->bufInterface->getCount(QLatin1Char(kind)); }
    bool changed() const { return windowChanged(*window); }

    // Types a text into a view cell as the cell editor does.
    void typeInto(const RlomCell &viewCell, const QString &text)
    {
        QString written = text;
        window->bufInterface->beginEdit(viewCell);
        window->bufInterface->setCellText(true, viewCell, written, 1);
        window->refreshPanes();
    }

    ScriptedSeam seam;   // built before the window, gone after it
    FileFolder dir;
    QString tablePath;
    std::unique_ptr<Lomed> window;
};
