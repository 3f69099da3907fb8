// The kind of text a copy puts on the clipboard (LomBuf::buildText, LomBufInterface::clipKind).
#pragma once

enum ClipKind : int {
    ClipNothing = 6,
    ClipRows = 9,       // whole rows
    ClipColumns = 10,   // columns, or the whole table
    ClipForeign = 13,   // text from elsewhere
    ClipCells = 14,     // single cells, or the cursor cell
};
