// The least memory the table of a file's lines takes, from a count of its lines and cells made before the table is built.
#pragma once

#include <QtGlobal>

// What a count of a file's bytes found: its lines, the cells of its widest line, and its
// filled cells (those with at least one byte between their delimiters).
struct LineCellCounts {
    qint64 lines = 0;
    qint64 widest = 0;
    qint64 filled = 0;
};
// Counts the lines of the bytes (ended by LF, CR LF or a lone CR) and their cells split at
// the delimiter byte; without a delimiter (0) each line is one cell.
LineCellCounts countLineCells(const char *begin, const char *end, char delimiter);

// The least memory the reader of the mode (a FileOpenMode) needs for the table of such
// lines, beside the file's bytes it holds: every line a row with its head cells, every
// filled cell its place in its row. The transposed import holds every cell of every line
// as a text before it makes the columns rows, the one-entry-per-line import every entry.
// Texts are counted at their smallest: a table of many distinct texts takes more.
qint64 leastTableBytes(int mode, const LineCellCounts &counts);
