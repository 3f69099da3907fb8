// The round-trip check of the table-file readers and writer on arbitrary bytes.
#pragma once

#include <QByteArray>
#include <QString>

// Reads the bytes with both readers, each delimiter, qualifier and (by the first byte)
// encoding; writes every table back in the table form and in the delimited forms and
// reads it again. Answers an empty text when every table read back to the cells it
// should, else a description of the first difference. Files go to `workDir`.
QString checkTableFileBytes(const QByteArray &bytes, const QString &workDir);
