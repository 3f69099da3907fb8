// The round-trip check of the table-file readers and writer on arbitrary bytes.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "choicerequest.h"

class lomSettings;

// One way of reading a table file: the whole-file reader or the line reader, the request's
// delimiter, qualifier (line reader only) and encoding, and the answer to the old-form
// question (0 older form, 1 current form, -1 cancel).
struct TableReadWay {
    bool stream = false;
    QString delimiter;
    QString qualifier;
    int encoding = 0;
    int oldForm = 1;
    // How the table read is written back and read again: 0 the table form with TAB, 1 the
    // table form with the request's delimiter, 2 the qualified form (when there is a
    // qualifier), 3 the export forms; -1 all of them.
    int backWay = -1;
};
// One way of importing a text: mode 9 plain lines, 10 transposed lines, 11 one entry per
// line (columns chosen by the bytes), the delimiter, the encoding, and whether a species
// database can tell species rows from header rows.
struct ImportWay {
    int mode = 9;
    QString delimiter;
    int encoding = 0;
    bool species = false;
};

// Reads the bytes, written to a file in `workDir`, the one way; writes the table back in
// the table form and the delimited forms and reads it again. An empty text when every
// table read back to the cells it should, else a description of the first difference.
QString checkTableRead(const QByteArray &bytes, const QString &workDir, const TableReadWay &way);
// Imports the bytes the one way and checks that every cell of the file is in its place;
// writes the table back and reads it again. As checkTableRead.
QString checkImportRead(const QByteArray &bytes, const QString &workDir, const ImportWay &way);

// checkTableRead every way (the encoding taken from the first byte), then checkImportBytes.
QString checkTableFileBytes(const QByteArray &bytes, const QString &workDir);
// checkImportRead every way (the encoding taken from the first byte).
QString checkImportBytes(const QByteArray &bytes, const QString &workDir);

// The catalogue texts of the column-choice dialog of one-entry-per-line files.
void addImportDialogTexts(lomSettings &settings);
// The answers to that dialog's request: in list i the columns whose character in
// selections[i] is '1' are selected; the key columns of firstWord are put into the second
// state (first word only).
ChoiceResult answerColumnChoice(const ChoiceRequest &request, const QStringList &selections,
                                const QList<int> &firstWord);
