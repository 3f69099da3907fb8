// Every reader of the program's and the user's text files over the same bytes: UTF-8, Windows-1252, files joined from both, stray bytes and a cut last character, for each encoding choice.
#include "artrecord.h"
#include "lomartdbmodel.h"
#include "lombuf.h"
#include "openfile.h"
#include "tablefilecheck.h"
#include "tablefiles.h"
#include "tablefixture.h"
#include "textbytes.h"
#include "textfiles.h"

#include <functional>

// Named, not anonymous: the test programs are built in batches of files, which share their
// anonymous namespaces.
namespace readencodings {

// The characters Windows-1252 has in 0x80 to 0x9F, written down once more here, apart from
// the program's table, for the bytes of the test files.
constexpr char16_t Marks[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QByteArray windows1252(const QString &text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        const char16_t *mark = std::find(std::begin(Marks), std::end(Marks), c.unicode());
        bytes.append(mark != std::end(Marks) && c.unicode() > 0xFF ? char(0x80 + (mark - Marks)) : char(c.unicode()));
    }
    return bytes;
}

QString fromWindows1252(const QByteArray &bytes)
{
    QString text;
    for (const char b : bytes) {
        const auto c = static_cast<unsigned char>(b);
        text += QChar(c >= 0x80 && c < 0xA0 ? Marks[c - 0x80] : char16_t(c));
    }
    return text;
}

// A line of a species list, which every other reader takes as well: nine fields, the name
// twice.
QString record(const QString &name, int n, const QString &layer = QStringLiteral("3"))
{
    return name + QStringLiteral(" L.\t") + name + QStringLiteral("\t\tA\t") + QString::number(n)
           + QStringLiteral("\t4\t\t\t") + layer;
}

const QString Title = QStringLiteral("$ taxname\tTaxon (Gefäßpflanzen)");

// A file's lines, each encoded on its own; `lines` what a reader should read.
struct FileText {
    QByteArray bytes;
    QStringList lines;

    void add(const QString &line, bool utf8, const QByteArray &extra = QByteArray(), const QString &read = QString())
    {
        if (!lines.isEmpty())
            bytes += '\n';
        bytes += (utf8 ? line.toUtf8() : windows1252(line)) + extra;
        lines.append(read.isNull() ? line : read);
    }
};

FileText records(int count, bool utf8, int first = 1)
{
    FileText text;
    text.add(Title, utf8);
    for (int n = first; n < first + count; ++n)
        text.add(record(QStringLiteral("Gänseblümchen „%1“").arg(n), n), utf8);
    return text;
}

// What the user is told of a file: nothing, that it is no UTF-8, the stray bytes, a cut,
// or, read single-byte as asked, its lines of UTF-8.
struct Notice {
    enum Kind {
        None,
        NotUtf8,
        Stray,
        Cut,
        Utf8Lines
    } kind = None;
    StrayBytes stray;
    qsizetype cutLine = 0;

