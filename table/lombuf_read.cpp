// Table document: reading table files, whole (split in memory) or line by line through a text stream.
#include "lombuf.h"
#include "lombuf_import.h"

#include "fileprompts.h"
#include "filerequest.h"
#include "freedmemory.h"
#include "interaction.h"
#include "lomsettings.h"
#include "memoryshortage.h"
#include "messages.h"
#include "openfile.h"
#include "readestimate.h"
#include "textbytes.h"
#include "textfiles.h"

#include <QFile>
#include <QStringDecoder>
#include <QTextStream>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The name of a table that no file holds.
const QString NoFileName = QStringLiteral("noName.tab");

const QString Blank = QStringLiteral(" ");
const QString DelimiterMark = QStringLiteral("<delimiter>");

// Decodes the cells of byte lines as the reader settled; an empty cell is a null text,
// so it costs no allocation. A byte-order mark inside the data is a character like any
// other: only the marks at the very start of a file are dropped (by the readers). Every
// byte it looks at is checked on the way: a NUL byte, or in a UTF-8 file bytes that are
// no UTF-8, are noted in `fault`, so that the pass that splits the cells is also the one
// that checks the file. A file read line by line (ByLine) is decoded as startLine
// finds its line: a line of UTF-8 as UTF-8 with its stray bytes as single-byte characters
// (a valid character never spans a delimiter or line end, which are ASCII, so a cell
// decodes as it would in the whole line), any other line single-byte.
class CellDecoder {
public:
    explicit CellDecoder(const TextDecoding &decoding)
        : byLine(decoding.byLine), singleByte(decoding.encoding == TextEncoding::SingleByte),
          utf8(decoding.encoding == TextEncoding::Utf8 && byLine == ByLine::No),
          system(decoding.encoding == TextEncoding::System),
          decoder(system ? QStringConverter::System : QStringConverter::Utf8,
                  QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom)
    {
    }

    // Takes the line [begin, end) whose cells come next.
    void startLine(const char *begin, const char *end)
    {
        if (byLine != ByLine::No)
            singleByte = !lineReadsAsUtf8(QByteArrayView(begin, end), byLine == ByLine::TiesUtf8);
    }

    QString operator()(const char *data, qsizetype size)
    {
        if (size == 0)
            return QString();
        if (readsAsLatin1(data, size))
            return QString::fromLatin1(data, size);
        const QByteArrayView bytes(data, size);
        if (singleByte)
            return decodeSingleByte(bytes);
        if (byLine != ByLine::No)
            return decodeUtf8WithStrayBytes(bytes);
        if (utf8 && fault == LomBuf::LineFault::None && !bytes.isValidUtf8())
            fault = LomBuf::LineFault::NotUtf8;
        return decoder(bytes);
    }

    // Whether the bytes read as their Latin-1 characters: ASCII but in another code page of
    // the system, and single-byte text without the marks of the bytes 0x80 to 0x9F.
    bool readsAsLatin1(const char *data, qsizetype size)
    {
        bool ascii = true;
        bool marks = false;
        for (qsizetype i = 0; i < size; ++i) {
            const unsigned char c = static_cast<unsigned char>(data[i]);
            // One comparison finds both NUL (which wraps round to 0xFF) and the bytes
            // from 0x80 on.
            if (static_cast<unsigned char>(c - 1) >= 0x7F) {
                if (c == 0)
                    fault = LomBuf::LineFault::NulByte;
                ascii = ascii && c == 0;
                marks = marks || (c >= 0x80 && c < 0xA0);
            }
        }
        return singleByte ? !marks : ascii && !system;
    }

    // The first thing met that keeps the file from being read as begun (a NUL byte
    // always wins).
    LomBuf::LineFault fault = LomBuf::LineFault::None;

private:
    const ByLine byLine;
    bool singleByte;   // the line at hand is read single-byte
    const bool utf8;
    const bool system;
    QStringDecoder decoder;
};

// Notes a NUL byte in the line [begin, end) that would split it rather than stand in a
// cell (the delimiter itself is NUL); the decoder sees every other byte of the line.
void checkSplittingNul(const char *begin, const char *end, bool nulSplits, CellDecoder &decode)
{
    if (nulSplits && std::memchr(begin, 0, size_t(end - begin)))
        decode.fault = LomBuf::LineFault::NulByte;
}

