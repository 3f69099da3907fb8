// Tests of reading table files: placing lines, line ends, the old-form question, failures, qualifiers.
#include "lombuf.h"
#include "lomsettings.h"
#include "tablefiles.h"
#include "tablefixture.h"

#include <QTextStream>

#include <functional>

namespace {

using Reader = std::function<bool(LomBuf &, FileRequest *)>;

const Reader wholeFile = [](LomBuf &buf, FileRequest *req) { return buf.readFile(req); };
const Reader byLine = [](LomBuf &buf, FileRequest *req) { return buf.readTable(req); };

// Pairs a reader with the name that SCOPED_TRACE prints, so that a failure inside a loop over both
// readers shows which of the two was running.
struct ReaderCase {
    const char *name;
    Reader read;
};
// The order matters: OnlyTheLineReaderHonoursTheQualifier picks its expected rows by the index in
// this array, 0 for readFile and 1 for readTable.
const ReaderCase readers[] = {{"readFile", wholeFile}, {"readTable", byLine}};

// Reads the bytes, written to a file, with the reader and a request as the open command
// builds it.
bool readBytes(const ReaderCase &reader, const QByteArray &bytes, LomBuf &buf, FileRequest *req)
{
    // Seam and folder live only until this function returns. A test that has to script an answer,
    // look at the shown texts or use the path afterwards creates its own pair and calls the reader
    // itself.
    ScriptedSeam seam;
    FileFolder folder;
    *req = tableRequest(folder.write(QStringLiteral("t.tab"), bytes));
    return reader.read(buf, req);
}

// Five cells to a line: the type letter, the name, the row-result cell and two data cells. The
// first and the last line end in a TAB, which stands for an empty last data cell, and no line end
// follows the last line.
const QByteArray ownForm("C\tKommentar\t\tx\t\nI\tH\xC3\xB6he\t\t1820\t1950\nA\tCarex flava\t\t1\t+\nA\tPoa annua\t\tr\t");

}   // namespace

TEST(TableFileRead, OwnFormReadsIntoItsPartsAndWritesBackToTheSameBytes)
{
    for (const ReaderCase &reader : readers) {
        SCOPED_TRACE(reader.name);
        ScriptedSeam seam;
        FileFolder folder;
        LomBuf buf(nullptr, nullptr);
        // The line end added here must not become a third species row. It is also absent from the
        // file written below, which is compared with the bytes of ownForm alone.
        FileRequest req = tableRequest(folder.write(QStringLiteral("t.tab"), ownForm + '\n'));
        ASSERT_TRUE(reader.read(buf, &req));
        EXPECT_EQ(kopfRows(buf), QStringList({QStringLiteral("C|Kommentar||x|"), QStringLiteral("I|Höhe||1820|1950")}));
        EXPECT_EQ(artRows(buf), QStringList({QStringLiteral("A|Carex flava||1|+"), QStringLiteral("A|Poa annua||r|")}));
        // The count covers the data cells and leaves out the three head cells: five cells in a
        // line give 2.
        EXPECT_EQ(req.columnCount, 2);

        FileRequest out = tableRequest(folder.path(QStringLiteral("out.tab")));
        out.trim = true;
        ASSERT_TRUE(buf.writeFile(&out));
        // Comparing bytes rather than cells also covers what the row texts cannot show: the TABs
        // before empty last cells, the UTF-8 form of the umlaut and the end of the file.
        EXPECT_EQ(FileFolder::read(out.name), ownForm);
    }
}

