// Table document: the delimited text of the whole table, of the marked part or of the cursor cell.
#include "lombuf.h"

#include <algorithm>
#include <climits>
#include <functional>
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

// Appends the cells of lines to a text in one text form. Cells that need no change are
// appended as they are, and runs of empty cells as runs of delimiters. With a sink, the
// text is handed over in pieces of whole lines and the buffer is reused.
class TextWriter {
public:
    using Sink = std::function<void(const QString &)>;

    TextWriter(QString &out_, const QString &delimiter_, const QString &qualifier_, bool blankBreaks_,
               const Sink &sink_ = Sink())
        : out(out_), delimiter(delimiter_), qualifier(qualifier_), blankBreaks(blankBreaks_), sink(sink_)
    {
        if (delimiter_.size() == 1)
            delimiterRun = QString(256, delimiter_.at(0));
    }

    // A line feed before every line but the first one of the text.
    void startLine()
    {
        if (sink && out.size() >= SinkPiece) {
            sink(out);
            out.resize(0);
        }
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
    void finish()
    {
        if (sink && !out.isEmpty()) {
            sink(out);
            out.resize(0);
        }
    }
    void cell(const QString &text)
    {
        if (text.isEmpty())
            return;
        if (needsPreparing(text))
            put(prepareCell(text, delimiter, qualifier, blankBreaks));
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
            cell(head.value(i));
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
    static constexpr qsizetype SinkPiece = 1 << 20;

    void put(QStringView text)
    {
        if (text.isEmpty())
            return;
        if (breakPending) {
            out += LineFeed;
            breakPending = false;
        }
        out += text;
        written += text.size();
    }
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

    QString &out;
    const QString &delimiter;
    const QString &qualifier;
    const bool blankBreaks;
    const Sink sink;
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
void putRows(const LomBuf &buf, char part, int mode, const TableExtent &extent, TextWriter &writer)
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
    TextWriter writer(text, delimiter, qualifier, mode == TableForm);
    putRows(*this, part, mode, extent, writer);
    return text;
}

void LomBuf::streamTableText(const TableExtent &extent, const QString &delimiter, const QString &qualifier,
                             const std::function<void(const QString &)> &sink) const
{
    QString piece;
    TextWriter writer(piece, delimiter, qualifier, true, sink);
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
    TextWriter writer(text, delimiter, qualifier, false);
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
