// The variable display values of the graphs: '$'-separated sections whose first holds the
// mode words "Mod1 flags,Mod2 flags,Mod3 flags".
#pragma once

#include <QString>

// The flag text of the mode words: the word after the first blank of each of the first
// three ','-parts, joined ("Mod1 10,Mod2 01" gives "1001"). Applied to a whole display
// value, the third part may reach into later sections and add characters after the flags.
QString varModeChecks(const QString &modeWords);
