// The questions and messages of the table-file readers and writer, in one place.
#pragma once

#include <QString>

class lomSettings;

// Shows a message with an empty title.
void tellFileProblem(const QString &text);
// Asks whether a file is of the older ';'-separated form: 0 the older form, 1 the
// current form, -1 cancelled.
int askOldFormatChoice(lomSettings *settings);
