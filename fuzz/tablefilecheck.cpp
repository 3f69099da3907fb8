// The round-trip check of the table-file readers and writer: read, write back, read again, compare.
#include "tablefilecheck.h"

#include "filerequest.h"
#include "fileprompts.h"
#include "interaction.h"
#include "lombuf.h"
#include "lombuf_import.h"
#include "lomsettings.h"
#include "textfiles.h"

#include "fuzzsupport.h"
#include "fuzztargets.h"

#include "artrecord.h"
#include "lomartdbmodel.h"

#include <QBuffer>

#include <optional>
#include <QFile>

#include <algorithm>

namespace {

// Answers every message; the old-form question (a choice) gets `oldForm`: 0 the older
// form, 1 the current form, -1 cancel; the column choice of one-entry-per-line files gets
// columnChoice and firstWord.
class QuietSeam : public QuietInteraction {
public:
    int oldForm = 1;
    // '1' selects a column in a list (key, species name, name addition, value); firstWord
    // puts key columns into the second state.
    QStringList columnChoice;
    QList<int> firstWord;

protected:
    ChoiceResult runChoice(const ChoiceRequest &request, lomSettings *, QWidget *) override
    {
        // Only the column choice has item lists.
        if (request.itemLists[0])
            return answerColumnChoice(request, columnChoice, firstWord);
        ChoiceResult answers;
        answers.resultFlag = oldForm >= 0 ? 0 : 1;
        answers.radioIndex = oldForm;
        return answers;
    }
};

// Settings that hold the old-form question's dialog.
lomSettings *questionTexts()
{
    static lomSettings settings;
    if (settings.dialogTexts.isEmpty()) {
        const QStringList keys = OldFormDialogKeys.split(QLatin1Char(','));
        const QStringList texts{QStringLiteral("Format"), QStringLiteral(";$---Label;;Frage"),
                                QStringLiteral(";$---Radio;;alt;aktuell"), QStringLiteral(";$---Label;;Hinweis")};
        for (int i = 0; i < keys.size(); ++i)
            settings.dialogTexts.insert(keys.at(i), texts.at(i));
        addImportDialogTexts(settings);
    }
    return &settings;
}

struct Cells {
    QList<QStringList> kopfHeads, kopfData, artHeads, artData;
    bool operator==(const Cells &o) const
    {
        return kopfHeads == o.kopfHeads && kopfData == o.kopfData && artHeads == o.artHeads
               && artData == o.artData;
    }
};

// Every row of one of the four areas as the document gives it.
QList<QStringList> areaRows(const LomBuf &buf, int area)
{
    QList<QStringList> rows;
    for (int r = 0; r < buf.rowCount(area); ++r)
        rows.append(buf.rowCells(area, r));
    return rows;
}

Cells cellsOf(const LomBuf &buf)
{
    return {areaRows(buf, KopfHeadArea), areaRows(buf, KopfDataArea), areaRows(buf, ArtHeadArea), areaRows(buf, ArtDataArea)};
}

// Applies f to every cell.
template <typename F>
Cells mapCells(Cells cells, F f)
{
    for (QList<QStringList> *part : {&cells.kopfHeads, &cells.kopfData, &cells.artHeads, &cells.artData})
        for (QStringList &row : *part)
            for (QString &cell : row)
                if (!cell.isEmpty())
                    cell = f(cell);
    return cells;
}

// What the table form makes of a cell: TAB and line breaks become blanks.
QString blanked(QString cell)
{
    for (QChar &c : cell)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    return cell;
}

QString shapeProblem(const LomBuf &buf)
{
    const Cells doc = cellsOf(buf);
    if (doc.kopfHeads.isEmpty() || doc.artHeads.isEmpty())
        return QStringLiteral("a part is empty");
    if (doc.kopfHeads.size() != doc.kopfData.size() || doc.artHeads.size() != doc.artData.size())
        return QStringLiteral("heads and data differ in rows");
    for (const QList<QStringList> *part : {&doc.kopfHeads, &doc.artHeads})
        for (const QStringList &head : *part)
            if (head.size() != 3)
                return QStringLiteral("a row without three head cells");
    for (const QList<QStringList> *part : {&doc.kopfData, &doc.artData})
        for (const QStringList &row : *part)
            if (row.size() != buf.columnCount())
                return QStringLiteral("rows of unequal length");
    if (doc.kopfHeads.first().first().startsWith(QChar(0xFEFF)))
        return QStringLiteral("a byte-order mark in the first cell");
    for (const QStringList &head : doc.kopfHeads)
        if (head.first() == QLatin1String("A") || head.first() == QLatin1String("K"))
            return QStringLiteral("a species row among the header rows");
    return QString();
}

struct Run {
    QuietSeam &seam;
    const QString &dir;