    QString text(const QString &path) const
    {
        switch (kind) {
        case NotUtf8: return notUtf8Message(path);
        case Stray: return strayBytesMessage(path, stray);
        case Cut: return cutCharacterMessage(path, cutLine);
        case Utf8Lines: return utf8LinesMessage(path, stray);
        default: return QString();
        }
    }
};

Notice strayIn(qsizetype bytes, QList<qsizetype> lines, qsizetype lineCount = -1)
{
    Notice notice{Notice::Stray, {}, 0};
    notice.stray.bytes = bytes;
    notice.stray.lineCount = lineCount < 0 ? lines.size() : lineCount;
    notice.stray.lines = std::move(lines);
    return notice;
}

// The lines of UTF-8 in a file read single-byte: `count`, the first ten of them from `first` on.
Notice utf8LinesFrom(qsizetype first, qsizetype count)
{
    Notice notice{Notice::Utf8Lines, {}, 0};
    notice.stray.utf8LineCount = count;
    for (qsizetype line = first; line < first + std::min<qsizetype>(count, 10); ++line)
        notice.stray.utf8Lines.append(line);
    return notice;
}

struct Case {
    const char *name;
    FileText text;
    Notice notice;
    Notice singleByte = {};   // read with Windows-1252 chosen, when it is not UTF-8 throughout
};

QList<Case> cases()
{
    QList<Case> all;
    all.append({"UTF-8", records(20, true), {Notice::None, {}, 0}});
    all.append({"Windows-1252 with its marks", records(20, false), {Notice::NotUtf8, {}, 0}});

    FileText stray = records(20, true);
    stray.add(record(QStringLiteral("Salix ähnlich"), 21), true, "\xE4", record(QStringLiteral("Salix ähnlich"), 21) + QStringLiteral("ä"));
    all.append({"a stray byte in UTF-8", stray, strayIn(1, {22}), utf8LinesFrom(1, 21)});

    // As many UTF-8 characters as stray marks: the line goes with the file, UTF-8.
    FileText marks = records(20, true);
    const QString quoted = record(QStringLiteral("„Grüße“"), 21);
    marks.bytes += '\n' + quoted.toUtf8().replace("\xE2\x80\x9E", "\x84").replace("\xE2\x80\x9C", "\x93");
    marks.lines.append(quoted);
    all.append({"stray Windows-1252 marks in a UTF-8 line", marks, strayIn(4, {22}), utf8LinesFrom(1, 21)});

    // 1,500 UTF-8 rows (lines 2 to 1,501), then 1,600 Windows-1252 rows, each with four
    // umlauts and four marks.
    FileText joined = records(1500, true);
    for (int n = 1501; n <= 3100; ++n)
        joined.add(record(QStringLiteral("Gänseblümchen „%1“").arg(n), n), false);
    all.append({"1,500 UTF-8 rows joined to 1,600 Windows-1252 rows", joined,
                strayIn(1600 * 8, {1502, 1503, 1504, 1505, 1506, 1507, 1508, 1509, 1510, 1511}, 1600),
                utf8LinesFrom(1, 1501)});

    // Before, two stray bytes outweighed the one valid "ä", and the whole file read single-byte.
    FileText small;
    small.add(QStringLiteral("$ taxname\tTaxon"), true);
    small.add(QStringLiteral("Mähwiese\tx\t\tA\t1\t4\t\t\t3"), true);
    small.add(QStringLiteral("Grüße\tx\t\tA\t2\t4\t\t\t3"), false);
    all.append({"two stray bytes and one valid character", small, strayIn(2, {3}), utf8LinesFrom(2, 1)});

    // "€" is E2 82 AC: its last byte is missing.
    FileText cut = records(20, true);
    cut.add(record(QStringLiteral("Poa annua"), 21, QStringLiteral("3 ")), true, "\xE2\x82",
            record(QStringLiteral("Poa annua"), 21, QStringLiteral("3 \uFFFD")));
    all.append({"a UTF-8 file cut inside its last character", cut, {Notice::Cut, {}, 22}, utf8LinesFrom(1, 21)});

    FileText wide = records(20, true);
    const QString flower = record(QStringLiteral("Blume 🌼"), 21);
    wide.add(flower, true, "\xFC", flower + QStringLiteral("ü"));
    all.append({"a four-byte character beside a stray byte", wide, strayIn(1, {22}), utf8LinesFrom(1, 21)});

    // "ß" is the lead byte of a UTF-8 character; at the end of a Windows-1252 file it is "ß".
    FileText fuss = records(20, false);
    fuss.add(record(QStringLiteral("Hügel"), 21, QStringLiteral("Fuß")), false);
    all.append({"Windows-1252 ending in a UTF-8 lead byte", fuss, {Notice::NotUtf8, {}, 0}});
    return all;
}

// A reader as the program calls it, and what it read: the rows of a table, the records of
// a species list, the lines of a text file. `choice` marks one that takes the encoding the
// user chose; `quiet` one that tells nothing.
struct Reader {
    const char *name;
    bool choice;
    bool quiet;
    std::function<QStringList(ScriptedSeam &, const QString &, int)> read;
};

QStringList tableRead(ScriptedSeam &seam, const QString &path, int encoding, int mode,
                      const QString &delimiter = QStringLiteral("\t"))
{
    static lomSettings settings;
    if (settings.dialogTexts.isEmpty())
        addImportDialogTexts(settings);
    if (mode == ImportLongList)
        seam.answerChoice([](const ChoiceRequest &request) {
            return answerColumnChoice(request, {"100", "010", "000", "001"}, {});
        });
    LomBuf buf(&settings, nullptr);
    FileRequest req = tableRequest(path, mode == OpenLineByLine ? OpenTable : mode, delimiter);
    req.encoding = textEncodingAt(encoding);
    const bool read = mode == OpenLineByLine ? buf.readTable(&req) : buf.readFile(&req);
    return QStringList{read ? QStringLiteral("read") : QStringLiteral("not read")} + kopfRows(buf) + artRows(buf);
}

QStringList outcome(bool read, const QStringList &got)
{
    return QStringList{read ? QStringLiteral("read") : QStringLiteral("not read")} + got;
}

const Reader readers[] = {
    {"table file", true, false, [](ScriptedSeam &s, const QString &p, int e) { return tableRead(s, p, e, OpenTable); }},
    {"table read line by line", true, false,
     [](ScriptedSeam &s, const QString &p, int e) { return tableRead(s, p, e, OpenLineByLine); }},
    {"import of plain lines", true, false,
     [](ScriptedSeam &s, const QString &p, int e) { return tableRead(s, p, e, ImportLines); }},
    {"import of transposed lines", true, false,
     [](ScriptedSeam &s, const QString &p, int e) { return tableRead(s, p, e, ImportTransposed); }},
    {"import of one entry per line", true, false,
     [](ScriptedSeam &s, const QString &p, int e) { return tableRead(s, p, e, ImportLongList); }},
    {"species list", false, false,
     [](ScriptedSeam &, const QString &p, int) {
         lomArtDbModel db;
         QStringList got{db.readSpeciesList(p) ? QStringLiteral("read") : QStringLiteral("not read")};
         for (const ArtRecord &r : db.speciesList)
             got.append(r.taxname + QLatin1Char('|') + r.plain + QLatin1Char('|') + r.layer);
         return got;
     }},
    {"trait table", false, false,
     [](ScriptedSeam &, const QString &p, int) {
         lomArtDbModel db;
         const bool read = db.readTraitTable('R', p);
         const int k = lomArtDbModel::traitIndex('R');
         QStringList got = outcome(read, db.traitHeaders[k] + db.traitKeys[k]);
         for (const QStringList &row : db.traitRows[k])
             got.append(row.join(QLatin1Char('|')));
         return got;
     }},
    {"source of the species-list builder", true, false,
     [](ScriptedSeam &, const QString &p, int e) {
         RegularFile file;
         QStringList got;
         const bool read = openRegularFile(file, p) == OpenProblem::None && readTextLines(file, got, textEncodingAt(e));
         return outcome(read, got);
     }},
    {"column titles of the species-list builder", true, true,
     [](ScriptedSeam &, const QString &p, int e) {
         return readFirstLineFields(p, QStringLiteral("\t"), textEncodingAt(e));
     }},
    {"settings, catalogue, palettes, graph layouts", false, false,
     [](ScriptedSeam &, const QString &p, int) {
         QStringList got;
         const bool read = readTextLines(p, got, FileKind::Program);
         return outcome(read, got);
     }},
    {"grids", false, false,
     [](ScriptedSeam &, const QString &p, int) {
         QStringList got;
         const bool read = readTextLines(p, got, FileKind::Data, IfAbsent::Tell);
         return outcome(read, got);
     }},
    {"external results, reference lists", false, false,
     [](ScriptedSeam &, const QString &p, int) { return readTextLines(p); }},
};

struct Choice {
    const char *name;
    int encoding;
};
const Choice choices[] = {{"UTF-8", 0}, {"System", 1}, {"Latin-1", 2}};

}   // namespace readencodings