// Line ends written elsewhere must not add rows or stay in the last cell.
TEST(TableFileRead, LineEndsAndByteOrderMarkLeaveTheCellsAsTheyAre)
{
    const QStringList kopf{QStringLiteral("T|Ort||Bern|Chur")};
    // The first species row ends in an empty cell on purpose. In the CR LF cases its line ends in
    // TAB, CR, LF, so a CR left standing would turn that empty cell into a cell holding "\r".
    const QStringList art{QStringLiteral("A|Poa||1|"), QStringLiteral("A|Carex||+|r")};
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"LF, none at the end", "T\tOrt\t\tBern\tChur\nA\tPoa\t\t1\t\nA\tCarex\t\t+\tr"},
        {"final LF", "T\tOrt\t\tBern\tChur\nA\tPoa\t\t1\t\nA\tCarex\t\t+\tr\n"},
        {"CR LF", "T\tOrt\t\tBern\tChur\r\nA\tPoa\t\t1\t\r\nA\tCarex\t\t+\tr"},
        {"CR LF with final CR LF", "T\tOrt\t\tBern\tChur\r\nA\tPoa\t\t1\t\r\nA\tCarex\t\t+\tr\r\n"},
        {"byte-order mark", "\xEF\xBB\xBFT\tOrt\t\tBern\tChur\nA\tPoa\t\t1\t\nA\tCarex\t\t+\tr\n"},
    };
    for (const ReaderCase &reader : readers) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(reader.name) + ": " + c.name);
            LomBuf buf(nullptr, nullptr);
            FileRequest req;
            ASSERT_TRUE(readBytes(reader, c.bytes, buf, &req));
            // A byte-order mark left in the text would become part of the first cell, which would
            // then no longer equal "T".
            EXPECT_EQ(kopfRows(buf), kopf);
            EXPECT_EQ(artRows(buf), art);
        }
    }
}

// The species part starts at the first line whose first cell is exactly "A" or "K", and later
// lines stay in it whatever their letter. Head cells that a short line lacks are filled with a
// blank, missing data cells with an empty text: "K\tNotiz" in a table of one column becomes
// "K|Notiz| |".
TEST(TableFileRead, PartsColumnsAndMissingHeadCells)
{
    const struct {
        const char *name;
        QByteArray bytes;
        // A file without header lines still gives one header row, "T" with empty cells, and an
        // empty file gives one such row in both parts. The table therefore keeps a row in each
        // part whatever was read.
        QStringList kopf;
        QStringList art;
        // This is the number found in the file, not the width of the table. The empty file reports
        // 0, while its rows "T|||" and "A|||" still have three heads and one data cell.
        int columns;
    } cases[] = {
        // clang-format off
        {"a line \"A\" alone starts the species part", "T\tOrt\t\tx\nA\nI\tHoehe\t\t5",
         {QStringLiteral("T|Ort||x")}, {QStringLiteral("A| | |"), QStringLiteral("I|Hoehe||5")}, 1},
        {"a header letter after the first species line is a species row", "A\tPoa\t\t1\nT\tText\t\tb",
         {QStringLiteral("T|||")}, {QStringLiteral("A|Poa||1"), QStringLiteral("T|Text||b")}, 1},
        {"\"K\" starts the species part too", "I\tH\t\t1\nK\tNotiz\nA\tPoa\t\t2",
         {QStringLiteral("I|H||1")}, {QStringLiteral("K|Notiz| |"), QStringLiteral("A|Poa||2")}, 1},
        {"the widest data row gives the columns", "I\tH\t\t1\nA\tPoa\t\t1\t2\t3",
         {QStringLiteral("I|H||1||")}, {QStringLiteral("A|Poa||1|2|3")}, 3},
        {"only a type letter \"AB\" stays a header row", "AB\tx\t\t1\nA\tPoa\t\t2",
         {QStringLiteral("AB|x||1")}, {QStringLiteral("A|Poa||2")}, 1},
        // clang-format on
        {"empty file", "", {QStringLiteral("T|||")}, {QStringLiteral("A|||")}, 0},
    };
    for (const ReaderCase &reader : readers) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(reader.name) + ": " + c.name);
            LomBuf buf(nullptr, nullptr);
            FileRequest req;
            ASSERT_TRUE(readBytes(reader, c.bytes, buf, &req));
            EXPECT_EQ(kopfRows(buf), c.kopf);
            EXPECT_EQ(artRows(buf), c.art);
            EXPECT_EQ(req.columnCount, c.columns);
            // The widest line sets the width for both parts. With three data cells in the species
            // line, the header line "I\tH\t\t1" is padded to "I|H||1||".
            EXPECT_TRUE(rowsEven(buf));
        }
    }
}

