// A main window over a small survey table, and scripted answers for the analysis and comparison dialogs.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>

#include "actiontrigger.h"
#include "filefolder.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "choiceanswer.h"
#include "lomchoice.h"
#include "lomed.h"
#include "lomtable.h"
#include "scriptedseam.h"
#include "testpaths.h"
#include "windowchanged.h"

// Six relevés in two groups, covers in percent. Header rows: 0 Aufnahme, 1 Gruppe, 2 Hang,
// 3 Höhe, 4 pH; species rows: 0 Fagus, 1 Oxalis, 2 a comment, 3 Carex, 4 Poa, 5 Juncus.
inline const char *const AnalysisTableText =
    "T\tAufnahme\t\tR1\tR2\tR3\tR4\tR5\tR6\n"
    "T\tGruppe\t\tA\tA\tA\tB\tB\tB\n"
    "T\tHang\t\tN\tS\tN\tS\tN\ts\n"
    "F\tHöhe\t\t812\t790\t845\t900\t870\t880\n"
    "F\tpH\t\t5.1\t4.8\t5.5\t6.2\t6\t6.8\n"
    "A\tFagus sylvatica\t\t50\t30\t40\t\t\t5\n"
    "A\tOxalis acetosella\t\t10\t\t20\t5\t\t\n"
    "K\tKrautschicht\t\t\t\t\t\t\t\n"
    "A\tCarex flava\t\t\t\t\t30\t60\t20\n"
    "A\tPoa annua\t\t5\t5\t\t10\t20\t\n"
    "A\tJuncus effusus\t\t\t2\t\t\t5\t40\n";

// What a scripted choice dialog answers before OK; empty fields keep the dialog's own state.
struct DialogAnswer {
    int radio = -1;                            // the radio to check, counted over the whole dialog
    QString checks;                            // one character per check box, '0' unchecked
    QList<int> combos;                         // combo i shows this index (-1 keeps it)
    QStringList comboTexts;                    // editable combo i gets this text (empty keeps it)
    QStringList lists;                         // list i selects the items whose character is '1'
    std::function<void(lomChoice &)> before;   // anything else, before OK
};

// Answers a choice dialog as `answer` says and presses OK; `seen` receives the items of its lists.
inline ScriptedInteraction::DialogHandler answerChoice(DialogAnswer answer,
                                                       QList<QStringList> *seen = nullptr)
{
    return [answer, seen](QDialog &d) {
        auto &choice = static_cast<lomChoice &>(d);
        if (answer.before)
            answer.before(choice);
        if (answer.radio >= 0)
            choice.checkRadio(answer.radio);
        if (!answer.checks.isEmpty())
            choice.setChecks(answer.checks);
        const QList<QComboBox *> combos = entryWidgets<QComboBox>(choice, ComboKind);
        for (int i = 0; i < combos.size(); ++i) {
            QComboBox *combo = combos.at(i);
            if (i < answer.combos.size() && answer.combos.at(i) >= 0)
                combo->setCurrentIndex(answer.combos.at(i));
            if (i < answer.comboTexts.size() && !answer.comboTexts.at(i).isEmpty())
                combo->setCurrentText(answer.comboTexts.at(i));
        }
        const QList<QListWidget *> lists = entryWidgets<QListWidget>(choice, ListKind);
        for (int l = 0; l < lists.size(); ++l) {
            QListWidget *list = lists.at(l);
            if (seen) {
                QStringList items;
                for (int i = 0; i < list->count(); ++i)
                    items << list->item(i)->text();
                seen->append(items);
            }
            if (l >= answer.lists.size())
                continue;
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setSelected(i < answer.lists.at(l).size() && answer.lists.at(l).at(i) == QLatin1Char('1'));
        }
        choice.onOkButtonClicked();
        return choice.result();
    };
}

// Sixteen boxes of the determination dialog: the ten indices, three summaries, three name options.
inline QString determinationChecks(std::initializer_list<int> indices)
{
    QString checks(16, QLatin1Char('0'));
    for (int i : indices)
        checks[i] = QLatin1Char('2');
    return checks;
}

// The lines a result window shows (its first row is the line that also heads its columns),
// cells joined by TAB.
inline QStringList shownLines(const lomTable &window)
{
    return window.listText().split(QLatin1Char('\n'));
}

// Keeps the lines of a modal result window and closes it.
inline ScriptedInteraction::DialogHandler keepLines(QStringList &lines)
{
    return [&lines](QDialog &d) {
        lines = shownLines(static_cast<lomTable &>(d));
        return 0;
    };
}

class AnalysisWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString source = programDir();
        QFile::link(source + QStringLiteral("/lomarixDlg.$ms"), dir.path(QStringLiteral("lomarixDlg.$ms")));
        QFile::link(source + QStringLiteral("/DB"), dir.path(QStringLiteral("DB")));
        tablePath = dir.write(QStringLiteral("aufnahmen.tab"), QString::fromUtf8(AnalysisTableText));
        const QStringList arguments{QStringLiteral("lomarix"), tablePath};
        window = std::make_unique<Lomed>(nullptr, dir.path(), &arguments);
        window->saveSettingsOnClose = false;
        window->settings.setDeckSetting(QStringLiteral("2"));   // covers in percent
        window->resize(900, 600);
    }

    void trigger(const char *name) { triggerAction(*window, name); }

    // Whether the table counts as changed (the save question would come).
    bool changed() const { return windowChanged(*window); }
    LomBuf &doc() const { return *window->bufInterface->document(); }
    int kopfRows() const { return doc().kopfRowCount(); }
    // The label and the cells of a header row (table coordinates).
    QString kopfLabel(int row) const { return doc().getCellText({1, row, 1}); }
    QString kopfType(int row) const { return doc().getCellText({1, row, 0}); }
    QStringList kopfValues(int row) const
    {
        QStringList cells;
        for (int c = 0; c < doc().columnCount(); ++c)
            cells << doc().getCellText({2, row, c});
        return cells;
    }
    // The header row with this label, counted from the end; -1 when there is none.
    int lastKopfRow(const QString &label) const
    {
        for (int r = kopfRows() - 1; r >= 0; --r)
            if (kopfLabel(r) == label)
                return r;
        return -1;
    }
    // Every message, question and catalogue complaint shown so far.
    void expectNoCatalogueComplaint() const
    {
        for (const QString &text : seam.shownTexts())
            EXPECT_FALSE(text.contains(QStringLiteral("Unbekannter Dialog"))) << text.toStdString();
    }

    ScriptedSeam seam;   // built before the window, gone after it
    FileFolder dir;
    QString tablePath;
    std::unique_ptr<Lomed> window;
};
