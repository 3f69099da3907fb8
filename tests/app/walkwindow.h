// The main window the action walks start from: the demonstration table named at the start, in a folder of the program's files.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>

#include "filefolder.h"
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