TEST(TableFileRead, OldFormQuestionChoosesTheDelimiter)
{
    // Without a TAB in the first line, its ';' counts as standing after the last TAB, which is
    // what raises the question when the request asks for TAB. The second line plays no part in the
    // cases below.
    const QByteArray oldForm("T;Ort;;Z\xC3\xBCrich;Bern\nA;Poa;;1;+");
    const QStringList oldKopf{QStringLiteral("T|Ort||Zürich|Bern")};
    const QStringList empty{QStringLiteral("T|||")};
    // Kept apart from -1, which is a real answer (cancel), so that a case can say that no dialog
    // is expected.
    constexpr int NoQuestion = -2;
    const struct {
        const char *name;
        QByteArray bytes;
        QString delimiter;   // of the request
        int answer;          // 0 older form, 1 current form, -1 cancel
        bool loaded;
        QString delimiterAfter;
        QStringList kopf;
        // Cases that leave this out get 0, the older form. Only the last case, a file in the
        // current form whose last cell holds a ';', expects 1.
        int preset = 0;   // the form the question offers first
    } cases[] = {
        {"older form chosen", oldForm, "\t", 0, true, ";", oldKopf},
        // clang-format off
        {"current form chosen", oldForm, "\t", 1, true, "\t",
         {QStringLiteral("T;Ort;;Zürich;Bern| | |"), QStringLiteral("A;Poa;;1;+| | |")}},
        // clang-format on
        {"cancelled", oldForm, "\t", -1, false, "\t", empty},
        {"';' requested: no question", oldForm, ";", NoQuestion, true, ";", oldKopf},
        // clang-format off
        {"';' before the last TAB: no question", "T\ta;b\t\tx\nA\tPoa\t\t1", "\t", NoQuestion, true, "\t",
         {QStringLiteral("T|a;b||x")}},
        // clang-format on
        {"a current file ending in ';' is asked about too, the current form first",
         "T\tOrt\t\ta;b\nA\tPoa\t\t1",
         "\t",
         1,
         true,
         "\t",
         {QStringLiteral("T|Ort||a;b")},
         1},
    };
    for (const ReaderCase &reader : readers) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(reader.name) + ": " + c.name);
            ScriptedSeam seam;
            if (c.answer != NoQuestion)
                answerOldForm(seam, c.answer, c.preset);
            FileFolder folder;
            // The question is built from the catalogue's dialog texts, so these cases need real
            // settings. The check after the inner loop shows what happens with a null pointer in
            // their place.
            LomBuf buf(&catalogueSettings(), nullptr);
            FileRequest req = tableRequest(folder.write(QStringLiteral("alt.tab"), c.bytes), 3, c.delimiter);
            const QString path = req.name;
            EXPECT_EQ(reader.read(buf, &req), c.loaded);
            // Cancelling leaves the path in the request, unlike a missing file, after which the
            // name is empty (see FailuresLeaveAnEmptyTableAndSaySo).
            EXPECT_EQ(req.name, path);
            // The answer is written back into the request: choosing the older form turns TAB into
            // ';', so the caller learns which delimiter the table was read with.
            EXPECT_EQ(req.delimiter, c.delimiterAfter);
            // With the current form chosen, an old line holds no TAB and becomes one single cell.
            // "A;Poa;;1;+" is then not the letter "A", so it does not start the species part and
            // both lines end up as header rows.
            EXPECT_EQ(kopfRows(buf), c.kopf);
            // A cancelled load must not lend the file's name to the empty table, which a
            // later save would write over the file.
            if (!c.loaded) {
                EXPECT_EQ(buf.fileName(), QStringLiteral("noName.tab"));
            }
        }
        // Without the catalogue's dialog there is no answer: nothing is loaded.
        LomBuf buf(nullptr, nullptr);
        FileRequest req;
        EXPECT_FALSE(readBytes(reader, oldForm, buf, &req));
        // An empty table still has one species row, so 1 is the count for nothing loaded.
        EXPECT_EQ(buf.artRowCount(), 1);
    }
}

