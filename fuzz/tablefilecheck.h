// The round-trip check of the table-file readers and writer on arbitrary bytes.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "choicerequest.h"

class lomSettings;

// Reads the bytes with both readers, each delimiter, qualifier and (by the first byte)
// encoding; writes every table back in the table form and in the delimited forms and
// reads it again; then runs checkImportBytes. Answers an empty text when every table read
// back to the cells it should, else a description of the first difference. Files go to
// `workDir`.
QString checkTableFileBytes(const QByteArray &bytes, const QString &workDir);

// Reads the bytes in the three import forms (plain lines, transposed lines, one entry per
// line, columns chosen by the bytes) with each delimiter and checks that every cell of the
// file is in its place; writes each table back and reads it again. An empty text when all
// is well, else a description of the first difference.
QString checkImportBytes(const QByteArray &bytes, const QString &workDir);

// The catalogue texts of the column-choice dialog of one-entry-per-line files.
void addImportDialogTexts(lomSettings &settings);
// The answers to that dialog's request: in list i the columns whose character in
// selections[i] is '1' are selected; the key columns of firstWord are put into the second
// state (first word only).
ChoiceResult answerColumnChoice(const ChoiceRequest &request, const QStringList &selections,
                                const QList<int> &firstWord);
