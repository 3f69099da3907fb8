// A main window over a program folder of its own (a name with blanks, quotes and a backslash) for the settings, help and exchange commands.
#pragma once

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <memory>

#include "actiontrigger.h"
#include "choiceanswer.h"
#include "filefolder.h"
#include "fileio_fixture.h"
#include "lombufinterface.h"
#include "lomchoice.h"
#include "lomed.h"
#include "scriptedseam.h"
#include "testpaths.h"
#include "windowchanged.h"

class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = dir.path();
        ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/RCode")));
        const QString source = programDir();
        // The catalogue is copied so that a test can add languages to it.
        ASSERT_TRUE(QFile::copy(source + QStringLiteral("/lomarixDlg.$ms"), catalogue()));
        QFile::link(source + QStringLiteral("/DB"), folder + QStringLiteral("/DB"));
        for (const char *name : {"/RCode/extern.tab", "/RCode/startLomarix.txt"})
            ASSERT_TRUE(QFile::copy(source + QString::fromLatin1(name), folder + QString::fromLatin1(name)));
        tablePath = dir.write(QStringLiteral("aufnahmen.tab"),
                              "T\tAufnahme\t\tR1\tR2\tR3\tR4\nF\tH\xC3\xB6he\t\t812.5\t790\t845\t801\n"
                              "A\tFagus sylvatica\t\t3\t\t1\t\nA\tOxalis acetosella\t\t+\t2\tr\t\n"
                              "A\tAcer pseudoplatanus\t\t1\t1\t\t\n");
        start({QStringLiteral("lomarix"), tablePath});
    }

    // A new window over the folder, as a new start of the program; the settings are not
    // written when it closes.
    void start(const QStringList &arguments)
    {
        window.reset();
        window = std::make_unique<Lomed>(nullptr, folder, &arguments);
        window->saveSettingsOnClose = false;
        window->resize(900, 600);
    }

    QString catalogue() const { return folder + QStringLiteral("/lomarixDlg.$ms"); }
    QString settingsPath() const { return folder + QStringLiteral("/lomarixSettings.$vp"); }

    void trigger(const char *name) { triggerAction(*window, name); }
    // Whether the table counts as changed (the save question would come).
    bool changed() const { return windowChanged(*window); }

    // A cell in table coordinates.
    QString cell(int area, int row, int col) const
    {
        return window->bufInterface->document()->getCellText(RlomCell{area, row, col});
    }
    int count(char kind) const { return window->bufInterface->getCount(QLatin1Char(kind)); }

    // The texts shown since `from`.
    QStringList shownSince(int from) const
    {
        QStringList texts = seam.shownTexts();
        return texts.mid(from);
    }

    ScriptedSeam seam;                                                  // built before the window, gone after it
    FileFolder dir{QStringLiteral("Lomarix \"R\" Ordner's \\ Test")};   // the program folder
    QString folder;
    QString tablePath;
    std::unique_ptr<Lomed> window;
};

// OK with radio `radio` checked.
inline ChoiceAnswers radioAnswer(int radio)
{
    ChoiceAnswers answers;
    answers.radio = radio;
    return answers;
}

// Entry `i` of a kind of a choice dialog as the button it is.
inline QAbstractButton *choiceButton(const lomChoice &dialog, ChoiceKind kind, int i)
{
    return entryWidget<QAbstractButton>(dialog, kind, i);
}

// A nested dialog answered with OK after `act` has set its widgets.
inline ScriptedInteraction::DialogHandler okAfter(std::function<void(lomChoice &)> act)
{
    return answerChoiceDialog(true, std::move(act));
}

// The index of the checked radio button of a choice dialog; -1 when none is.
inline int checkedRadio(const lomChoice &dialog)
{
    const QList<QAbstractButton *> radios = entryWidgets<QAbstractButton>(dialog, RadioKind);
    for (int i = 0; i < radios.size(); ++i)
        if (radios.at(i)->isChecked())
            return i;
    return -1;
}
