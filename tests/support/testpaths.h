// Where tests find the source tree and the built program folder.
#pragma once

#include <QString>

// The repository's top folder (for fixtures and the shipped data files).
inline QString sourceDir()
{
    return qEnvironmentVariable("LOM_SOURCE_DIR", QStringLiteral("."));
}

// The built program folder, beside the executable (holds the catalogue, DB/, RCode/).
inline QString programDir()
{
    return qEnvironmentVariable("LOM_PROGRAM_DIR", QStringLiteral("."));
}
