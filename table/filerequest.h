// FileRequest: what the file commands hand to the table document for reading and writing.
#pragma once

#include <QString>

#include "textbytes_codec.h"

// One file operation: the path, how its cells are delimited, quoted and encoded, the
// mode of the command and its flags. Mode, column count and flags are set by the code
// that builds the request.
struct FileRequest {
    QString name;                                 // the file path; empty = none chosen
    QString delimiter = QStringLiteral("\t");     // field delimiter
    QString qualifier;                            // text qualifier; empty = none
    TextEncoding encoding = TextEncoding::Utf8;   // of the text file read or written
    int mode = 0;                                 // the command's mode
    int columnCount = 0;                          // readers raise it to the widest data row
    bool speciesPart = false;                     // state of the plain-line imports
    bool clipboard = false;                       // take from / write to the clipboard
    bool middleFlag = false;                      // middle check box of import and export
    bool severalFiles = false;                    // convert several files in one run
    bool trim = false;                            // write only the used extent
    bool outOfMemory = false;                     // set by the reader and writer: memory ran out, they said so, the table is as it was
};

// FileRequest::mode as the readers take it (openTableFile).
enum FileOpenMode : int {
    OpenNew = 0,             // an empty table "noName.tab"
    OpenTemplate = 2,        // a new table from the template file
    OpenTable = 3,           // a table file (asked for when no name is given)
    OpenNamed = 4,           // the named table file, entered into the recent files
    OpenRecent = 5,          // 5, 6, 7: entry 0, 1, 2 of the recent files
    OpenLineByLine = 8,      // a table file read line by line in the request's encoding
    ImportLines = 9,         // delimited text, one table row per line
    ImportTransposed = 10,   // delimited text, one table column per line
    ImportLongList = 11      // one entry per line
};

// FileRequest::mode as the writer takes it (saveTableFile); other modes export.
enum FileSaveMode : int {
    SaveOwnPath = 1,    // under the table's own name, keeping a backup
    SaveTemplate = 2,   // as the template file
    SaveAs = 3,         // under a name asked for
    ExportTable = 8,    // the table form: saved as under a name asked for
    ExportLines = 9,
    ExportTransposed = 10,
    ExportLongList = 11
};