// Calls take(index, data, size) for each cell of the byte line [begin, end) split at
// the delimiter byte, and answers the number of cells.
template <typename Take>
qsizetype forEachByteCell(const char *begin, const char *end, char delimiter, Take take)
{
    qsizetype index = 0;
    const char *start = begin;
    for (const char *p = begin;; ++p) {
        if (p == end || *p == delimiter) {
            take(index, start, p - start);
            ++index;
            if (p == end)
                return index;
            start = p + 1;
        }
    }
}

// Splits the byte line [begin, end) at the delimiter byte into its cells.
QStringList splitByteLine(const char *begin, const char *end, char delimiter, CellDecoder &decode)
{
    QStringList cells = filledListOrThrow<QStringList>(std::count(begin, end, delimiter) + 1);
    QString *out = cells.data();
    forEachByteCell(begin, end, delimiter, [&](qsizetype index, const char *cell, qsizetype size) {
        if (size > 0)
            out[index] = decode(cell, size);
    });
    return cells;
}

// Splits the first `headCount` cells off the byte line [begin, end) into heads and
// answers where the data cells start; null when the line has no data cell.
const char *splitHeads(const char *begin, const char *end, char delimiter, CellDecoder &decode,
                       int headCount, QStringList &heads)
{
    heads.clear();
    if (headCount <= 0)
        return begin;
    const char *start = begin;
    for (const char *p = begin;; ++p) {
        if (p == end || *p == delimiter) {
            heads.append(p > start ? decode(start, p - start) : QString());
            if (p == end)
                return nullptr;
            start = p + 1;
            if (heads.size() == headCount)
                return start;
        }
    }
}

// Collects the data cells of the byte line [begin, end) into the builder and answers
// their number; cells that read as Latin-1 go into the pool without a decoded copy.
int buildDataCells(const char *begin, const char *end, char delimiter, CellDecoder &decode,
                   CellRows::Builder &builder)
{
    return int(forEachByteCell(begin, end, delimiter, [&](qsizetype index, const char *cell, qsizetype size) {
        if (size == 0)
            return;
        if (decode.readsAsLatin1(cell, size))
            builder.addLatin1(int(index), cell, size);
        else
            builder.add(int(index), decode(cell, size));
    }));
}

// Places the byte line [begin, end) split at a one-byte delimiter, without a qualifier:
// its head cells through place(heads), which answers the part whose rows the line's data
// row goes to, and its data cells into that row. Answers the data row's length.
template <typename Place>
int placeByteLine(const char *begin, const char *end, char delimiter, CellDecoder &decode, int headCount,
                  QStringList &heads, Place place)
{
    const char *dataStart = splitHeads(begin, end, delimiter, decode, headCount, heads);
    CellRows &target = place(heads);
    CellRows::Builder row(target);
    const int length = dataStart ? buildDataCells(dataStart, end, delimiter, decode, row) : 0;
    row.length = length;
    target.append(row);   // takes the row's cells
    return length;
}

// Where the piece of the line that starts at `start` ends: at the next delimiter, or at
// the end of the line (always, for an empty delimiter). A delimiter of one unit (TAB, ';')
// is looked for unit by unit: most cells of a wide table are empty, and a search call per
// cell would cost more than the cell.
template <typename Char>
size_t pieceEnd(std::basic_string_view<Char> line, std::basic_string_view<Char> delimiter, size_t start)
{
    if (delimiter.size() == 1) {
        const Char d = delimiter.front();
        size_t at = start;
        while (at < line.size() && line[at] != d)
            ++at;
        return at;
    }
    const size_t at = delimiter.empty() ? std::basic_string_view<Char>::npos : line.find(delimiter, start);
    return at == std::basic_string_view<Char>::npos ? line.size() : at;
}

// Whether the text ends in an odd number of qualifiers, so that its last one closes a
// quoted cell.
template <typename Char>
bool endsInOddQualifiers(std::basic_string_view<Char> text, std::basic_string_view<Char> qualifier)
{
    const size_t q = qualifier.size();
    size_t n = 0;
    while (text.size() >= (n + 1) * q && text.substr(text.size() - (n + 1) * q, q) == qualifier)
        ++n;
    return n % 2 == 1;
}

// Appends the text to the run with each doubled qualifier (`doubled`) standing for one.
template <typename Char>
void appendUndoubled(std::basic_string<Char> &run, std::basic_string_view<Char> text,
                     std::basic_string_view<Char> doubled)
{
    const size_t q = doubled.size() / 2;
    for (size_t from = 0;;) {
        const size_t at = text.find(doubled, from);
        if (at == std::basic_string_view<Char>::npos) {
            run.append(text.substr(from));
            return;
        }
        run.append(text.substr(from, at + q - from));
        from = at + 2 * q;
    }
}

