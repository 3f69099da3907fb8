// Table document: the delimited text of the whole table, of the marked part or of the cursor cell.
#include "lombuf.h"

#include "textbytes_codec.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <vector>

namespace {

const QChar LineFeed = QLatin1Char('\n');

bool isLineBreakOrTab(QChar c)
{
    return c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// The cell as a delimited text writes it: with blankBreaks, TAB and line breaks become
// blanks (they would split the line); with a qualifier, a cell holding the delimiter, the
// qualifier or a line break is wrapped in the qualifier, and each qualifier inside it is
// doubled, as spreadsheets and R write and read quoted cells.
QString prepareCell(const QString &cell, const QString &delimiter, const QString &qualifier, bool blankBreaks)
{
    QString out = cell;
    if (blankBreaks && std::any_of(cell.cbegin(), cell.cend(), isLineBreakOrTab))
        for (QChar &c : out)
            if (isLineBreakOrTab(c))
                c = QLatin1Char(' ');
    if (qualifier.isEmpty())
        return out;
    const bool wrap = (!delimiter.isEmpty() && out.contains(delimiter)) || out.contains(qualifier)
                      || std::any_of(out.cbegin(), out.cend(), isLineBreak);
    if (!wrap)
        return out;
    out.replace(qualifier, qualifier + qualifier);
    return qualifier + out + qualifier;
}

// Where a text form goes when it is built whole (an export, the clipboard): appended to a
// text that grows as it must.
class TextOut {
public:
    explicit TextOut(QString &text) : out(text) {}
    void put(QStringView text) { out += text; }
    void put(QChar c) { out += c; }
    void lineStart() {}
    void finish() {}

private:
    QString &out;
};

// Where the table file's text goes while it is saved: into a buffer of fixed size (the text's
// guessed length, at most a million characters and a little more), which is encoded into a
// byte buffer of fixed size and handed to the sink whenever it is full, and at the start of a
// line from a million characters on. Both buffers are made before the
// first character is written and nothing grows after: a save under a memory shortage either
// fails at once, before a byte is written, or goes through. The encoder keeps its state
// between pieces (half of a surrogate pair at a piece's end), so the bytes are those of the
// whole text encoded at once.
class PieceOut {
public:
    using Sink = std::function<void(QByteArrayView)>;

    // `textLength` guesses the length of the whole text: a text shorter than a piece gets
    // buffers of its own size, so that a small table is saved in little memory. A guess
    // below the text's length costs more pieces, never a wrong byte.
    PieceOut(TextEncoder &encoder, const Sink &sink_, qsizetype textLength)
        : encode(encoder), sink(sink_), room(std::clamp(textLength, LeastRoom, MostRoom)),
          piece(std::min(Piece, room)), units(new char16_t[size_t(room)]),
          // The encoder's estimate for a piece, and room for a character it held back from the
          // piece before.
          bytes(new char[size_t(encoder.requiredSpace(room) + HeldBack)])
    {
    }

    void put(QStringView text)
    {
        while (!text.isEmpty()) {
            if (used == room)
                flush();
            const qsizetype n = std::min(room - used, text.size());
            std::copy_n(text.utf16(), n, units.get() + used);
            used += n;
            text = text.sliced(n);
        }
    }
    void put(QChar c)
    {
        if (used == room)
            flush();
        units[size_t(used++)] = c.unicode();
    }
    void lineStart()
    {
        if (used >= piece)
            flush();
    }
    void finish()
    {
        flush();
        // Half a surrogate pair at the very end, which no piece completes.
        const char *end = encode.finishBuffer(bytes.get());
        if (end != bytes.get())
            sink(QByteArrayView(bytes.get(), end - bytes.get()));
    }

private:
    static constexpr qsizetype Piece = qsizetype(1) << 20;
    static constexpr qsizetype MostRoom = Piece + (qsizetype(1) << 16);
    static constexpr qsizetype LeastRoom = qsizetype(1) << 12;
    static constexpr qsizetype HeldBack = 16;

    void flush()
    {
        if (used == 0)
            return;
        const char *end = encode.appendToBuffer(bytes.get(), QStringView(units.get(), used));
        used = 0;
        sink(QByteArrayView(bytes.get(), end - bytes.get()));
    }

    TextEncoder &encode;
    const Sink &sink;
    const qsizetype room;    // the units the text buffer holds
    const qsizetype piece;   // from this many units on, a line's start hands them on
    std::unique_ptr<char16_t[]> units;
    std::unique_ptr<char[]> bytes;
    qsizetype used = 0;
};

// Appends the cells of lines to an output in one text form. Cells that need no change are
// appended as they are, and runs of empty cells as runs of delimiters; a cell that needs
// changing is changed as it is put, without a copy.
template <typename Out>
class TextWriter {
public:
    TextWriter(Out &out_, const QString &delimiter_, const QString &qualifier_, bool blankBreaks_)
        : out(out_), delimiter(delimiter_), qualifier(qualifier_), blankBreaks(blankBreaks_)
    {
        if (delimiter_.size() == 1)
            delimiterRun = QString(256, delimiter_.at(0));
    }

    // A line feed before every line but the first one of the text.
    void startLine()
    {
        out.lineStart();
        if (lines++ > 0)
            put(QStringView(&LineFeed, 1));
    }
    // Starts the lines of a second text that is joined to the first by a line feed when
    // both are not empty.
    void startSecondText()
    {
        breakPending = written > 0;
        lines = 0;
    }
    void finish() { out.finish(); }
    void cell(const QString &text)
    {
        if (text.isEmpty())
            return;
        if (needsPreparing(text))
            putPrepared(text);
        else
            put(text);
    }
    void delimitedCell(const QString &text)
    {
        put(delimiter);
        cell(text);
    }
    // The first `count` head cells joined by the delimiter (missing ones empty).
    void heads(const QStringList &head, int count)
    {
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                put(delimiter);
            if (i < head.size())
                cell(head.at(i));
        }
    }
    // Each of the first `end` cells of a data row of `length` cells preceded by the
    // delimiter; forEachFilled(visit) hands the row's filled cells to visit(column, text).
    template <typename ForEachFilled>
    void dataCells(qsizetype length, qsizetype end, ForEachFilled forEachFilled)
    {
        end = std::min(end, length);
        qsizetype next = 0;   // the first cell not yet written
        forEachFilled([&](int c, const QString &text) {
            if (c >= end)
                return;
            emptyCells(c - next);
            delimitedCell(text);
            next = c + 1;
        });
        emptyCells(end - next);
    }

private:
    void put(QStringView text)
    {
        if (text.isEmpty())
            return;
        if (breakPending) {
            out.put(LineFeed);
            breakPending = false;
        }
        out.put(text);
        written += text.size();
    }
    void put(QChar c) { put(QStringView(&c, 1)); }
    bool needsPreparing(const QString &text) const
    {
        const QChar q = qualifier.isEmpty() ? QChar() : qualifier.at(0);
        const QChar d = delimiter.isEmpty() ? QChar() : delimiter.at(0);
        for (QChar c : text) {
            if (blankBreaks && isLineBreakOrTab(c))
                return true;
            if (!qualifier.isEmpty() && (c == q || c == d || isLineBreak(c)))
                return true;
        }
        return false;
    }
    // The character as the cell is written: with blankBreaks, TAB and line breaks are blanks.
    QChar shown(QChar c) const { return blankBreaks && isLineBreakOrTab(c) ? QLatin1Char(' ') : c; }
    // Whether `pattern` stands at `at` in the text as it is written.
    bool shownAt(QStringView text, qsizetype at, QStringView pattern) const
    {
        if (pattern.isEmpty() || text.size() - at < pattern.size())
            return false;
        for (qsizetype i = 0; i < pattern.size(); ++i)
            if (shown(text[at + i]) != pattern[i])
                return false;
        return true;
    }
    bool shownContains(QStringView text, QStringView pattern) const
    {
        for (qsizetype at = 0; at + pattern.size() <= text.size(); ++at)
            if (shownAt(text, at, pattern))
                return true;
        return false;
    }
    // The cell as prepareCell makes it, put as it is made.
    void putPrepared(QStringView text)
    {
        const bool wrap = !qualifier.isEmpty()
                          && ((!delimiter.isEmpty() && shownContains(text, delimiter)) || shownContains(text, qualifier)
                              || (!blankBreaks && std::any_of(text.cbegin(), text.cend(), isLineBreak)));
        if (!wrap) {
            for (QChar c : text)
                put(shown(c));
            return;
        }
        put(qualifier);
        for (qsizetype at = 0; at < text.size();) {
            if (shownAt(text, at, qualifier)) {
                put(qualifier);
                put(qualifier);
                at += qualifier.size();
            } else {
                put(shown(text[at]));
                ++at;
            }
        }
        put(qualifier);
    }
    void emptyCells(qsizetype count)
    {
        if (delimiterRun.isEmpty()) {
            for (qsizetype i = 0; i < count; ++i)
                put(delimiter);
            return;
        }
        while (count > 0) {
            const qsizetype n = std::min(count, delimiterRun.size());
            put(QStringView(delimiterRun).left(n));
            count -= n;
        }
    }

    Out &out;
    const QString &delimiter;
    const QString &qualifier;
    const bool blankBreaks;
    QString delimiterRun;
    int lines = 0;
    qsizetype written = 0;
    bool breakPending = false;
};

QString labelOf(const QStringList &head)
{
    return head.value(1);
}

// The lines of the header rows (part 'k') or species rows ('a') of the text form.
template <typename Out>
void putRows(const LomBuf &buf, char part, int mode, const TableExtent &extent, TextWriter<Out> &writer)
{
    const bool kopf = part == 'k';
    const int headArea = kopf ? KopfHeadArea : ArtHeadArea;
    const LomSel *marks = &buf.lineMarkSet(QLatin1Char(part));
    const int lastRow = kopf ? extent.lastKopfRow : extent.lastArtRow;
    const qsizetype rows = std::min(buf.rowCount(headArea), buf.rowCount(headArea + 1));
    const qsizetype rowEnd = lastRow >= 0 ? std::min<qsizetype>(rows, lastRow + 1) : rows;
    const qsizetype colEnd = extent.lastColumn >= 0 ? qsizetype(extent.lastColumn) + 1 : LLONG_MAX;

    bool allRows = false;
    bool everyRow = false;   // the marked-rows way, taking every row
    switch (mode) {
    case LomBuf::TableForm: allRows = true; break;
    case LomBuf::LongListForm: allRows = marks->countMarks() == 0; break;
    case LomBuf::CopyForm: break;
    default: everyRow = !buf.queryMarks(MarkQueryAny); break;
    }

    // All rows are cut to the extent and carry the three head cells in the table and
    // long-list forms; marked rows are whole and carry them in the copy and long-list forms.
    const qsizetype end = allRows ? rowEnd : rows;
    const qsizetype cellEnd = allRows ? colEnd : LLONG_MAX;
    const bool threeHeads = mode == LomBuf::LongListForm
                            || (allRows ? mode == LomBuf::TableForm : mode == LomBuf::CopyForm);
    for (qsizetype r = 0; r < end; ++r) {
        if (!allRows && !everyRow && !marks->isMarked(int(r)))
            continue;
        writer.startLine();
        const QStringList head = buf.rowCells(headArea, int(r));
        if (threeHeads)
            writer.heads(head, buf.headCellCount());
        else
            writer.cell(labelOf(head));
        writer.dataCells(buf.rowLength(headArea + 1, int(r)), cellEnd,
                         [&](auto visit) { buf.forEachFilledCell(headArea + 1, int(r), visit); });
    }
}

}   // namespace