    // Writes the table in the table form with the delimiter and qualifier, reads it with
    // the reader, and compares with the expected cells.
    QString roundTrip(LomBuf &buf, const QString &delimiter, const QString &qualifier, bool stream,
                      const Cells &expected, const char *what)
    {
        FileRequest out;
        out.name = dir + QStringLiteral("/back.tab");
        out.delimiter = delimiter;
        out.qualifier = qualifier;
        out.mode = 3;
        QFile::remove(out.name);
        if (!buf.writeFile(&out))
            return QStringLiteral("%1: not written").arg(QLatin1String(what));
        LomBuf again(questionTexts(), nullptr);
        FileRequest in;
        in.name = out.name;
        in.delimiter = delimiter;
        in.qualifier = qualifier;
        in.mode = 3;
        seam.oldForm = 1;
        const bool read = stream ? again.readTable(&in) : again.readFile(&in);
        if (!read)
            return QStringLiteral("%1: not read back").arg(QLatin1String(what));
        if (!(cellsOf(again) == expected))
            return QStringLiteral("%1: cells differ after reading back").arg(QLatin1String(what));
        return QString();
    }
};

// The lines of the bytes as the readers split them: byte-order marks at the start dropped;
// a line ends at LF, at CRs followed by LF, or at a lone CR; no line after a final line end.
QList<QByteArray> byteLines(QByteArray bytes)
{
    while (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QList<QByteArray> lines;
    QByteArray line;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c != '\n' && c != '\r') {
            line.append(c);
            continue;
        }
        if (c == '\r') {
            qsizetype j = i;
            while (j < bytes.size() && bytes.at(j) == '\r')
                ++j;
            if (j < bytes.size() && bytes.at(j) == '\n')
                i = j;
        }
        lines.append(line);
        line.clear();
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

// How the readers take the bytes with the encoding chosen at `encoding`: not at all (none:
// not text), or decoded as they answer (line by line for a UTF-8 request that is not
// UTF-8). `text` becomes the bytes they decode: UTF-16 and UTF-32 text, with its
// byte-order mark or UTF-16 without one, turned into UTF-8, which is then decoded
// whatever the request says.
std::optional<TextDecoding> readableAs(QByteArray bytes, int encoding, QByteArray *text = nullptr)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const TextFileBytes read =
        readTextFileBytes(buffer, readLimit(FileKind::Data), textEncodingAt(encoding), TextCheck::Whole);
    if (text)
        *text = read.problem == TextFileBytes::None ? read.bytes : bytes;
    if (read.problem != TextFileBytes::None)
        return std::nullopt;
    return read.decoding;
}

QString trimmedBlanks(QString text)
{
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    while (text.startsWith(QLatin1Char(' ')))
        text.remove(0, 1);
    return text;
}

// A row as its label followed by its data cells, the data padded to `width`.
QStringList row(const QString &label, QStringList data, qsizetype width)
{
    while (data.size() < width)
        data.append(QString());
    data.prepend(label);
    return data;
}

QList<QStringList> rowsOf(const QList<QStringList> &heads, const QList<QStringList> &data)
{
    QList<QStringList> rows;
    for (qsizetype r = 0; r < heads.size(); ++r)
        rows.append(row(heads.at(r).value(1), data.value(r), 0));
    return rows;
}

// Plain lines (mode 9) and transposed lines (mode 10): every cell of the file, without
// its outer blanks, in its row; header rows typed T, I or F, species rows A.
QString linesProblem(const LomBuf &buf, int mode, const QList<QStringList> &cells)
{
    const Cells doc = cellsOf(buf);
    if (cells.isEmpty())
        return QString();
    QList<QStringList> expected;
    if (mode == 9) {
        for (const QStringList &line : cells)
            expected.append(row(line.first(), line.mid(1), buf.columnCount()));
    } else {
        qsizetype width = 0;
        for (const QStringList &line : cells)
            width = std::max(width, line.size());
        for (qsizetype j = 0; j < width; ++j) {
            QStringList column;
            for (const QStringList &line : cells)
                column.append(line.value(j));
            expected.append(row(column.first(), column.mid(1), buf.columnCount()));
        }
    }
    QList<QStringList> got = rowsOf(doc.kopfHeads, doc.kopfData) + rowsOf(doc.artHeads, doc.artData);
    // The species row that an import without species rows is given, and the header row
    // of one whose first line already names a species.
    if (got.size() > expected.size() && doc.artHeads.size() == 1 && got.last().first().isEmpty())
        got.removeLast();
    if (got.size() > expected.size() && doc.kopfHeads.size() == 1 && got.first().first().isEmpty())
        got.removeFirst();
    if (got != expected)
        return QStringLiteral("mode %1: the rows are not the file's cells").arg(mode);
    for (const QStringList &head : doc.kopfHeads)
        if (head.first() != QLatin1String("T") && head.first() != QLatin1String("I") && head.first() != QLatin1String("F"))
            return QStringLiteral("mode %1: a header row of type %2").arg(mode).arg(head.first());
    for (const QStringList &head : doc.artHeads)
        if (head.first() != QLatin1String("A"))
            return QStringLiteral("mode %1: a species row of type %2").arg(mode).arg(head.first());
    return QString();
}

// One entry per line (mode 11): one column per distinct set of key cells, in order of
// first appearance, one sorted row per species name, every value in its cell.
QString entriesProblem(const LomBuf &buf, const QList<QStringList> &lines, const QString &choice)
{
    const Cells doc = cellsOf(buf);
    const QStringList parts = choice.split(QLatin1Char(','));
    const QString keys = parts.value(0);
    const QStringList heading = lines.value(0, QStringList(1));
    QStringList keyNames;
    for (qsizetype c = 0; c < keys.size(); ++c)
        if (keys.at(c) != QLatin1Char('0'))
            keyNames.append(heading.value(c));
    QList<QStringList> releves;
    QStringList species;
    QMap<QPair<int, QString>, QString> values;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList &line = lines.at(i);
        if (line.size() == 1 && line.first().isEmpty())
            continue;
        QStringList key;
        for (qsizetype c = 0; c < keys.size(); ++c) {
            if (keys.at(c) == QLatin1Char('0'))
                continue;
            const QString cell = line.value(c);
            key.append(keys.at(c) == QLatin1Char('2') ? cell.section(QLatin1Char(' '), 0, 0) : cell);
        }
        qsizetype h = releves.indexOf(key);
        if (h < 0) {
            h = releves.size();
            releves.append(key);
        }
        const LomBuf::ImportEntry entry = LomBuf::parseImportLine(line, parts);
        if (!species.contains(entry.species))
            species.append(entry.species);
        QString &cell = values[qMakePair(int(h), entry.species)];
        cell = cell.isEmpty() ? entry.value : cell + QLatin1Char(',') + entry.value;
    }
    std::sort(species.begin(), species.end());
    const qsizetype width = buf.columnCount();
    QList<QStringList> kopf, art;
    for (qsizetype k = 0; k < keyNames.size(); ++k) {
        QStringList data;
        for (const QStringList &key : releves)
            data.append(key.value(k));
        kopf.append(row(keyNames.at(k), data, width));
    }
    for (const QString &name : species) {
        QStringList data;
        for (qsizetype h = 0; h < releves.size(); ++h)
            data.append(values.value(qMakePair(int(h), name)));
        art.append(row(name, data, width));
    }
    if (kopf.isEmpty())
        kopf.append(row(QString(), {}, width));
    if (art.isEmpty())
        art.append(row(QString(), {}, width));
    if (width != std::max<qsizetype>(releves.size(), 1))
        return QStringLiteral("mode 11: %1 columns for %2 relevés").arg(width).arg(releves.size());
    if (rowsOf(doc.kopfHeads, doc.kopfData) != kopf)
        return QStringLiteral("mode 11: the header rows are not the key cells");
    if (rowsOf(doc.artHeads, doc.artData) != art)
        return QStringLiteral("mode 11: the species rows are not the entries");
    return QString();
}