// Calls cell(piece) for each piece of the line from `start` on, taken as it stands.
template <typename Char, typename Cell>
void piecesAsTheyStand(std::basic_string_view<Char> line, std::basic_string_view<Char> delimiter, size_t start,
                       Cell cell)
{
    for (;;) {
        const size_t stop = pieceEnd(line, delimiter, start);
        cell(line.substr(start, stop - start));
        if (stop == line.size())
            return;
        start = stop + delimiter.size();
    }
}

// Splits a line of code units (bytes of a UTF-8 or Latin-1 file, or UTF-16) at the
// delimiter into pieces and rejoins them into cells, calling cell(piece) for a cell taken
// as it stands and joined(units) for a quoted one. A piece that starts with the qualifier
// opens a quoted cell; the cell is closed by the first piece (possibly the same) that ends
// in an odd number of qualifiers, so a doubled qualifier stands for one. `joiner` stands
// where the delimiter was inside a quoted cell. Outside a quoted cell a qualifier is an
// ordinary character; a quoted cell left open at the end of the line keeps its pieces as
// they stood. An empty delimiter leaves the line one piece. Nothing of the line is copied
// but the quoted cells.
template <typename Char, typename Cell, typename Joined>
void splitLine(std::basic_string_view<Char> line, std::basic_string_view<Char> delimiter,
               std::basic_string_view<Char> qualifier, std::basic_string_view<Char> joiner, Cell cell,
               Joined joined)
{
    using View = std::basic_string_view<Char>;
    const size_t q = qualifier.size();
    const std::basic_string<Char> doubled = std::basic_string<Char>(qualifier) + std::basic_string<Char>(qualifier);
    std::basic_string<Char> run;
    bool open = false;
    size_t runStart = 0;
    for (size_t start = 0;;) {
        const size_t stop = pieceEnd(line, delimiter, start);
        View rest = line.substr(start, stop - start);
        bool whole = false;
        if (!open) {
            if (q == 0 || rest.substr(0, q) != qualifier) {
                cell(rest);
                whole = true;
            } else {
                open = true;
                run.clear();
                runStart = start;
                rest.remove_prefix(q);
            }
        } else {
            run.append(joiner);
        }
        if (!whole) {
            if (endsInOddQualifiers(rest, qualifier)) {
                rest.remove_suffix(q);
                appendUndoubled(run, rest, View(doubled));
                joined(View(run));
                open = false;
            } else {
                appendUndoubled(run, rest, View(doubled));
            }
        }
        if (stop == line.size())
            break;
        start = stop + delimiter.size();
    }
    if (open)
        piecesAsTheyStand(line, delimiter, runStart, cell);
}

std::u16string_view unitsOf(QStringView text)
{
    return std::u16string_view(text.utf16(), size_t(text.size()));
}

QStringView textOf(std::u16string_view units)
{
    return QStringView(units.data(), qsizetype(units.size()));
}

// The cells of a line of text split and rejoined as splitLine does; empty cells are null texts.
QStringList splitTextLine(QStringView line, QStringView delimiter, QStringView qualifier, QStringView joiner)
{
    QStringList cells;
    auto take = [&cells](std::u16string_view cell) {
        cells.append(cell.empty() ? QString() : textOf(cell).toString());
    };
    splitLine(unitsOf(line), unitsOf(delimiter), unitsOf(qualifier), unitsOf(joiner), take, take);
    return cells;
}

// The text as the bytes it has in a file read as `decoding` says, when a search for those
// bytes finds exactly where the text stands in the decoded file: always in UTF-8, whose
// characters never begin inside another's bytes, in the single-byte encoding for a text
// it can hold, and in a file read line by line for ASCII, which is the same in both.
bool asFileBytes(const QString &text, const TextDecoding &decoding, std::string &bytes)
{
    const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (decoding.readsByLine() ? ascii : decoding.encoding == TextEncoding::Utf8 && text.isValidUtf16()) {
        bytes = text.toStdString();
        return true;
    }
    if (decoding.encoding == TextEncoding::SingleByte && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return singleByteOf(c.unicode()) >= 0; })) {
        bytes.clear();
        for (const QChar c : text)
            bytes.push_back(char(singleByteOf(c.unicode())));
        return true;
    }
    return false;
}