// A table of this program whose first line ends in a cell holding ';' is asked about, and
// OK on what the question offers reads it back whole; an old ';' file is offered as such.
TEST(TableFileRead, OldFormQuestionOffersTheFormTheFirstLineShows)
{
    const QByteArray written("T\tOrt\t\tZ\xC3\xBCrich\tBern; Thun\nA\tPoa annua\t\t1\t+");
    const QByteArray oldForm("T;Ort;;Z\xC3\xBCrich;Bern\nA;Poa;;1;+");
    for (const ReaderCase &reader : readers) {
        for (const QByteArray &bytes : {written, oldForm}) {
            SCOPED_TRACE(std::string(reader.name) + ": " + bytes.left(12).toStdString());
            ScriptedSeam seam;
            // Stays -1 if the question is not asked or if neither radio button is preset, and both
            // would fail the comparison below.
            int offered = -1;
            seam.answerChoice([&offered](const ChoiceRequest &request) {
                // The part of the descriptor before its first ';' carries the preset, so the
                // search is limited to it.
                const QString title = request.descriptor.section(QLatin1Char(';'), 0, 0);
                // clang-format off
                offered = title.contains(QStringLiteral("<setRadio 1>")) ? 1 : title.contains(QStringLiteral("<setRadio 0>")) ? 0 : -1;
                // clang-format on
                ChoiceResult ok;
                ok.resultFlag = 0;
                // Sends back the button that was found preset, as a user does who just presses OK.
                // The rows checked below then prove that the preset form reads the file properly.
                ok.radioIndex = offered;
                return ok;
            });
            FileFolder folder;
            LomBuf buf(&catalogueSettings(), nullptr);
            FileRequest req = tableRequest(folder.write(QStringLiteral("t.tab"), bytes));
            ASSERT_TRUE(reader.read(buf, &req));
            EXPECT_EQ(offered, bytes == written ? 1 : 0);
            // In the written table the ';' belongs to the last cell, so "Bern; Thun" must come
            // back as one cell. In the old file the same character separates "Zürich" from "Bern".
            EXPECT_EQ(kopfRows(buf), QStringList(bytes == written ? QStringLiteral("T|Ort||Zürich|Bern; Thun")
                                                                  : QStringLiteral("T|Ort||Zürich|Bern")));
        }
    }
}

// readTable resets the name even though it succeeds, whereas readFile takes the path of the file.
TEST(TableFileRead, FileNameIsTakenOnlyByTheWholeFileReaderOfATableFile)
{
    ScriptedSeam seam;
    FileFolder folder;
    const QString path = folder.write(QStringLiteral("t.tab"), ownForm);
    LomBuf buf(nullptr, nullptr);
    buf.setFileName(QStringLiteral("before.tab"));
    FileRequest req = tableRequest(path);
    ASSERT_TRUE(buf.readTable(&req));
    EXPECT_EQ(buf.fileName(), QStringLiteral("noName.tab"));
    ASSERT_TRUE(buf.readFile(&req));
    EXPECT_EQ(buf.fileName(), path);

    // The import forms leave the table unnamed; the entry import without its column
    // choice (no dialog texts) reads nothing.
    for (int mode : {9, 10, 11}) {
        // On the first pass the table still carries the path from the readFile above, so finding
        // noName.tab shows that the import reset the name and did not merely leave it alone.
        FileRequest import = tableRequest(path, mode);
        EXPECT_EQ(buf.readFile(&import), mode != 11);
        EXPECT_EQ(buf.fileName(), QStringLiteral("noName.tab"));
    }
}

