// A main window over a program folder with a small species list and trait tables of its own.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

#include "actiontrigger.h"
#include "printtexts.h"
#include "choiceanswer.h"
#include "choicedescriptor.h"
#include "filefolder.h"
#include "lombufinterface.h"
#include "lomchoice.h"
#include "lomed.h"
#include "lomedform.h"
#include "lomtable.h"
#include "scriptedseam.h"
#include "testpaths.h"
#include "windowchanged.h"

// Readable failure output of texts.

// The species list as the list builder writes it: a sedge aggregate with a subspecies and
// its synonym, a beech, wood sorrel and an alpine grass.
inline QString fixtureSpeciesList()
{
    return QStringLiteral(
        "$ lstaggrsub\t1 frm.;1 var.;1 subsp.;1 spec.;0 aggr.;1 sect.;9 sensu;8 cf.\n"
        "$ taxname\tTaxon_name\ts\n$ plain\tTaxon_plain\ts\n$ hitax\tHigh_Taxa\ts\n"
        "$ status\tStatus\ts\n$ taxnr\tTaxon_ID\ti\n$ rank\tTaxon_rank\ti\n"
        "$ partof\tPart_of\ts\n$ synto\tSynonym_to\ti\n$ layer\tTaxon_layer\ts\n"
        "Carex flava L.\tCarex flava\t\tA\t0\t4\t3\t\t3\n"
        "Carex flava subsp. lepidocarpa (Tausch) Lange\tCarex flava subsp. lepidocarpa\t\tA\t1\t3\t0\t\t3\n"
        "Carex lepidocarpa Tausch\tCarex lepidocarpa\t\tS\t2\t4\t\t1\t3\n"
        "Carex flava aggr.\tCarex flava aggr.\t\tA\t3\t5\t\t\t3\n"
        "Fagus sylvatica L.\tFagus sylvatica\t\tA\t4\t4\t\t\t1\n"
        "Oxalis acetosella L.\tOxalis acetosella\t\tA\t5\t4\t\t\t3\n"
        "Poa alpina L.\tPoa alpina\t\tA\t6\t4\t\t\t3");
}

class SpeciesWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::link(programDir() + QStringLiteral("/lomarixDlg.$ms"), dir.path(QStringLiteral("lomarixDlg.$ms")));
        QDir(dir.path()).mkdir(QStringLiteral("DB"));
        dir.write(QStringLiteral("DB/SpeciesListCH.txt"), fixtureSpeciesList());
        dir.write(QStringLiteral("DB/IndicatorValuesCH.txt"),
                  QStringLiteral("Taxon\tF\tR\nFagus sylvatica\t3\t4\nOxalis acetosella\t3\t2\nCarex flava\t4\t4"));
        dir.write(QStringLiteral("DB/RedListCH.txt"), QStringLiteral("Taxon\tRL\nCarex flava\tNT"));
        dir.write(QStringLiteral("DB/LocalNamesCH.txt"),
                  QStringLiteral("Taxon\tDeutsch\tFrançais\nFagus sylvatica\tBuche\tHêtre\n"
                                 "Oxalis acetosella\tSauerklee\tOxalide"));
        dir.write(QStringLiteral("DB/DistribListCH.txt"), QStringLiteral("Taxon\tJura\nFagus sylvatica\t1"));
    }

    // Opens the window on a table of one header row and the species rows
    // ("name|cover 1|cover 2").
    void open(const QStringList &species)
    {
        QString text = QStringLiteral("T\tAufnahme\t\tR1\tR2\n");
        for (const QString &row : species) {
            const QStringList parts = row.split(QLatin1Char('|'));
            text += QStringLiteral("A\t") + parts.value(0) + QStringLiteral("\t\t") + parts.value(1)
                    + QLatin1Char('\t') + parts.value(2) + QLatin1Char('\n');
        }
        const QString path = dir.write(QStringLiteral("arten.tab"), text);
        const QStringList arguments{QStringLiteral("lomarix"), path};
        window = std::make_unique<Lomed>(nullptr, dir.path(), &arguments);
        window->saveSettingsOnClose = false;
        window->resize(900, 600);
    }

    void trigger(const char *name) { triggerAction(*window, name); }
    // Whether the table counts as changed (the save question would come).
    bool changed() const { return windowChanged(*window); }

    // Puts the cursor on a table cell.
    void cursorTo(int area, int row, int col) { window->gotoCell(RlomCell{area, row, col}, true, false, false); }

    // The species names of all species rows.
    QStringList names() const
    {
        QStringList out;
        for (int r = 0; r < window->bufInterface->getCount(QLatin1Char('A')); ++r)
            out << window->bufInterface->getCellText(false, RlomCell{3, r, 1});
        return out;
    }

    // The cursor's table cell.
    RlomCell cursor() const { return window->bufInterface->toTableCell(window->currentCell); }

    // The result windows of the main window with that title.
    QList<lomTable *> tableWindows(const QString &title) const
    {
        QList<lomTable *> found;
        for (lomTable *t : window->findChildren<lomTable *>())
            if (t->windowTitle() == title)
                found << t;
        return found;
    }

    // Answers the next choice dialog with radio button `index` and OK, or Cancel for -1.
    void answerRadio(int index)
    {
        seam.answerDialog(answerWithRadio(index));
    }

    // Answers the next "Ersetzen?" question; its label goes to `questions`.
    void answerReplace(ReplaceCode answer, bool all = false)
    {
        seam.answerDialog(answerReplaceQuestion(answer, all, questions));
    }

    // Answers the next list dialog with its row `row` and OK; the items go to `offered`.
    void answerList(int row) { seam.answerDialog(answerListRow(row, offered)); }

    ScriptedSeam seam;   // built before the window, gone after it
    FileFolder dir;
    std::unique_ptr<Lomed> window;
    QStringList questions;
    QStringList offered;
};