// The delimiter of the whole-file reader and the imports: the first character of the
// request's delimiter, split at as the one byte it has in a file read so (an
// ASCII character in any file, a character of Windows-1252 in such a file; NUL for an empty
// delimiter). A character of several bytes there (beyond ASCII in UTF-8, or in a file read
// line by line) splits each line decoded first: its first byte alone would cut a UTF-8 line
// inside a character.
struct CellDelimiter {
    CellDelimiter(const QString &delimiter, const TextDecoding &decoding)
        : text(delimiter.left(delimiter.size() > 1 && delimiter.front().isHighSurrogate() ? 2 : 1))
    {
        std::string bytes;
        if (text.isEmpty())
            return;
        if (text.front().unicode() < 0x80)
            byte = char(text.front().unicode());
        else if (asFileBytes(text, decoding, bytes) && bytes.size() == 1)
            byte = bytes.front();
        else
            oneByte = false;
    }

    QString text;
    char byte = '\0';
    bool oneByte = true;   // the lines are split at `byte`
};

// How the line reader splits the lines of a file: at the request's delimiter and
// qualifier, taken as the bytes they have in the file where a search for those bytes finds
// them (see asFileBytes), otherwise on each line decoded first.
struct LineSplit {
    LineSplit(const FileRequest &req, const TextDecoding &units)
        : textDelimiter(req.delimiter), textQualifier(req.qualifier), joiner(DelimiterMark.toStdString())
    {
        asBytes = asFileBytes(req.delimiter, units, delimiter) && asFileBytes(req.qualifier, units, qualifier);
        nulSplits =
            asBytes && (delimiter.find('\0') != std::string::npos || qualifier.find('\0') != std::string::npos);
        oneByte = asBytes && delimiter.size() == 1;
    }

    // Whether the byte line [begin, end) is split as the whole-file reader splits it, its
    // pieces being its cells: a one-byte delimiter and no qualifier in the line.
    bool piecesAreCells(const char *begin, const char *end) const
    {
        return oneByte && (qualifier.empty() || !std::memchr(begin, qualifier.front(), size_t(end - begin)));
    }

    QString textDelimiter;
    QString textQualifier;
    std::string delimiter;
    std::string qualifier;
    std::string joiner;
    bool asBytes = false;     // the lines are split as bytes
    bool nulSplits = false;   // a NUL byte would split a line rather than stand in a cell
    bool oneByte = false;     // the delimiter is one byte
};

// Places the lines of the line reader one by one: their head cells through place(heads),
// which answers the part whose rows the line's data row goes to, and their data cells into
// that row, as they come out of the split.
template <typename Place>
class LinePlacer {
public:
    LinePlacer(const LineSplit &lineSplit, CellDecoder &decoder, int headCount, Place &placeHeads)
        : split(lineSplit), decode(decoder), headCells(headCount), place(placeHeads)
    {
    }

    // Places the line [begin, end) and answers its data row's length.
    int placeLine(const char *begin, const char *end)
    {
        decode.startLine(begin, end);
        if (split.piecesAreCells(begin, end)) {
            checkSplittingNul(begin, end, split.nulSplits, decode);
            return placeByteLine(begin, end, split.delimiter.front(), decode, headCells, heads, place);
        }
        if (split.asBytes) {
            checkSplittingNul(begin, end, split.nulSplits, decode);
            auto cell = [this](std::string_view piece) { byteCell(piece); };
            splitLine(std::string_view(begin, size_t(end - begin)), std::string_view(split.delimiter),
                      std::string_view(split.qualifier), std::string_view(split.joiner), cell, cell);
        } else {
            const QString text = decode(begin, end - begin);
            auto cell = [this](std::u16string_view piece) { textCell(piece); };
            splitLine(unitsOf(text), unitsOf(split.textDelimiter), unitsOf(split.textQualifier),
                      unitsOf(DelimiterMark), cell, cell);
        }
        return endLine();
    }

private:
    // The line's data row, begun once its head cells are placed.
    CellRows::Builder &dataRow()
    {
        if (!target) {
            target = &place(heads);
            row.emplace(*target);
        }
        return *row;
    }

    // The next cell of a line split as bytes.
    void byteCell(std::string_view cell)
    {
        const char *data = cell.data();
        const qsizetype size = qsizetype(cell.size());
        if (index < headCells)
            heads.append(decode(data, size));
        else if (size == 0)
            dataRow();   // an empty data cell is no entry of the row
        else if (decode.readsAsLatin1(data, size))
            dataRow().addLatin1(index - headCells, data, size);
        else
            dataRow().add(index - headCells, decode(data, size));
        ++index;
    }

