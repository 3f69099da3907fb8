// Where tests find the source tree and the built program folder.
#pragma once

#include <QFile>
#include <QString>

// The build writes both paths into each test executable; the environment variables of the
// same names take precedence.
#ifndef LOM_SOURCE_DIR_BUILT
#define LOM_SOURCE_DIR_BUILT "."
#endif
#ifndef LOM_PROGRAM_DIR_BUILT
#define LOM_PROGRAM_DIR_BUILT "."
#endif

// The repository's top folder (for fixtures and the shipped data files).
inline QString sourceDir()
{
    return qEnvironmentVariable("LOM_SOURCE_DIR", QStringLiteral(LOM_SOURCE_DIR_BUILT));
}

// The built program folder, beside the executable (holds the catalogue, DB/, RCode/).
inline QString programDir()
{
    return qEnvironmentVariable("LOM_PROGRAM_DIR", QStringLiteral(LOM_PROGRAM_DIR_BUILT));
}

// Links the built program's dialog catalogue and species databases into `folder`, for a main
// window started there.
inline void linkProgramFiles(const QString &folder)
{
    const QString source = programDir();
    QFile::link(source + QStringLiteral("/lomarixDlg.$ms"), folder + QStringLiteral("/lomarixDlg.$ms"));
    QFile::link(source + QStringLiteral("/DB"), folder + QStringLiteral("/DB"));
}