// A file that is missing or cannot be opened empties the table that was open. Running out of
// memory while reading is the other case: there the old table stays, as the tests in
// lombuf_reshape_memory_test.cpp check.
TEST(TableFileRead, FailuresLeaveAnEmptyTableAndSaySo)
{
    FileFolder folder;
    lomSettings settings;
    settings.appDir = folder.path(QStringLiteral("program"));
    const QString missing = folder.path(QStringLiteral("fehlt.tab"));
    // The folder itself serves as a path that exists but cannot be opened as a file. It gets past
    // the check for existence and so leads to the second message.
    const QString folderPath = folder.path(QString());
    const struct {
        const char *name;
        QString path;
        // An empty name is not treated as a failure: the reader answers true and shows nothing,
        // yet the table is emptied as in the other cases. A missing template answers false, also
        // without a message.
        bool answer;
        QString message;
        QString nameAfter;
    } cases[] = {
        {"no name", QString(), true, QString(), QString()},
        {"missing file", missing, false, QStringLiteral("Die Datei ") + missing + QStringLiteral(" existiert nicht."),
         QString()},
        {"missing template", settings.getTemplatePath(), false, QString(), QString()},
        {"cannot be opened", folderPath, false,
         QStringLiteral("Fehler: ich konnte Datei ") + folderPath + QStringLiteral(" nicht öffnen."), QString()},
    };
    for (const ReaderCase &reader : readers) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(reader.name) + ": " + c.name);
            ScriptedSeam seam;
            LomBuf buf(&settings, nullptr);
            // Old rows and a moved view are set up first, so that the checks below show them being
            // cleared and do not pass on a table that was empty from the start.
            fillTable(buf, {QStringLiteral("I|alt||1")}, {QStringLiteral("A|alt||1")});
            buf.setFirstShown('a', 5);
            FileRequest req = tableRequest(c.path);
            req.columnCount = 2;
            EXPECT_EQ(reader.read(buf, &req), c.answer);
            EXPECT_EQ(seam.shownTexts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
            EXPECT_EQ(req.name, c.nameAfter);
            // The empty table takes its width from the request: columnCount 2 gives three heads
            // and two data cells, hence four bars after the letter.
            EXPECT_EQ(kopfRows(buf), QStringList{QStringLiteral("T||||")});
            EXPECT_EQ(artRows(buf), QStringList{QStringLiteral("A||||")});
            EXPECT_EQ(buf.firstShown('a'), 0);
            EXPECT_EQ(buf.fileName(), QStringLiteral("noName.tab"));
        }
    }
}

TEST(TableFileRead, TemplateFileGivesAnUnnamedTable)
{
    ScriptedSeam seam;
    FileFolder folder;
    lomSettings settings;
    settings.appDir = folder.path(QString());
    const QString path = folder.write(QStringLiteral("lomarixTemplate.$vp"), ownForm);
    // Makes sure that the path written is the one the settings take for the template. Otherwise
    // the file would be read as an ordinary table and the check of the name would test something
    // else.
    ASSERT_EQ(settings.getTemplatePath(), path);
    LomBuf buf(&settings, nullptr);
    FileRequest req = tableRequest(path);
    ASSERT_TRUE(buf.readFile(&req));
    // The rows are read as from any table file, but the name is not taken over, so a later save
    // does not go to the template.
    EXPECT_EQ(buf.fileName(), QStringLiteral("noName.tab"));
    EXPECT_EQ(buf.artRowCount(), 2);
}