    // The next cell of a line decoded first.
    void textCell(std::u16string_view cell)
    {
        if (index < headCells)
            heads.append(cell.empty() ? QString() : textOf(cell).toString());
        else
            dataRow().add(index - headCells, textOf(cell));
        ++index;
    }

    // Appends the line's data row to its part, ready for the next line; answers the row's
    // length.
    int endLine()
    {
        CellRows::Builder &cells = dataRow();
        cells.length = std::max(0, index - headCells);
        const int length = cells.length;
        target->append(cells);
        row.reset();
        target = nullptr;
        heads.clear();
        index = 0;
        return length;
    }

    const LineSplit &split;
    CellDecoder &decode;
    const int headCells;
    Place &place;
    QStringList heads;
    CellRows *target = nullptr;
    std::optional<CellRows::Builder> row;
    int index = 0;   // the line's next cell
};

// The lines an import reads between two looks at the heap's growth (adviseHeapGrowth).
constexpr qsizetype HeapGrowthLines = 4096;

// The import forms of readFile (modes 9 to 11) over the byte lines [begin, end), decoded by
// `decoding`: each line is decoded and handed on as it comes. False when the column choice
// is cancelled.
bool importByteLines(LomBuf &buf, FileRequest *req, const char *begin, const char *end, const TextDecoding &decoding)
{
    const CellDelimiter delimiter(req->delimiter, decoding);
    CellDecoder decode(decoding);
    // The cells of the line [from, to); a qualified cell keeps the delimiters it holds.
    auto cellsOf = [&](const char *from, const char *to) {
        decode.startLine(from, to);
        if (req->qualifier.isEmpty() && delimiter.oneByte)
            return splitByteLine(from, to, delimiter.byte, decode);
        return splitTextLine(decode(from, to - from), delimiter.text, req->qualifier, req->delimiter);
    };
    auto forEachLine = [&](const auto &take) {
        qsizetype lines = 0;
        for (const char *p = begin; p < end;) {
            const LineSpan<char> line = nextLine(p, end);
            QStringList cells = cellsOf(p, line.contentEnd);
            take(cells);
            p = line.next;
            // The cells' texts make the heap grow bit by bit: its growth is backed by large
            // pages before most of it is touched.
            if (++lines % HeapGrowthLines == 0)
                adviseHeapGrowth();
        }
    };

    if (req->mode == ImportLongList) {
        const QStringList headings = begin < end ? cellsOf(begin, nextLine(begin, end).contentEnd)
                                                 : filledListOrThrow<QStringList>(1);
        const QString choice = buf.chooseImportColumns(headings, buf.settings(), nullptr);
        if (choice.isEmpty())
            return false;
        BusyCursor busy;
        WideTableBuilder table(choice);
        forEachLine([&table](QStringList &line) { table.addLine(line); });
        req->columnCount = std::max(req->columnCount, table.finish(buf));
        return true;
    }

    BusyCursor busy;
    // Every import starts in the header part, whatever an earlier file left in the request.
    req->speciesPart = false;
    if (req->mode == ImportLines) {
        forEachLine([&buf, req](QStringList &line) { buf.importLines(std::move(line), req); });
    } else {
        // Lines end at LF or, in old Mac files, at CR.
        TransposedLines columns(std::max(std::count(begin, end, '\n'), std::count(begin, end, '\r')) + 1);
        forEachLine([&columns](QStringList &line) { columns.addLine(line); });
        columns.finish(buf, req);
    }
    return true;
}

// Whether the table the reader of `mode` makes of the bytes [begin, end) can fit in the
// memory left; when it cannot, the user is told at once, with the file's name and size,
// instead of after building most of it.
bool tableFits(const QString &path, int mode, const char *begin, const char *end, char delimiter)
{
    if (leastTableBytes(mode, countLineCells(begin, end, delimiter)) <= memoryLeft())
        return true;
    tellNoMemory(path);
    return false;
}

// Splits a line of the line reader into cells; a cell wrapped in the qualifier may hold
// the delimiter, which comes back as "<delimiter>".
QStringList splitLineCells(const FileRequest *req, const QString &line)
{
    return splitTextLine(line, req->delimiter, req->qualifier, DelimiterMark);
}

}   // namespace

QString LomBuf::templatePath() const
{
    return programSettings ? programSettings->getTemplatePath() : QString();
}

