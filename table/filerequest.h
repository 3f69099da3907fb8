// FileRequest: what the file commands hand to the table document for reading and writing.
#pragma once

#include <QString>

// One file operation: the path, how its cells are delimited, quoted and encoded, the
// mode of the command and its flags. Mode, column count and flags are set by the code
// that builds the request.
struct FileRequest {
    QString name;                                    // the file path; empty = none chosen
    QString delimiter = QStringLiteral("\t");        // field delimiter
    QString qualifier;                               // text qualifier; empty = none
    int encoding = 0;                                // 0 UTF-8, 1 system code page, 2 Latin-1
    int mode = 0;                                    // the command's mode
    int columnCount = 0;                             // readers raise it to the widest data row
    bool speciesPart = false;                        // state of the plain-line imports
    bool clipboard = false;                          // take from / write to the clipboard
    bool middleFlag = false;                         // middle check box of import and export
    bool severalFiles = false;                       // convert several files in one run
    bool trim = false;                               // write only the used extent
};