void LomBuf::quoteCells(const QString &delimiter, const QString &qualifier, QList<QStringList> &rows)
{
    if (qualifier.isEmpty())
        return;
    for (QStringList &row : rows)
        for (QString &cell : row)
            if (!cell.isEmpty())
                cell = prepareCell(cell, delimiter, qualifier, false);
}

QString LomBuf::getRowsText(char part, int mode, const QString &delimiter, const QString &qualifier,
                            const TableExtent &extent) const
{
    QString text;
    TextOut out(text);
    TextWriter writer(out, delimiter, qualifier, mode == TableForm);
    putRows(*this, part, mode, extent, writer);
    return text;
}

void LomBuf::streamTableText(const TableExtent &extent, const QString &delimiter, const QString &qualifier,
                             TextEncoder &encode, const std::function<void(QByteArrayView)> &sink) const
{
    // The length of the text, guessed from the cells of the rows written: a short text per
    // cell and its delimiter (a cover value, a short header entry); longer ones only cost
    // more pieces.
    constexpr qsizetype UnitsPerCell = 8;
    qsizetype cells = 0;
    for (const int headArea : {KopfHeadArea, ArtHeadArea}) {
        const int lastRow = headArea == KopfHeadArea ? extent.lastKopfRow : extent.lastArtRow;
        const qsizetype rows = std::min(rowCount(headArea), rowCount(headArea + 1));
        const qsizetype shown = lastRow >= 0 ? std::min<qsizetype>(rows, lastRow + 1) : rows;
        const qsizetype width = extent.lastColumn >= 0 ? qsizetype(extent.lastColumn) + 1 : qsizetype(columnCount());
        cells += shown * (headCellCount() + width + 1);
    }
    PieceOut out(encode, sink, cells * UnitsPerCell);
    TextWriter writer(out, delimiter, qualifier, true);
    putRows(*this, 'k', TableForm, extent, writer);
    writer.startSecondText();
    putRows(*this, 'a', TableForm, extent, writer);
    writer.finish();
}