bool LomBuf::openForRead(FileRequest *req, RegularFile &file, bool &answer)
{
    firstKopfRow = 0;
    firstArtRow = 0;
    firstColumn = 0;
    kopfHeads.clear();
    kopfData.clear();
    artHeads.clear();
    artData.clear();
    lastTidy = KeptTexts();
    filePath = NoFileName;
    importFolder.clear();
    oldFormRead = false;
    answer = true;
    if (req->name.isEmpty())
        return false;
    // Only a regular file is read: a named pipe would keep the reader waiting for a writer,
    // a device might never end. A file that cannot be read was not loaded: the caller is
    // told so as well. A missing template gives an empty table without a word.
    const OpenProblem problem = openRegularFile(file, req->name);
    if (problem == OpenProblem::None)
        return true;
    const bool missing = problem == OpenProblem::Absent || problem == OpenProblem::Dangling;
    if (!missing || req->name != templatePath())
        tellFileProblem(openProblemMessage(req->name, problem));
    req->name.clear();
    answer = false;
    return false;
}

bool LomBuf::beginRead(FileRequest *req, FileText &text, bool &answer, TextCheck check)
{
    RegularFile file;
    if (openForRead(req, file, answer)) {
        // A file larger than the reader can hold, or whose bytes are not text, is not read;
        // the request's name is then cleared as for a file that cannot be opened. A UTF-8
        // request for bytes that are not UTF-8 throughout reads them line by line, a line of
        // UTF-8 as UTF-8 (its few stray bytes single-byte), another single-byte (the user is
        // told), so that no character turns into a replacement mark.
        TextFileBytes read = readTextFileBytes(file, readLimit(FileKind::Data), req->encoding, check);
        file.close();
        if (acceptTextFile(req->name, read)) {
            text.bytes = std::move(read.bytes);
            text.begin = text.bytes.constData() + read.start;
            text.end = text.bytes.constData() + text.bytes.size();
            text.decoding = read.decoding;
            return true;
        }
        readShortOfMemory = read.problem == TextFileBytes::NoMemory;
        req->name.clear();
        answer = false;
    }
    normalizeTable(req->columnCount);
    return false;
}

bool LomBuf::readPasses(FileRequest *req, const FileText &text, const std::function<LineFault(const TextDecoding &)> &pass)
{
    const int columns = req->columnCount;
    const QString path = req->name;
    LineFault fault = LineFault::None;
    const bool held = readWithinMemory(
        path,
        [&] {
            {
                BusyCursor busy;
                fault = pass(text.decoding);
            }
            // Bytes that are not UTF-8 past the first block: read again from the start line
            // by line, as a file found so at once would have been (its end was checked
            // before: it is not cut inside a character).
            if (fault == LineFault::NotUtf8) {
                const StrayBytes stray = findStrayBytes(QByteArrayView(text.begin, text.end),
                                                        text.begin != text.bytes.constData());
                tellStrayBytes(path, stray);
                clearRows();
                req->columnCount = columns;
                BusyCursor busy;
                fault = pass(stray.decoding());
            }
            return true;
        },
        [&] {
            discardRead(req, columns);
            readShortOfMemory = true;
        });
    if (!held)
        return false;
    if (fault == LineFault::None)
        return true;
    discardRead(req, columns);
    showMessage(notTextMessage(path), QString());
    return false;
}

void LomBuf::discardRead(FileRequest *req, int columns)
{
    clearRows();
    req->columnCount = columns;
    req->name.clear();
    filePath = NoFileName;
}

CellRows &LomBuf::placeHeads(QStringList &heads, bool &speciesBegun)
{
    while (heads.size() < headCells)
        heads.append(Blank);
    // A byte-order mark at the start of the file is no part of the first cell, also when
    // it stands inside a qualifier or comes out of the decoding.
    if (kopfHeads.isEmpty() && artHeads.isEmpty())
        while (heads.first().startsWith(QChar(0xFEFF)))
            heads.first().remove(0, 1);
    const QString &type = heads.first();
    if (!speciesBegun && (type == QLatin1String("A") || type == QLatin1String("K")))
        speciesBegun = true;
    if (speciesBegun) {
        artHeads.append(std::move(heads));
        return artData;
    }
    kopfHeads.append(std::move(heads));
    return kopfData;
}

QString LomBuf::dialogFolder() const
{
    if (filePath == NoFileName && !importFolder.isEmpty())
        return importFolder;
    return tableFolder(filePath);
}

bool LomBuf::readFile(FileRequest *req)
{
    return readReplacing(req, &LomBuf::readFileHere);
}