TEST(TableFileRead, EncodingsOfTheRequest)
{
    ScriptedSeam seam;
    FileFolder folder;
    // A hex escape takes in as many hex digits as follow it, so the next letter must not be one of
    // a to f. Here 'h' and 't' end the escapes.
    const QString latin1 = folder.write(QStringLiteral("l.tab"), "T\tH\xF6he\t\t\xE9t\xE9");
    const QString utf8 = folder.write(QStringLiteral("u.tab"), "T\tH\xC3\xB6he\t\t\xC3\xA9t\xC3\xA9");
    for (const ReaderCase &reader : readers) {
        SCOPED_TRACE(reader.name);
        // The same UTF-8 file is read with 0 and with 7 and must give the same text, so a number
        // such as 7 is read as UTF-8 too.
        for (const auto &[path, encoding] : {std::pair{latin1, 2}, std::pair{utf8, 0}, std::pair{utf8, 7}}) {
            LomBuf buf(nullptr, nullptr);
            FileRequest req = tableRequest(path, 3, QStringLiteral("\t"), QString(), encoding);
            ASSERT_TRUE(reader.read(buf, &req));
            EXPECT_EQ(kopfRows(buf), QStringList{QStringLiteral("T|Höhe||été")}) << encoding;
        }
    }
}

// Only the first character of the delimiter text counts: with ";x" the line splits at ';' and the
// 'x' is ignored. A delimiter at the end of the line yields one more, empty cell.
TEST(TableFileRead, DecodeLineCellsSplitsAtTheDelimiterByte)
{
    const QString delimiter = QStringLiteral(";x");
    const TextDecoding utf8;
    EXPECT_EQ(LomBuf::decodeLineCells(delimiter, utf8, QByteArray("a;;b\xC3\xA4;")),
              QStringList({QStringLiteral("a"), QString(), QStringLiteral("bä"), QString()}));
    // An empty line gives one empty cell and not an empty list, so a caller can rely on a first
    // cell.
    EXPECT_EQ(LomBuf::decodeLineCells(delimiter, utf8, QByteArray()), QStringList{QString()});
    const TextDecoding singleByte{TextEncoding::SingleByte, ByLine::No};
    // Quotation marks have no meaning at this level: the cell "x keeps its mark.
    EXPECT_EQ(LomBuf::decodeLineCells(delimiter, singleByte, QByteArray("\xE4;\"x")),
              QStringList({QStringLiteral("ä"), QStringLiteral("\"x")}));
    // No delimiter: the byte 0.
    EXPECT_EQ(LomBuf::decodeLineCells(QString(), singleByte, QByteArray("a;b\0c", 5)),
              QStringList({QStringLiteral("a;b"), QStringLiteral("c")}));
}

// A delimiter inside a quoted cell comes back as the text <delimiter>, so the cell itself holds no
// real one. Doubled marks become one: of the four in """" the outer two enclose the cell and the
// inner two give a single mark. A quote that is not closed loses its effect, and the line is split
// at each delimiter.
TEST(TableFileRead, QualifiedCellsOfALine)
{
    const struct {
        const char *name;
        QString delimiter;
        QString line;
        QStringList cells;
    } cases[] = {
        {"no qualifier in the line", ";", "a;;b", {"a", "", "b"}},
        {"fully quoted line", ",", "\"a\",\"b\",\"c\"", {"a", "b", "c"}},
        {"empty quoted cells", ",", "\"\",x,\"\"", {"", "x", ""}},
        {"doubled qualifier", ";", "\"q\"\"uote\";\"\"\"\"", {"q\"uote", "\""}},
        {"the writer's wrapped cell", ";", "x;\"a;b\";y", {"x", "a<delimiter>b", "y"}},
        {"a wrapped cell of delimiters only", ";", "\";;\"", {"<delimiter><delimiter>"}},
        {"a qualifier inside an unquoted cell", ";", "ab\"c;d", {"ab\"c", "d"}},
        {"an unclosed quote keeps the rest as written", ";", "a;\"open;rest", {"a", "\"open", "rest"}},
        {"a TAB-delimited line", "\t", "\"x\ty\"\tz", {"x<delimiter>y", "z"}},
    };
    LomBuf buf(nullptr, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FileRequest req = tableRequest(QString(), 3, c.delimiter, QStringLiteral("\""));
        QString text = c.line + QStringLiteral("\r\nnext");
        QTextStream stream(&text);
        EXPECT_EQ(buf.readLineCells(&req, stream), c.cells);
        // The call must use up its line with both CR and LF and nothing beyond, since the next
        // call continues where the stream stands.
        EXPECT_EQ(stream.readLine(), QStringLiteral("next"));
    }
}