QString LomBuf::getPartText(int mode, const QString &delimiter, const QString &qualifier, bool allRows,
                            bool withHeads)
{
    std::vector<int> columns;
    const int cols = columnCount();
    for (int c = std::max(colMarks->findFirstMark(), 0); c <= colMarks->findLastMark() && c < cols; ++c)
        if (colMarks->isMarked(c))
            columns.push_back(c);

    QString text;
    TextOut out(text);
    TextWriter writer(out, delimiter, qualifier, false);
    for (char part : {'k', 'a'}) {
        const bool kopf = part == 'k';
        const QList<QStringList> &heads = kopf ? kopfHeads : artHeads;
        const CellRows &data = kopf ? kopfData : artData;
        LomSel *marks = kopf ? kopfMarks : artMarks;
        if (allRows)
            marks->clearMarks();
        const bool everyRow = marks->countMarks() == 0;
        for (qsizetype r = 0; r < std::min<qsizetype>(heads.size(), data.size()); ++r) {
            if (!everyRow && !marks->isMarked(int(r)))
                continue;
            writer.startLine();
            bool leading = true;
            if (withHeads || (tableMarked && mode == LongListForm)) {
                writer.heads(heads.at(r), headCells);
                leading = false;
            } else if (tableMarked) {
                writer.cell(labelOf(heads.at(r)));
                leading = false;
            }
            for (int c : columns) {
                if (leading)
                    writer.cell(data.at(int(r), c));
                else
                    writer.delimitedCell(data.at(int(r), c));
                leading = false;
            }
        }
    }
    return text;
}