// Each reader reads each file as it reads the text the file was meant to hold, written in
// plain UTF-8, and tells the same notice. "System" is UTF-8 here and reads as UTF-8 does;
// "Latin-1" reads every byte as its Windows-1252 character, but for a file that is UTF-8
// throughout: that is read as UTF-8, and the user is told. A file read single-byte says
// nothing unless it holds lines of UTF-8: one notice counts them. Before, such lines, and a
// file that is UTF-8 throughout, came in with every umlaut and mark as two or three
// letters, without a word.
TEST(TextEncodings, EveryReaderReadsEveryFileAsItWasWritten)
{
    namespace re = readencodings;
    FileFolder folder;
    int files = 0;
    // A file of its own for every reading: a file is told about once.
    auto readFile = [&](const re::Reader &reader, const QByteArray &bytes, int encoding, QStringList &said) {
        ScriptedSeam seam;
        const QString path = folder.write(QStringLiteral("f%1.txt").arg(++files), bytes);
        const QStringList got = reader.read(seam, path, encoding);
        said.clear();
        for (const ScriptedInteraction::Shown &shown : seam.shown)
            if (shown.kind == QLatin1String("message"))
                said << shown.text;
        return std::make_pair(path, got);
    };
    for (const re::Case &c : re::cases()) {
        for (const re::Reader &reader : re::readers) {
            for (const re::Choice &choice : re::choices) {
                if (!reader.choice && choice.encoding != 0)
                    continue;
                SCOPED_TRACE(std::string(c.name) + ", " + reader.name + ", " + choice.name);
                const bool singleByte = textEncodingAt(choice.encoding) == TextEncoding::SingleByte;
                const bool utf8Instead = singleByte && c.text.bytes.isValidUtf8();
                const bool asked = singleByte && !utf8Instead;
                const QStringList meant = asked ? re::fromWindows1252(c.text.bytes).split(QLatin1Char('\n')) : c.text.lines;
                QStringList said;
                const QStringList plain = readFile(reader, meant.join(QLatin1Char('\n')).toUtf8(), 0, said).second;
                ASSERT_TRUE(said.isEmpty()) << said.join(QLatin1Char('\n')).toStdString();
                const auto [path, got] = readFile(reader, c.text.bytes, choice.encoding, said);
                EXPECT_EQ(got, plain);
                const QString notice = reader.quiet  ? QString()
                                       : asked       ? c.singleByte.text(path)
                                       : utf8Instead ? utf8NotSingleByteMessage(path)
                                                     : c.notice.text(path);
                EXPECT_EQ(said, notice.isEmpty() ? QStringList() : QStringList{notice});
            }
        }
    }
}