TEST(TableFileRead, OnlyTheLineReaderHonoursTheQualifier)
{
    ScriptedSeam seam;
    FileFolder folder;
    const QString path = folder.write(QStringLiteral("q.tab"), "T\tOrt\t\t\"x\ty\"\tz");
    // Listed in the order of readers. Without the qualifier the quoted TAB splits the cell, giving
    // three data cells with their marks; with it there are two.
    const QStringList expected[] = {{QStringLiteral("T|Ort||\"x|y\"|z")}, {QStringLiteral("T|Ort||x<delimiter>y|z")}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(readers[i].name);
        LomBuf buf(nullptr, nullptr);
        FileRequest req = tableRequest(path, 3, QStringLiteral("\t"), QStringLiteral("\""));
        ASSERT_TRUE(readers[i].read(buf, &req));
        EXPECT_EQ(kopfRows(buf), expected[i]);
    }
}

// The line reader splits a line in one of three ways: at a one-byte delimiter as the bytes
// stand, by its bytes rejoining quoted cells, or decoded first (an encoding whose bytes a
// search cannot find). Each way leaves a line's heads and cells behind it: a quoted cell,
// a short line or a species row after several lines reads the same in each.
TEST(TableFileRead, LineReaderReadsQuotedLinesAlikeInEveryWayOfSplitting)
{
    const struct {
        const char *name;
        QString delimiter;
        int encoding;
    } cases[] = {
        {"one-byte delimiter, UTF-8", QStringLiteral(";"), 0},
        {"one-byte delimiter, Latin-1", QStringLiteral(";"), 2},
        {"two-byte delimiter", QStringLiteral(";;"), 0},
        {"decoded first (system code page)", QStringLiteral(";"), 1},
    };
    ScriptedSeam seam;
    FileFolder folder;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString text = QStringLiteral("T;Ort;;\"a;b\";x;\"\"\"\"\nI;Hoehe;;5\nA;\"Poa\";;\"1\"\"\";;3\nA;Carex\nA;Juncus;;;\"+\"");
        // The replacement also reaches the ';' inside the quotes, so for ";;" the first data cell
        // is "a;;b" and still has to come back with one <delimiter>.
        text.replace(QLatin1Char(';'), c.delimiter);
        const QString path = folder.write(QStringLiteral("q.tab"), text.toUtf8());
        LomBuf buf(nullptr, nullptr);
        // The text is plain ASCII, so the bytes from toUtf8 mean the same in the encodings tried
        // here and one set of expected rows serves for them.
        FileRequest req = tableRequest(path, 3, c.delimiter, QStringLiteral("\""), c.encoding);
        ASSERT_TRUE(buf.readTable(&req));
        EXPECT_EQ(kopfRows(buf), QStringList({QStringLiteral("T|Ort||a<delimiter>b|x|\""), QStringLiteral("I|Hoehe||5||")}));
        // "A;Carex" follows a longer line and must not inherit its cells: the missing third head
        // becomes a blank and the three data cells stay empty.
        EXPECT_EQ(artRows(buf), QStringList({QStringLiteral("A|Poa||1\"||3"), QStringLiteral("A|Carex| |||"),
                                             QStringLiteral("A|Juncus|||+|")}));
        EXPECT_EQ(req.columnCount, 3);
    }
}

