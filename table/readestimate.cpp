// Counting a file's lines and cells before its table is built, and what that table takes at least.
#include "readestimate.h"

#include "cellrows.h"
#include "filerequest.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstring>

namespace {

// A text of its own (a filled cell of an import before it goes to the pool): the smallest
// block the allocator gives for a text's header and a character or two.
constexpr qint64 SmallTextBytes = 32;
// A row of the table: its place among the part's rows, its head row (a list of three texts
// and the block that holds them) and its head texts at their smallest.
constexpr qint64 RowBytes = qint64(sizeof(CellRows::Row)) + qint64(sizeof(QStringList)) + 16
                            + 3 * qint64(sizeof(QString)) + SmallTextBytes;
constexpr qint64 CellBytes = qint64(sizeof(CellRows::Entry));

// The cells and the filled cells of a line without CR (the delimiter its only stop), counted
// without a branch per byte: big files are counted at the pace of memory.
void countPlainLine(const unsigned char *p, const unsigned char *end, unsigned char delimiter, qint64 &cells,
                    qint64 &filled)
{
    qint64 stops = 0;
    qint64 starts = p < end && *p != delimiter;
    for (const unsigned char *q = p; q < end; ++q)
        stops += *q == delimiter;
    for (const unsigned char *q = p + 1; q < end; ++q)
        starts += (q[-1] == delimiter) & (q[0] != delimiter);
    cells = stops + 1;
    filled += starts;
}

}   // namespace

LineCellCounts countLineCells(const char *begin, const char *end, char delimiter)
{
    LineCellCounts counts;
    const auto *p = reinterpret_cast<const unsigned char *>(begin);
    const auto *const stop = reinterpret_cast<const unsigned char *>(end);
    // Without a delimiter a line is one cell: one that never occurs in a line stands for it.
    const unsigned char d = delimiter ? static_cast<unsigned char>(delimiter) : '\n';
    while (p < stop) {
        const void *lf = std::memchr(p, '\n', size_t(stop - p));
        const auto *lineEnd = lf ? static_cast<const unsigned char *>(lf) : stop;
        // A CR before the LF belongs to the line end; one inside the line ends a line of its
        // own (old Mac files), and a run of them before an LF is one line end.
        const auto *contentEnd = lineEnd;
        while (contentEnd > p && contentEnd[-1] == '\r')
            --contentEnd;
        for (const unsigned char *from = p; from <= contentEnd;) {
            const void *cr = std::memchr(from, '\r', size_t(contentEnd - from));
            const auto *to = cr ? static_cast<const unsigned char *>(cr) : contentEnd;
            qint64 cells = 0;
            countPlainLine(from, to, d, cells, counts.filled);
            counts.widest = std::max(counts.widest, cells);
            ++counts.lines;
            from = to + 1;
        }
        if (!lf)
            break;
        p = lineEnd + 1;
    }
    return counts;
}

qint64 leastTableBytes(int mode, const LineCellCounts &counts)
{
    switch (mode) {
    case ImportTransposed:
        // Every cell of every line (up to the widest) as a text in its column, the filled
        // ones with their characters, before each column becomes a row.
        return counts.widest * counts.lines * qint64(sizeof(QString)) + counts.filled * (SmallTextBytes + CellBytes)
               + counts.widest * RowBytes;
    case ImportLongList:
        // Every entry (its relevé, species and value) until the table is made of them.
        return counts.lines * (2 * qint64(sizeof(int)) + qint64(sizeof(QString)) + SmallTextBytes + CellBytes);
    default:
        return counts.lines * RowBytes + counts.filled * CellBytes;
    }
}