QString LomBuf::getMarkedCellsText(char part, const QString &delimiter)
{
    const bool kopf = part == 'k';
    const QList<QStringList> &heads = kopf ? kopfHeads : artHeads;
    const CellRows &data = kopf ? kopfData : artData;
    const CellMarkMap &dataMarks = marksOf(kopf ? KopfDataArea : ArtDataArea);
    const bool headMarked = cellMarksToLines(kopf ? KopfDataArea : ArtDataArea, workLines, false);
    QStringList lines;
    for (qsizetype r = 0; r < std::min<qsizetype>(heads.size(), data.size()); ++r) {
        if (!workLines->isMarked(int(r)))
            continue;
        QString line;
        if (headMarked)
            line = labelOf(heads.at(r));
        QList<int> columns = dataMarks.columnsOf(int(r));
        std::sort(columns.begin(), columns.end());
        bool leading = !headMarked;
        for (int c : columns) {
            if (!leading)
                line += delimiter;
            line += data.at(int(r), c);
            leading = false;
        }
        lines.append(line);
    }
    return lines.join(LineFeed);
}

QString LomBuf::buildText(const RlomCell &cell, int *kind, const TableExtent &extent, int mode,
                          const QString &delimiter, const QString &qualifier)
{
    auto setKind = [&](int value) {
        if (mode == CopyForm && kind)
            *kind = value;
    };
    auto joinParts = [](const QString &first, const QString &second) {
        if (first.isEmpty())
            return second;
        if (second.isEmpty())
            return first;
        return first + LineFeed + second;
    };
    auto wholeTable = [&] {
        return joinParts(getRowsText('k', mode, delimiter, qualifier, extent),
                         getRowsText('a', mode, delimiter, qualifier, extent));
    };
    if (mode == TableForm)
        return wholeTable();
    if (queryMarks(MarkQueryAny)) {
        if (queryMarks(MarkQueryCell)) {
            setKind(ClipCells);
            return joinParts(getMarkedCellsText('k', delimiter), getMarkedCellsText('a', delimiter));
        }
        if (hasMarks(MarkQueryRow) && queryMarks(MarkQueryColumn)) {
            setKind(ClipCells);
            return getPartText(mode, delimiter, qualifier, false, false);
        }
        if (hasMarks(MarkQueryRow)) {
            setKind(ClipRows);
            return wholeTable();
        }
        setKind(ClipColumns);
        return getPartText(mode, delimiter, qualifier, true, false);
    }
    if (mode != CopyForm)
        return wholeTable();
    setKind(ClipCells);
    return getCellText(cell);
}

