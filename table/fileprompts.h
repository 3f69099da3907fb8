// The questions and messages of the table-file readers and writer, in one place.
#pragma once

#include <QString>

class lomSettings;

// The catalogue keys of the old-form question.
inline const QString OldFormDialogKeys = QStringLiteral("DateiAltTit,DateiAltLabel,DateiAltRadio,DateiAltHinweis");

// Shows a message with an empty title.
void tellFileProblem(const QString &text);
// What a save of the table to `path` that ran out of memory tells: the file was not written,
// the file of that name is as it was, and the table is unchanged.
QString saveOutOfMemoryMessage(const QString &path);
// Asks in the catalogue's dialog whether a file is of the older ';'-separated form: 0 the
// older form (first radio choice), 1 the current form (second), -1 cancelled, no
// dialog (no settings or no texts) or no choice. The dialog offers the current form first
// when `currentLikely` (its first line is split by TABs), the older form otherwise.
int askOldFormatChoice(lomSettings *settings, bool currentLikely);
// Asks for the file of a reference table ("Referenz öffnen", table files) in a dialog that
// starts in `folder`; empty when cancelled.
QString askReferenceFile(const QString &folder = QString());