// Two species the imports can find among the labels.
lomArtDbModel *importSpecies()
{
    static lomArtDbModel db;
    if (db.rowCount() == 0)
        db.setSpeciesList({ArtRecord::fromListFields({"Poa annua L.", "Poa annua", "", "A", "1", "4", "", "", "3"}),
                           ArtRecord::fromListFields({"Carex flava L.", "Carex flava", "", "A", "2", "4", "", "", "3"})});
    return &db;
}

}   // namespace

void addImportDialogTexts(lomSettings &settings)
{
    const QStringList keys = ImportColumnsDialogKeys.split(QLatin1Char(','));
    const QStringList texts{QStringLiteral("Datei mit einem Eintrag pro Zeile"),
                            QStringLiteral(";$---List;Aufnahme;<multi>"),
                            QStringLiteral(";$---List;Artname;<multi>"),
                            QStringLiteral(";$---Combo;Aufnahme;<doUpdate importWahl>ganzer Eintrag,nur erstes Wort"),
                            QStringLiteral(";$---Label;;Schlüsselspalten wählen, dann ihre Behandlung"),
                            QStringLiteral(";$---List;Namenszusatz;<multi>"),
                            QStringLiteral(";$---List;Werte;<multi>"),
                            QStringLiteral(";$---Label;;Eine Zeile je Eintrag")};
    for (int i = 0; i < keys.size(); ++i)
        settings.dialogTexts.insert(keys.at(i), texts.at(i));
}