bool LomBuf::readTable(FileRequest *req)
{
    return readReplacing(req, &LomBuf::readTableHere);
}

bool LomBuf::readReplacing(FileRequest *req, bool (LomBuf::*read)(FileRequest *))
{
    // The open table stays whole while the file is read beside it; what may fail for want of
    // memory happens before the exchange, which cannot fail.
    bool answer = false;
    {
        LomBuf fresh(programSettings, speciesDb);
        fresh.headCells = headCells;
        answer = (fresh.*read)(req);
        // A document that holds no table yet takes the empty one the failed reading left.
        if (fresh.readShortOfMemory && !(kopfHeads.isEmpty() && artHeads.isEmpty()))
            req->outOfMemory = true;
        else
            swapReadContents(fresh);
    }
    // The reading may have used up the heap's reserve: the window's first paint and the first
    // command find it in place again.
    keepHeapReserve();
    return answer;
}

bool LomBuf::readFileHere(FileRequest *req)
{
    // From the old table's end to the last line placed: emptying a large table and reading
    // its file each take a while. (A question on the way gets the normal cursor.)
    const BusyCursor busy;
    const bool import = req->mode >= ImportLines && req->mode <= ImportLongList;
    FileText text;
    bool answer = true;
    // The imports may ask about names while they place their lines: their file is checked
    // whole before. A table file is checked in the pass that splits its cells.
    if (!beginRead(req, text, answer, import ? TextCheck::Whole : TextCheck::FirstBlock))
        return answer;
    const char *const begin = text.begin;
    const char *const end = text.end;

    if (req->mode == OpenTable && begin < end) {
        const char *const firstEnd = nextLine(begin, end).contentEnd;
        CellDecoder decodeFirst(text.decoding);
        decodeFirst.startLine(begin, firstEnd);
        const QString firstLine = decodeFirst(begin, firstEnd - begin);
        if (askOldFormat(firstLine, &req->delimiter) == AnswerCancel) {
            normalizeTable(req->columnCount);
            return false;
        }
    }
    // A delimiter of more than one byte is not counted: each line counts as one cell.
    const CellDelimiter delimiter(req->delimiter, text.decoding);
    if (!tableFits(req->name, req->mode, begin, end, delimiter.oneByte ? delimiter.byte : '\0')) {
        readShortOfMemory = true;
        discardRead(req, req->columnCount);
        normalizeTable(req->columnCount);
        return false;
    }
    // The name is taken only for a table that is really loaded, so that a cancelled
    // load cannot be saved over the file.
    if (req->mode == OpenTable && req->name != templatePath())
        filePath = req->name;

    if (import) {
        const int columns = req->columnCount;
        const QString path = req->name;   // the name is cleared before the user is told
        const bool read = readWithinMemory(
            path, [&] { return importByteLines(*this, req, begin, end, text.decoding); },
            [&] {
                discardRead(req, columns);
                readShortOfMemory = true;
            });
        normalizeTable(req->columnCount);
        if (read)
            importFolder = tableFolder(path);
        return read;
    }

    const bool read = req->mode != OpenTable || readWholeTable(req, text);
    normalizeTable(req->columnCount);
    if (read)
        noteReadTextsTidy();
    return read;
}

bool LomBuf::readWholeTable(FileRequest *req, const FileText &text)
{
    const char *const begin = text.begin;
    const char *const end = text.end;
    const CellDelimiter delimiter(req->delimiter, text.decoding);
    if (!delimiter.oneByte) {
        // Split as the line reader splits, at the delimiter's character and without a
        // qualifier.
        FileRequest split = *req;
        split.delimiter = delimiter.text;
        split.qualifier.clear();
        return readPasses(req, text, [&](const TextDecoding &decoding) {
            split.columnCount = req->columnCount;
            const LineFault fault = readLines(&split, begin, end, decoding);
            req->columnCount = split.columnCount;
            return fault;
        });
    }
    // One byte in the file's encoding, and in the lines of a second pass by line: an ASCII
    // character.
    const char delimiterByte = delimiter.byte;
    return readPasses(req, text, [&](const TextDecoding &decoding) {
        CellDecoder decode(decoding);
        bool speciesBegun = false;
        QStringList heads;
        auto place = [&](QStringList &lineHeads) -> CellRows & { return placeHeads(lineHeads, speciesBegun); };
        for (const char *p = begin; p < end && decode.fault == LineFault::None;) {
            const LineSpan<char> line = nextLine(p, end);
            decode.startLine(p, line.contentEnd);
            checkSplittingNul(p, line.contentEnd, delimiterByte == '\0', decode);
            const int length = placeByteLine(p, line.contentEnd, delimiterByte, decode, headCells, heads, place);
            req->columnCount = std::max(req->columnCount, length);
            p = line.next;
        }
        return decode.fault;
    });
}