QString LomBuf::transposeText(const QString &text, const QString &separator)
{
    const QStringList lines = text.split(LineFeed);
    QList<QStringList> fields;
    fields.reserve(lines.size());
    for (const QString &line : lines)
        fields.append(line.split(separator));
    const qsizetype count = fields.first().size();
    QStringList out;
    out.reserve(count);
    for (qsizetype j = 0; j < count; ++j) {
        QStringList column;
        column.reserve(fields.size());
        for (const QStringList &line : fields)
            column.append(line.value(j));
        out.append(column.join(separator));
    }
    return out.join(LineFeed);
}

QString LomBuf::exportLongList(const QString &text, const QString &delimiter)
{
    // Header lines are kept whole; of the species lines only the filled cells are kept,
    // gathered per column in line order, so the list costs the filled cells.
    const QStringView all(text);
    QList<QList<QStringView>> headerLines;
    QStringList headerLabels;
    QStringList speciesLabels;
    std::vector<std::vector<std::pair<int, QStringView>>> filled;   // per column: species, cell
    qsizetype firstCells = -1;
    qsizetype start = 0;
    for (;;) {
        const qsizetype stop = all.indexOf(LineFeed, start);
        const QStringView line = all.mid(start, (stop < 0 ? all.size() : stop) - start);
        const QList<QStringView> cells = line.split(delimiter);
        if (firstCells < 0) {
            firstCells = cells.size();
            if (firstCells > 3)
                filled.resize(size_t(firstCells - 3));
        }
        const bool species = cells.first() == QLatin1String("A") || cells.first() == QLatin1String("K");
        const QString label = cells.value(1).toString();
        if (species) {
            const int index = int(speciesLabels.size());
            speciesLabels.append(label);
            for (qsizetype k = 3; k < std::min(cells.size(), firstCells); ++k)
                if (!cells.at(k).isEmpty())
                    filled[size_t(k - 3)].emplace_back(index, cells.at(k));
        } else {
            headerLabels.append(label);
            headerLines.append(cells);
        }
        if (stop < 0)
            break;
        start = stop + 1;
    }

    QString out = headerLabels.join(delimiter) + delimiter + QStringLiteral("Artname") + delimiter
                  + QStringLiteral("Deckung");
    for (size_t k = 0; k < filled.size(); ++k) {
        if (filled[k].empty())
            continue;
        QString prefix;
        for (qsizetype h = 0; h < headerLines.size(); ++h) {
            if (h > 0)
                prefix += delimiter;
            prefix += headerLines.at(h).value(qsizetype(k) + 3);
        }
        for (const auto &[species, cover] : filled[k]) {
            out += LineFeed;
            out += prefix;
            out += delimiter;
            out += speciesLabels.at(species);
            out += delimiter;
            out += cover;
        }
    }
    return out;
}