// A delimiter beyond ASCII splits each line at the bytes it has in the line's encoding: in
// a UTF-8 file, a Windows-1252 file and one joined from both, every table reader and import
// reads what it reads of the same table delimited by TAB. Before, the whole-file reader and
// the imports split at the character's Latin-1 byte, which cuts a UTF-8 "§" (C2 A7) in
// two and leaves its first byte in the cell before.
TEST(TextEncodings, ADelimiterBeyondAsciiSplitsUtf8AndWindows1252LinesAlike)
{
    namespace re = readencodings;
    const QStringList lines{QStringLiteral("T\tOrt\t\tBern\tGrüningen"),
                            QStringLiteral("A\tGänseblümchen „1“\t\t3\t+"),
                            QStringLiteral("A\tMädesüß\t\t\t2")};
    const struct {
        const char *name;
        int encoding;
        QList<bool> utf8;   // per line
    } files[] = {
        {"UTF-8", 0, {true, true, true}},
        {"Windows-1252", 2, {false, false, false}},
        {"joined from both", 0, {true, false, true}},
    };
    const int modes[] = {OpenTable, OpenLineByLine, ImportLines, ImportTransposed, ImportLongList};
    FileFolder folder;
    int count = 0;
    for (const QString &delimiter : {QStringLiteral("§"), QStringLiteral("¦")}) {
        for (const auto &f : files) {
            QByteArray bytes;
            for (qsizetype i = 0; i < lines.size(); ++i) {
                const QString line = QString(lines.at(i)).replace(QLatin1Char('\t'), delimiter);
                bytes += (f.utf8.at(i) ? line.toUtf8() : re::windows1252(line)) + '\n';
            }
            const QString path = folder.write(QStringLiteral("d%1.txt").arg(++count), bytes);
            const QString plain = folder.write(QStringLiteral("t%1.txt").arg(count), lines.join(QLatin1Char('\n')).toUtf8());
            for (const int mode : modes) {
                SCOPED_TRACE(delimiter.toStdString() + ", " + f.name + ", mode " + std::to_string(mode));
                ScriptedSeam seam;
                const QStringList expected = re::tableRead(seam, plain, 0, mode);
                ASSERT_EQ(expected.first(), QStringLiteral("read"));
                EXPECT_EQ(re::tableRead(seam, path, f.encoding, mode, delimiter), expected);
            }
        }
    }
}