void LomBuf::noteReadTextsTidy()
{
    // Each cell of the file went once into an emptied table: every pooled text is a cell's.
    lastTidy.kept = pooledTextCount(KopfDataArea) + pooledTextCount(ArtDataArea);
    lastTidy.inCells = lastTidy.kept;
}

bool LomBuf::readTableHere(FileRequest *req)
{
    const BusyCursor busy;
    FileText text;
    bool answer = true;
    if (!beginRead(req, text, answer, TextCheck::FirstBlock))
        return answer;
    // Lines end as in readFile.
    CellDecoder decode(text.decoding);
    const char *const firstEnd = nextLine(text.begin, text.end).contentEnd;
    decode.startLine(text.begin, firstEnd);
    if (askOldFormat(decode(text.begin, firstEnd - text.begin), &req->delimiter) == AnswerCancel) {
        normalizeTable(req->columnCount);
        return false;
    }
    // A delimiter of more than one byte is not counted: each line counts as one cell.
    std::string delimiter;
    const char countedDelimiter =
        asFileBytes(req->delimiter, text.decoding, delimiter) && delimiter.size() == 1 ? delimiter.front()
                                                                                       : '\0';
    if (!tableFits(req->name, OpenTable, text.begin, text.end, countedDelimiter)) {
        readShortOfMemory = true;
        discardRead(req, req->columnCount);
        normalizeTable(req->columnCount);
        return false;
    }
    const bool read =
        readPasses(req, text, [&](const TextDecoding &decoding) { return readLines(req, text.begin, text.end, decoding); });
    normalizeTable(req->columnCount);
    if (read)
        noteReadTextsTidy();
    return read;
}

LomBuf::LineFault LomBuf::readLines(FileRequest *req, const char *begin, const char *end, const TextDecoding &decoding)
{
    // The cells of a line go straight into the table, the data cells into the pool of
    // their part: no list of a line's cells is made, so a line of millions of cells
    // costs what the whole-file reader needs. In UTF-8 and single-byte files, and in files
    // read line by line for an ASCII delimiter and qualifier, the bytes are split as they
    // stand; in others each line is decoded first.
    CellDecoder decode(decoding);
    bool speciesBegun = false;
    auto place = [&](QStringList &lineHeads) -> CellRows & { return placeHeads(lineHeads, speciesBegun); };
    const LineSplit split(*req, decoding);
    LinePlacer<decltype(place)> placer(split, decode, headCells, place);
    for (const char *p = begin; p < end && decode.fault == LineFault::None;) {
        const LineSpan<char> line = nextLine(p, end);
        req->columnCount = std::max(req->columnCount, placer.placeLine(p, line.contentEnd));
        p = line.next;
    }
    return decode.fault;
}

QStringList LomBuf::decodeLineCells(const QString &delimiterText, const TextDecoding &decoding, const QByteArray &line)
{
    const CellDelimiter delimiter(delimiterText, decoding);
    CellDecoder decode(decoding);
    decode.startLine(line.constData(), line.constData() + line.size());
    if (!delimiter.oneByte)
        return splitTextLine(decode(line.constData(), line.size()), delimiter.text, QString(), QString());
    return splitByteLine(line.constData(), line.constData() + line.size(), delimiter.byte, decode);
}

QStringList LomBuf::readLineCells(const FileRequest *req, QTextStream &stream) const
{
    QString line = stream.readLine();
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return splitLineCells(req, line);
}

int LomBuf::askOldFormat(const QString &firstLine, QString *delimiter)
{
    if (*delimiter != QLatin1String("\t"))
        return AnswerNo;
    const QStringView last = QStringView(firstLine).mid(firstLine.lastIndexOf(QLatin1Char('\t')) + 1);
    if (!last.contains(QLatin1Char(';')))
        return AnswerNo;
    switch (askOldFormatChoice(programSettings, firstLine.contains(QLatin1Char('\t')))) {
    case 0:
        *delimiter = QStringLiteral(";");
        oldFormRead = true;
        return AnswerYes;
    case 1:
        return AnswerNo;
    default:
        return AnswerCancel;
    }
}