ChoiceResult answerColumnChoice(const ChoiceRequest &request, const QStringList &selections,
                                const QList<int> &firstWord)
{
    ChoiceResult answers;
    answers.resultFlag = 0;
    QStringList lists;
    QStringList ids;
    for (int i = 0; i < ImportColumnLists; ++i) {
        const qsizetype items = request.itemLists[i] ? request.itemLists[i]->size() : 0;
        lists << selections.value(i).leftJustified(items, QLatin1Char('0'), true);
        ids << QString();
    }
    for (int row : firstWord)
        ids[0] += (ids[0].isEmpty() ? QString() : QStringLiteral(" ")) + QString::number(row);
    answers.listSelection = lists.join(QLatin1Char(','));
    answers.listIds = ids.join(QLatin1Char(','));
    return answers;
}

namespace {

const QString Delimiters[] = {QStringLiteral("\t"), QStringLiteral(";"), QStringLiteral(","), QStringLiteral("§")};
const QString Qualifiers[] = {QString(), QStringLiteral("\""), QStringLiteral("'")};

QString delimiterName(const QString &delimiter)
{
    return delimiter == QLatin1String("\t") ? QStringLiteral("TAB") : delimiter;
}

// Writes the input file anew: rewriting a file in place can make the file system flush it
// on closing, which would slow every check down to the disk's pace.
bool writeInputFile(const QString &path, const QByteArray &bytes)
{
    QFile::remove(path);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The file's cells as an import splits them, with the delimiter and the encoding the
// reader decodes by.
QList<QStringList> importCells(const QList<QByteArray> &lines, const QString &delimiter, const TextDecoding &decoding)
{
    QList<QStringList> cells;
    for (const QByteArray &line : lines)
        cells.append(LomBuf::decodeLineCells(delimiter, decoding, line));
    return cells;
}

}   // namespace

QString checkImportRead(const QByteArray &bytes, const QString &workDir, const ImportWay &way)
{
    QuietSeam seam;
    const QString input = workDir + QStringLiteral("/in.txt");
    if (!writeInputFile(input, bytes))
        return QStringLiteral("cannot write the input file");
    QByteArray text;
    const std::optional<TextDecoding> decodedAs = readableAs(bytes, way.encoding, &text);
    const QList<QStringList> cells = importCells(byteLines(text), way.delimiter, decodedAs.value_or(TextDecoding()));
    QList<QStringList> trimmed = cells;
    for (QStringList &line : trimmed)
        for (QString &cell : line)
            cell = trimmedBlanks(cell);

    // The column choice of mode 11, taken from the bytes: per heading column a key column
    // (in the first-word state or not), a name, an addition and a value column.
    const qsizetype width = std::min<qsizetype>(cells.value(0, QStringList(1)).size(), 16);
    QStringList choice(4, QString(width, QLatin1Char('0')));
    for (qsizetype c = 0; c < width; ++c) {
        const quint8 bits = bytes.isEmpty() ? 0 : quint8(bytes.at((c * 7 + 3) % bytes.size()));
        for (int list = 0; list < 4; ++list)
            if (bits & (1 << (list == 0 ? 0 : list + 1)))
                choice[list][c] = QLatin1Char('1');
        if (bits & 2)
            seam.firstWord.append(int(c));
    }
    seam.columnChoice = choice;
    for (int c : std::as_const(seam.firstWord))
        if (choice.first().at(c) == QLatin1Char('1'))
            choice.first()[c] = QLatin1Char('2');

    LomBuf buf(questionTexts(), way.species ? importSpecies() : nullptr);
    FileRequest req;
    req.name = input;
    req.delimiter = way.delimiter;
    req.encoding = textEncodingAt(way.encoding);
    req.mode = way.mode;
    const bool read = buf.readFile(&req);
    QString problem = shapeProblem(buf);
    if (!decodedAs) {
        // Not text: refused, and the table left empty.
        if (problem.isEmpty() && (read || buf.kopfRowCount() + buf.artRowCount() != 2))
            problem = QStringLiteral("a file that is not text was read");
    } else {
        if (problem.isEmpty() && !read)
            problem = QStringLiteral("not read");
        if (problem.isEmpty())
            problem = way.mode == 11 ? entriesProblem(buf, cells, choice.join(QLatin1Char(',')))
                                     : linesProblem(buf, way.mode, trimmed);
        if (problem.isEmpty()) {
            Run run{seam, workDir};
            problem = run.roundTrip(buf, QStringLiteral("\t"), QString(), false, mapCells(cellsOf(buf), blanked),
                                    "imported table");
        }
    }
    if (!problem.isEmpty())
        problem = QStringLiteral("%1 (import mode %2, delimiter %3, encoding %4%5)")
                      .arg(problem)
                      .arg(way.mode)
                      .arg(delimiterName(way.delimiter))
                      .arg(way.encoding)
                      .arg(way.species ? QStringLiteral(", species database") : QString());
    return problem;
}

QString checkTableRead(const QByteArray &bytes, const QString &workDir, const TableReadWay &way)
{
    QuietSeam seam;
    const QString input = workDir + QStringLiteral("/in.tab");
    if (!writeInputFile(input, bytes))
        return QStringLiteral("cannot write the input file");
    Run run{seam, workDir};
    LomBuf buf(questionTexts(), nullptr);
    FileRequest req;
    req.name = input;
    req.delimiter = way.delimiter;
    req.qualifier = way.qualifier;
    req.encoding = textEncodingAt(way.encoding);
    req.mode = 3;
    seam.oldForm = way.oldForm;
    const bool read = way.stream ? buf.readTable(&req) : buf.readFile(&req);
    QString problem = shapeProblem(buf);
    if (problem.isEmpty() && read && !readableAs(bytes, way.encoding))
        problem = QStringLiteral("a file that is not text was read");
    // Not read (not text, or the question cancelled): the empty table was checked above.
    if (problem.isEmpty() && read) {
        const Cells plain = mapCells(cellsOf(buf), blanked);
        auto back = [&way](int kind) { return way.backWay < 0 || way.backWay == kind; };
        if (back(0))
            problem = run.roundTrip(buf, QStringLiteral("\t"), QString(), false, plain, "table form");
        if (problem.isEmpty() && back(1))
            problem = run.roundTrip(buf, req.delimiter, QString(), false, plain, "own delimiter");
        if (problem.isEmpty() && back(2) && !way.qualifier.isEmpty()) {
            const QString d = req.delimiter;
            // Qualifiers inside cells come back as they were; the line reader leaves its
            // mark where a quoted cell held the delimiter.
            const Cells quoted = mapCells(plain, [&](QString cell) {
                if (!d.isEmpty())
                    cell.replace(d, QStringLiteral("<delimiter>"));
                return cell;
            });
            problem = run.roundTrip(buf, d, way.qualifier, true, quoted, "qualified");
        }
        // The export forms only have to come through unharmed.
        for (int mode : {1, 10, 11}) {
            if (!back(3))
                break;
            FileRequest out;
            out.name = workDir + QStringLiteral("/export.txt");
            out.delimiter = req.delimiter;
            out.qualifier = way.qualifier;
            out.mode = mode;
            out.trim = mode != 1;
            QFile::remove(out.name);
            buf.writeFile(&out);
        }
    }
    if (!problem.isEmpty())
        problem = QStringLiteral("%1 (reader %2, delimiter %3, qualifier %4, encoding %5)")
                      .arg(problem, way.stream ? QStringLiteral("stream") : QStringLiteral("whole"),
                           delimiterName(way.delimiter), way.qualifier)
                      .arg(way.encoding);
    return problem;
}

QString checkImportBytes(const QByteArray &bytes, const QString &workDir)
{
    const int encoding = bytes.isEmpty() ? 0 : quint8(bytes.at(0)) % 3;
    for (const QString &delimiter : Delimiters)
        for (int mode : {9, 10, 11})
            for (bool species : {false, true}) {
                if (species && mode == 11)
                    continue;   // the entry import does not look names up
                const QString problem = checkImportRead(bytes, workDir, {mode, delimiter, encoding, species});
                if (!problem.isEmpty())
                    return problem;
            }
    return QString();
}

QString checkTableFileBytes(const QByteArray &bytes, const QString &workDir)
{
    const int encoding = bytes.isEmpty() ? 0 : quint8(bytes.at(0)) % 3;
    const int oldFormAnswers[] = {0, 1, -1};
    int variant = 0;
    for (const QString &delimiter : Delimiters)
        for (const QString &qualifier : Qualifiers)
            for (bool stream : {false, true}) {
                if (!stream && !qualifier.isEmpty())
                    continue;   // the whole-file reader has no qualifier
                const QString problem = checkTableRead(
                    bytes, workDir, {stream, delimiter, qualifier, encoding, oldFormAnswers[variant++ % 3]});
                if (!problem.isEmpty())
                    return problem;
            }
    return checkImportBytes(bytes, workDir);
}

QString checkTableFileInput(const QByteArray &input)
{
    InputOptions options(input);
    const int oldFormAnswers[] = {0, 1, -1};
    const QString delimiter = Delimiters[options.pick(3)];
    const int encoding = options.pick(3);
    const int reader = options.pick(5);   // whole, stream, plain lines, transposed, entries
    if (reader < 2) {
        const QString qualifier = reader == 1 ? Qualifiers[options.pick(3)] : QString();
        const int oldForm = oldFormAnswers[options.pick(3)];
        return checkTableRead(input, scratchFolder(), {reader == 1, delimiter, qualifier, encoding, oldForm, options.pick(4)});
    }
    const int mode = 7 + reader;
    return checkImportRead(input, scratchFolder(), {mode, delimiter, encoding, mode != 11 && options.pick(2) == 1});
}
