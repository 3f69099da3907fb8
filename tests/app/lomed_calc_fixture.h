// A main window over a small survey table for the calculation commands, and scripted answers for their dialogs.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <memory>

#include "lombuf.h"
#include "lombufinterface.h"
#include "lomchoice.h"
#include "lomed.h"
#include "lomtable.h"
#include "scriptedseam.h"
#include "testpaths.h"

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// How a test answers one choice dialog: the radio to check, the check boxes that end up
// checked (when `checks` is given), the rows selected in lists, combo and line texts.
struct DialogAnswer {
    int radio = -1;
    std::optional<QList<int>> checks;
    QMap<int, QList<int>> lists;
    QMap<int, QString> combos;
    QMap<int, int> comboIndexes;
    QMap<int, QString> lines;
    bool cancel = false;
    std::function<void(lomChoice &)> inspect;   // sees the dialog as it opened
};

inline ScriptedInteraction::DialogHandler answerChoice(DialogAnswer a)
{
    return [a](QDialog &d) {
        auto &choice = static_cast<lomChoice &>(d);
        if (a.inspect)
            a.inspect(choice);
        if (a.cancel) {
            choice.onCancelButtonClicked();
            return choice.result();
        }
        if (a.radio >= 0)
            static_cast<QAbstractButton *>(choice.entries(RadioKind).at(a.radio).widget)->setChecked(true);
        if (a.checks) {
            const QList<ChoiceEntry> &boxes = choice.entries(CheckKind);
            for (int i = 0; i < boxes.size(); ++i)
                static_cast<QAbstractButton *>(boxes.at(i).widget)->setChecked(a.checks->contains(i));
        }
        for (auto it = a.lists.begin(); it != a.lists.end(); ++it) {
            auto *list = static_cast<QListWidget *>(choice.entries(ListKind).at(it.key()).widget);
            list->clearSelection();
            for (int row : it.value())
                list->item(row)->setSelected(true);
        }
        for (auto it = a.combos.begin(); it != a.combos.end(); ++it)
            static_cast<QComboBox *>(choice.entries(ComboKind).at(it.key()).widget)->setCurrentText(it.value());
        for (auto it = a.comboIndexes.begin(); it != a.comboIndexes.end(); ++it)
            static_cast<QComboBox *>(choice.entries(ComboKind).at(it.key()).widget)->setCurrentIndex(it.value());
        for (auto it = a.lines.begin(); it != a.lines.end(); ++it)
            static_cast<QLineEdit *>(choice.entries(LineKind).at(it.key()).widget)->setText(it.value());
        choice.onOkButtonClicked();
        return choice.result();
    };
}

// Keeps the lines of a modal result window and closes it.
inline ScriptedInteraction::DialogHandler readResultWindow(QStringList *lines)
{
    return [lines](QDialog &d) {
        auto &window = static_cast<lomTable &>(d);
        *lines = window.listText().split(QLatin1Char('\n'));
        return 0;
    };
}

// Six relevés: numeric site data, two categorisations, an ID and three species.
class CalcFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString source = programDir();
        QFile::link(source + QStringLiteral("/lomarixDlg.$ms"), dir.filePath(QStringLiteral("lomarixDlg.$ms")));
        QFile::link(source + QStringLiteral("/DB"), dir.filePath(QStringLiteral("DB")));
        tablePath = dir.filePath(QStringLiteral("aufnahmen.tab"));
        QFile out(tablePath);
        if (out.open(QIODevice::WriteOnly))
            out.write(tableText().toUtf8());
        out.close();
        const QStringList arguments{QStringLiteral("lomarix"), tablePath};
        window = std::make_unique<Lomed>(nullptr, dir.path(), &arguments);
        window->saveSettingsOnClose = false;
        window->resize(900, 600);
    }

    virtual QString tableText() const
    {
        return QStringLiteral(
            "T\tAufnahme\t\tR1\tR2\tR3\tR4\tR5\tR6\n"
            "F\tHöhe\t\t812\t790\t845\t900\t760\t830\n"
            "F\tpH\t\t5.1\t4.8\t6.2\t6.8\t4.5\t5.9\n"
            "I\tArtenzahl\t\t23\t19\t31\t35\t17\t28\n"
            "T\tTyp\t\tA\tA\tB\tB\tA\tB\n"
            "T\tJahr\t\t2001\t2001\t2001\t2002\t2002\t2002\n"
            "T\tFläche\t\tP1\tP2\tP3\tP1\tP2\tP3\n"
            "A\tFagus sylvatica\t\t3\t\t1\t2\t+\tr\n"
            "A\tOxalis acetosella\t\t+\t2\tr\t1\t\t3\n"
            "A\tCarex sylvatica\t\t1\t1\t2\t\tr\t+\n");
    }

    void trigger(const char *name)
    {
        QAction *action = window->findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }

    LomBuf &doc() const { return *window->bufInterface->buf; }
    int kopfRows() const { return doc().kopfRowCount(); }
    // The label and the data cells of header row `row`.
    QString kopfLabel(int row) const { return doc().getCellText(RlomCell{1, row, 1}); }
    QStringList kopfValues(int row) const
    {
        QStringList values;
        for (int c = 0; c < doc().columnCount(); ++c)
            values << doc().getCellText(RlomCell{2, row, c});
        return values;
    }
    QStringList speciesValues(int row) const
    {
        QStringList values;
        for (int c = 0; c < doc().columnCount(); ++c)
            values << doc().getCellText(RlomCell{4, row, c});
        return values;
    }
    // The header row with the label; -1 when none.
    int kopfRowOf(const QString &label) const
    {
        for (int i = 0; i < kopfRows(); ++i)
            if (kopfLabel(i) == label)
                return i;
        return -1;
    }

    ScriptedSeam seam;   // built before the window, gone after it
    QTemporaryDir dir;
    QString tablePath;
    std::unique_ptr<Lomed> window;
};
