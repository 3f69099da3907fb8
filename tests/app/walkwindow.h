// The main window the action walks start from: the demonstration table named at the start, in a folder of the program's files; and the fixture of the walks that press its actions.
#pragma once

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "filefolder.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomed.h"
#include "testpaths.h"
#include "walkseam.h"

// Fills `folder` with the program's files, an empty help file for the help command to hand to
// the desktop, and a copy of the demonstration table, whose path it returns.
inline QString fillWalkFolder(const QString &folder)
{
    const QString program = programDir();
    copyProgramFiles(program, folder);
    writeOrFail(folder + QStringLiteral("/LOMARIX_Hilfe.chm"), QByteArray());
    const QString demoPath = folder + QStringLiteral("/Demo.tab");
    QFile::copy(program + QStringLiteral("/Demo.tab"), demoPath);
    return demoPath;
}

// The main window of the program in `folder`, started with `tablePath` named, shown at the
// walks' size; it writes no settings when it closes.
inline std::unique_ptr<Lomed> openWalkWindow(const QString &folder, const QString &tablePath)
{
    const QStringList arguments{QStringLiteral("lomarix"), tablePath};
    auto window = std::make_unique<Lomed>(nullptr, folder, &arguments);
    window->saveSettingsOnClose = false;
    window->resize(1200, 800);
    window->show();
    return window;
}

// The folder of a walk: in memory where the system offers it, since every step writes and
// commits files and the walk is about the commands, not the disk.
inline QString walkFolderPattern(const QString &name)
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QString parent = memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
    return parent + QStringLiteral("/lomarix-") + name + QStringLiteral("-XXXXXX");
}

// The main window on the demonstration table in a folder of its own, with the walk seam
// answering every question; for the fixtures that press the window's actions one by one.
class WalkWindowTest : public ::testing::Test {
protected:
    // `folderName` names the walk's folder.
    explicit WalkWindowTest(const QString &folderName) : dir(walkFolderPattern(folderName)) {}

    void SetUp() override
    {
        previousHandler = qInstallMessageHandler(quietPlatformNotes);
        demoPath = fillWalkFolder(dir.path());
        seam = std::make_unique<WalkSeam>(dir.filePath(QStringLiteral("files")), demoPath);
        seam->policy = WalkSeam::Policy::Reopen;
        window = openWalkWindow(dir.path(), demoPath);
        ASSERT_GT(doc().artRowCount(), 100) << "the demonstration table did not open";
    }

    void TearDown() override
    {
        closeSideWindows();
        window.reset();
        seam.reset();
        qInstallMessageHandler(previousHandler);
    }

    LomBuf &doc() const { return *window->bufInterface->document(); }

    // A new empty table or the demonstration table read afresh through the open command,
    // which marks it saved; then the header rows marked and the cursor on its cell (table
    // coordinates).
    void reopenTable(bool emptyTable, const RlomCell &cursor, const QList<int> &markedKopfRows)
    {
        seam->policy = WalkSeam::Policy::Reopen;
        if (!window->isVisible())
            window->show();
        window->findChild<QAction *>(emptyTable ? QStringLiteral("actionNeu") : QStringLiteral("action_ffnen"))->trigger();
        window->gotoCell(cursor, true, false, true);
        for (int row : markedKopfRows)
            window->bufInterface->markRow(RlomCell{2, row, 0}, false, false);
        window->paintMarks();
    }

    // Closes the result, graph and find windows that stay beside the main window by design.
    void closeSideWindows()
    {
        const WalkSeam::Policy policy = seam->policy;
        seam->policy = WalkSeam::Policy::Reopen;   // a changed result list is not kept
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget != window.get() && widget->isVisible())
                widget->close();
        seam->policy = policy;
    }

    QTemporaryDir dir;
    QString demoPath;
    std::unique_ptr<WalkSeam> seam;   // installed before the window, gone after it
    std::unique_ptr<Lomed> window;

private:
    // Keeps the offscreen platform's notes on window features it lacks out of the walk's output.
    static void quietPlatformNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (message.startsWith(QLatin1String("This plugin does not support")))
            return;
        if (previousHandler)
            previousHandler(type, context, message);
        else
            std::fprintf(stderr, "%s\n", qPrintable(message));
    }

    static inline QtMessageHandler previousHandler = nullptr;
};
