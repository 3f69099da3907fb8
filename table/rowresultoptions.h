// RowResultOptions: which fields of the row-result cells a listing or a writer handles.
#pragma once

#include <QChar>
#include <QString>

#include "resultfields.h"

class LomBuf;

// The fields of a result cell are those of ResultField and, in row 0 of a part only, a
// seventh field with the part's six captions joined by ','.
struct RowResultOptions {
    enum : int {
        AllFields = 0x80,
        ClearAll = 0xC0
    };   // flags
    enum : int {
        CaptionLine = 1,
        WithLabel = 2
    };   // line flags

    QChar kind = QLatin1Char('k');   // 'k' header rows, 'a' species rows, 'b' both
    int fieldBits = 0;               // ResultField bits of the fields handled
    int flags = 0;                   // AllFields, or ClearAll to empty every result cell
    int lineFlags = 0;               // CaptionLine, WithLabel
};

// Reads the check-box text of the result-window options ('0' = unchecked): position 1
// header rows, 2 species rows, 3 to 8 the six fields. The text is padded with '0' to the
// document's resultOptionWidth (10 without a document).
RowResultOptions parseRowResultOptions(const LomBuf *document, const QString &optionText);