// Most cells of a survey table are empty: they are read as null texts, which hold no
// allocated text at all.
TEST(TableFileRead, EmptyCellsAreNullTexts)
{
    ScriptedSeam seam;
    FileFolder folder;
    const QString path = folder.write(QStringLiteral("t.tab"), "T\tOrt\t\t\tBern\t\nA\tPoa\t\t\t\t1\r\nA\t\t\t\t\t\n");
    for (const ReaderCase &reader : readers) {
        SCOPED_TRACE(reader.name);
        LomBuf buf(nullptr, nullptr);
        FileRequest req = tableRequest(path);
        ASSERT_TRUE(reader.read(buf, &req));
        int empty = 0;
        for (int area = 1; area <= 4; ++area)
            for (int r = 0; r < buf.rowCount(area); ++r)
                for (const QString &cell : buf.rowCells(area, r))
                    if (cell.isEmpty()) {
                        ++empty;
                        // In Qt isEmpty is true for a null text and for an allocated text of
                        // length zero, so isNull is needed to tell them apart.
                        EXPECT_TRUE(cell.isNull());
                    }
        // The three lines hold 3, 3 and 5 empty cells. The exact sum guards against a loop that
        // found no empty cell and so checked nothing.
        EXPECT_EQ(empty, 11);
    }
}

// A table just read holds in its pools only texts that its cells hold: it counts as tidied, so
// that the first command after the open does not walk the whole table to tidy it.
TEST(TableFileRead, ATableJustReadCountsAsTidiedAndIsSo)
{
    const QByteArray files[] = {
        ownForm + '\n',
        // Repeated texts, short and long lines, a text written in UTF-8.
        QByteArray("I\tOrt\t\tBern\tBern\tThun\nA\tPoa annua\t\t1\t1\nA\tCarex flava\t\t+\t1\t\xC3\xA4\t\xC3\xA4\n"),
    };
    for (const ReaderCase &reader : readers) {
        for (const QByteArray &bytes : files) {
            SCOPED_TRACE(reader.name);
            LomBuf buf(nullptr, nullptr);
            FileRequest req;
            ASSERT_TRUE(readBytes(reader, bytes, buf, &req));
            const std::uint32_t pooled = buf.pooledTextCount(KopfDataArea) + buf.pooledTextCount(ArtDataArea);
            // With empty pools the comparisons below would hold as 0 equal to 0 and prove nothing.
            ASSERT_GT(pooled, 0u);
            const LomBuf::KeptTexts marked = buf.textsAtLastTidy();
            EXPECT_EQ(marked.kept, pooled);
            // Equal numbers mean that no pooled text is without a cell, which is the condition for
            // skipping the first tidy.
            EXPECT_EQ(marked.inCells, pooled);
            // A tidy finds nothing to drop.
            const QStringList before = kopfRows(buf) + artRows(buf);
            // Runs a real tidy after the read, so that the mark is compared with a fresh count and
            // not just with itself.
            const LomBuf::KeptTexts tidied = buf.dropUnheldTexts({});
            EXPECT_EQ(tidied.kept, marked.kept);
            EXPECT_EQ(tidied.inCells, marked.inCells);
            EXPECT_EQ(kopfRows(buf) + artRows(buf), before);
        }
        // A file that cannot be read leaves an empty table with nothing tidied.
        LomBuf buf(nullptr, nullptr);
        FileRequest req;
        // A successful read first fills the pools, so the zeros at the end show that the failed
        // read cleared both the texts and the mark.
        ASSERT_TRUE(readBytes(reader, ownForm, buf, &req));
        ScriptedSeam seam;
        FileFolder folder;
        req = tableRequest(folder.path(QStringLiteral("fehlt.tab")));
        EXPECT_FALSE(reader.read(buf, &req));
        EXPECT_EQ(seam.shown.size(), 1);
        EXPECT_EQ(buf.textsAtLastTidy().kept, 0u);
        EXPECT_EQ(buf.pooledTextCount(KopfDataArea) + buf.pooledTextCount(ArtDataArea), 0u);
    }
}