// A file read in the single-byte encoding and saved in it keeps every byte, the marks of
// Windows-1252 and its five unassigned bytes among them; an export writes the marks as the
// same bytes. Before, the marks were read as control characters and saved as "?".
TEST(TextEncodings, ASingleByteFileReadAndSavedSingleByteKeepsEveryByte)
{
    QByteArray cell;
    for (int b = 1; b < 256; ++b)
        if (b != '\t' && b != '\n' && b != '\r')
            cell.append(char(b));
    // Not in the first line: its ";" would ask for the old form.
    const QByteArray file = "T\tOrt\t\tBern\nA\t\x84Gr\xFC\xDF"
                            "e\x93\t\t\x80 3 \x96 4\nA\tall\t\t"
                            + cell;
    for (const bool lineByLine : {false, true}) {
        SCOPED_TRACE(lineByLine ? "read line by line" : "read whole");
        ScriptedSeam seam;
        FileFolder folder;
        const QString path = folder.write(QStringLiteral("w.tab"), file);
        LomBuf buf(nullptr, nullptr);
        FileRequest in = tableRequest(path, OpenTable, QStringLiteral("\t"), QString(), 2);
        ASSERT_TRUE(lineByLine ? buf.readTable(&in) : buf.readFile(&in));
        EXPECT_EQ(artRows(buf).first(), QStringLiteral("A|„Grüße“||€ 3 – 4"));

        FileRequest out = tableRequest(folder.path(QStringLiteral("saved.tab")), SaveAs, QStringLiteral("\t"), QString(),
                                       2);
        out.trim = true;
        ASSERT_TRUE(buf.writeFile(&out));
        EXPECT_EQ(FileFolder::read(out.name).toHex().toStdString(), file.toHex().toStdString());
        FileRequest exported = tableRequest(folder.path(QStringLiteral("export.txt")), ExportLines, QStringLiteral(";"),
                                            QString(), 2);
        ASSERT_TRUE(buf.writeFile(&exported));
        EXPECT_TRUE(FileFolder::read(exported.name).contains("\x84Gr\xFC\xDF"
                                                             "e\x93;\x80 3 \x96 4"));
        EXPECT_TRUE(seam.shownTexts().isEmpty());
    }
}

// A character the single-byte encoding cannot hold is written as "?" and named, in a save
// (written in pieces) and an export (written whole) alike; "System" writes UTF-8 here,
// which holds it.
TEST(TextEncodings, ACharacterTheSingleByteEncodingCannotHoldIsNamed)
{
    FileFolder folder;
    LomBuf buf(nullptr, nullptr);
    fillTable(buf, {QStringLiteral("T|Ort||Ω")}, {QStringLiteral("A|Blume 🌿||„1“")});
    for (const int mode : {int(SaveAs), int(ExportLines)}) {
        SCOPED_TRACE(mode);
        ScriptedSeam seam;
        FileRequest out = tableRequest(folder.path(QStringLiteral("out%1.tab").arg(mode)), mode, QStringLiteral("\t"),
                                       QString(), 2);
        ASSERT_TRUE(buf.writeFile(&out));
        const QByteArray written = FileFolder::read(out.name);
        EXPECT_TRUE(written.contains("\t?\n") && written.contains("Blume ?\t") && written.contains("\x84"
                                                                                                   "1\x93"))
            << written.toStdString();
        EXPECT_EQ(seam.shownTexts(),
                  QStringList{QStringLiteral("Die Datei ") + out.name
                              + QStringLiteral(" ist in Windows-1252 (westeuropäisch) geschrieben. 2 Zeichen der "
                                               "Tabelle haben dort keinen Platz; sie stehen in der Datei als „?“: "
                                               "„Ω“ (U+03A9), „🌿“ (U+1F33F).")});

        out.encoding = TextEncoding::System;
        ASSERT_TRUE(buf.writeFile(&out));
        EXPECT_TRUE(FileFolder::read(out.name).contains(QStringLiteral("Blume 🌿").toUtf8()));
        EXPECT_EQ(seam.shownTexts().size(), 1);
    }
}
