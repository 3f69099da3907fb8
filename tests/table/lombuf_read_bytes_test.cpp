// Both table readers on the bytes of files from elsewhere: old Mac line ends, Latin-1 field sheets, programs instead of tables.
#include "lombuf.h"
#include "lomsettings.h"
#include "tablefilecheck.h"
#include "tablefiles.h"
#include "tablefixture.h"
#include "textbytes.h"

#include <QStringEncoder>

#include <functional>

namespace {

struct Reader {
    const char *name;
    std::function<bool(LomBuf &, FileRequest *)> read;
};
const Reader readers[] = {
    {"readFile", [](LomBuf &buf, FileRequest *req) { return buf.readFile(req); }},
    {"readTable", [](LomBuf &buf, FileRequest *req) { return buf.readTable(req); }},
};

}   // namespace

TEST(TableFileBytes, BothReadersEndLinesAlike)
{
    const QStringList kopf{QStringLiteral("T|Ort||Bern")};
    const struct {
        const char *name;
        QByteArray bytes;
        QStringList art;
    } cases[] = {
        {"lone CR", "T\tOrt\t\tBern\rA\tPoa\t\t1\rA\tCarex\t\t+\r", {"A|Poa||1", "A|Carex||+"}},
        {"CR CR LF", "T\tOrt\t\tBern\r\r\nA\tPoa\t\t1\r\r\nA\tCarex\t\t+", {"A|Poa||1", "A|Carex||+"}},
        {"mixed", "T\tOrt\t\tBern\nA\tPoa\t\t1\r\nA\tCarex\t\t+\r", {"A|Poa||1", "A|Carex||+"}},
        // clang-format off
        {"an empty line between lone CRs", "T\tOrt\t\tBern\rA\tPoa\t\t1\r\rA\tCarex\t\t+",
         {"A|Poa||1", "| | |", "A|Carex||+"}},
        // clang-format on
    };
    for (const Reader &reader : readers) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(reader.name) + ": " + c.name);
            ScriptedSeam seam;
            FileFolder folder;
            LomBuf buf(nullptr, nullptr);
            FileRequest req = tableRequest(folder.write(QStringLiteral("mac.tab"), c.bytes));
            ASSERT_TRUE(reader.read(buf, &req));
            EXPECT_EQ(kopfRows(buf), kopf);
            EXPECT_EQ(artRows(buf), c.art);
        }
    }
    // The plain-line import splits lines the same way.
    ScriptedSeam seam;
    FileFolder folder;
    LomBuf buf(nullptr, nullptr);
    FileRequest req = tableRequest(folder.write(QStringLiteral("mac.txt"), "Ort\tBern\tChur\rH\xC3\xB6he\t5\t6\r"), 9);
    ASSERT_TRUE(buf.readFile(&req));
    EXPECT_EQ(buf.kopfRowCount(), 2);
    EXPECT_EQ(buf.getCellText(RlomCell{1, 1, 1}), QStringLiteral("Höhe"));
}

TEST(TableFileBytes, ALatin1FieldSheetKeepsItsUmlautsAndIsSavedInUtf8)
{
    const QByteArray latin1("T\tGew\xE4sser\t\tS\xFC"
                            "dufer\nA\tCarex fla\xE9\t\t1");
    for (const Reader &reader : readers) {
        SCOPED_TRACE(reader.name);
        ScriptedSeam seam;
        FileFolder folder;
        const QString path = folder.write(QStringLiteral("feld.tab"), latin1);
        LomBuf buf(nullptr, nullptr);
        FileRequest req = tableRequest(path);
        ASSERT_TRUE(reader.read(buf, &req));
        EXPECT_EQ(seam.shownTexts(), QStringList{notUtf8Message(path)});
        EXPECT_EQ(kopfRows(buf), QStringList{QStringLiteral("T|Gewässer||Südufer")});
        EXPECT_EQ(artRows(buf), QStringList{QStringLiteral("A|Carex flaé||1")});

        FileRequest out = tableRequest(path);
        out.trim = true;
        ASSERT_TRUE(buf.writeFile(&out));
        EXPECT_EQ(FileFolder::read(path), QByteArray("T\tGew\xC3\xA4sser\t\tS\xC3\xBC"
                                                     "dufer\nA\tCarex fla\xC3\xA9\t\t1"));
        LomBuf again(nullptr, nullptr);
        FileRequest in = tableRequest(path);
        ASSERT_TRUE(reader.read(again, &in));
        EXPECT_EQ(kopfRows(again), kopfRows(buf));
        EXPECT_EQ(seam.shownTexts().size(), 1);

        // Latin-1 asked for: read as asked, nothing to tell.
        const QString asked = folder.write(QStringLiteral("latin1.tab"), latin1);
        LomBuf chosen(nullptr, nullptr);
        FileRequest latin = tableRequest(asked, 3, QStringLiteral("\t"), QString(), 2);
        ASSERT_TRUE(reader.read(chosen, &latin));
        EXPECT_EQ(kopfRows(chosen), kopfRows(buf));
        EXPECT_EQ(seam.shownTexts().size(), 1);
    }
}

TEST(TableFileBytes, AFileThatIsNotTextIsRefused)
{
    const QByteArray program("MZ\x90\0\x03\0\0\0\x04\0\0\0\xFF\xFF\0\0", 16);
    for (const Reader &reader : readers) {
        SCOPED_TRACE(reader.name);
        ScriptedSeam seam;
        FileFolder folder;
        const QString path = folder.write(QStringLiteral("programm.exe"), program);
        LomBuf buf(nullptr, nullptr);
        fillTable(buf, {QStringLiteral("I|alt||1")}, {QStringLiteral("A|alt||1")});
        FileRequest req = tableRequest(path);
        EXPECT_FALSE(reader.read(buf, &req));
        EXPECT_EQ(seam.shownTexts(), QStringList{notTextMessage(path)});
        EXPECT_TRUE(req.name.isEmpty());
        EXPECT_EQ(kopfRows(buf), QStringList{QStringLiteral("T|||")});
        EXPECT_EQ(artRows(buf), QStringList{QStringLiteral("A|||")});
        EXPECT_EQ(buf.fileName(), QStringLiteral("noName.tab"));
    }
    // The import forms refuse it too.
    ScriptedSeam seam;
    FileFolder folder;
    for (int mode : {9, 10}) {
        LomBuf buf(nullptr, nullptr);
        FileRequest req = tableRequest(folder.write(QStringLiteral("programm.exe"), program), mode);
        EXPECT_FALSE(buf.readFile(&req)) << mode;
    }
    EXPECT_EQ(seam.shownTexts().size(), 2);
}

// Spreadsheets save "Unicode text" as UTF-16 with a byte-order mark, some programs without
// one; others put a mark before UTF-8. Every reader of tables and imports reads such text
// as it reads plain UTF-8, whatever encoding the request names.
TEST(TableFileBytes, UnicodeTextIsReadByEveryReader)
{
    static lomSettings settings;
    if (settings.dialogTexts.isEmpty())
        addImportDialogTexts(settings);
    const QString table = QStringLiteral("T\tHöhe über NN\t\t1820 m\nA\tCarex flava\t\t+\nA\tPoa annua\t\t2 €\n");
    const QString entries =
        QStringLiteral("Aufnahme\tArt\tDeckung\nSüd 1\tPoa annua\t+\nSüd 2\tCarex flava\t€1\nSüd 1\tCarex flava\t1\n");
    const struct {
        const char *name;
        int mode;   // 8: the line reader
        QString text;
    } readersOf[] = {{"open", 3, table},
                     {"line by line", 8, table},
                     {"plain lines", 9, table},
                     {"transposed lines", 10, table},
                     {"one entry per line", 11, entries}};
    const struct {
        const char *name;
        QStringConverter::Encoding encoding;
        int requested;   // the request's encoding code
        bool marked = true;
    } encodings[] = {
        {"UTF-8 with a mark", QStringConverter::Utf8, 0},
        {"UTF-16 LE", QStringConverter::Utf16LE, 0},
        {"UTF-16 BE", QStringConverter::Utf16BE, 0},
        {"UTF-16 LE, Latin-1 asked for", QStringConverter::Utf16LE, 2},
        {"UTF-16 BE, the system's code page asked for", QStringConverter::Utf16BE, 1},
        {"UTF-32 LE", QStringConverter::Utf32LE, 0},
        {"UTF-16 LE without a mark", QStringConverter::Utf16LE, 0, false},
        {"UTF-16 BE without a mark, Latin-1 asked for", QStringConverter::Utf16BE, 2, false},
    };
    struct Read {
        bool answer = false;
        QStringList rows;
        QStringList said;
    };
    // The column choice of one entry per line is asked only of a file that is text.
    auto read = [](int mode, const QByteArray &bytes, int encoding, bool text = true) {
        ScriptedSeam seam;
        if (mode == 11 && text)
            seam.answerChoice([](const ChoiceRequest &request) {
                return answerColumnChoice(request, {"100", "010", "000", "001"}, {});
            });
        FileFolder folder;
        LomBuf buf(&settings, nullptr);
        FileRequest req = tableRequest(folder.write(QStringLiteral("liste.txt"), bytes), mode);
        req.encoding = textEncodingAt(encoding);
        Read out;
        out.answer = mode == 8 ? buf.readTable(&req) : buf.readFile(&req);
        out.rows = kopfRows(buf) + artRows(buf);
        for (const ScriptedInteraction::Shown &shown : seam.shown)
            if (shown.kind == QLatin1String("message"))
                out.said << shown.text;
        return out;
    };
    for (const auto &reader : readersOf) {
        SCOPED_TRACE(reader.name);
        const Read plain = read(reader.mode, reader.text.toUtf8(), 0);
        ASSERT_TRUE(plain.answer);
        ASSERT_TRUE(plain.said.isEmpty());
        ASSERT_TRUE(plain.rows.join(QLatin1Char('\n')).contains(QStringLiteral("Süd 1"))
                    || plain.rows.join(QLatin1Char('\n')).contains(QStringLiteral("Höhe über NN")));
        for (const auto &e : encodings) {
            SCOPED_TRACE(e.name);
            QStringEncoder encode(e.encoding, e.marked ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
            const Read got = read(reader.mode, encode(reader.text), e.requested);
            EXPECT_TRUE(got.answer);
            EXPECT_EQ(got.rows, plain.rows);
            EXPECT_TRUE(got.said.isEmpty()) << got.said.join(QLatin1Char('\n')).toStdString();
        }
        // What only looks like UTF-16 without a mark, a text with a lone surrogate (DC01),
        // is refused with a reason that names UTF-16.
        const Read refused = read(reader.mode, QByteArray("T\0\t\0x\0\x01\xDC\n\0", 10), 0, false);
        EXPECT_FALSE(refused.answer);
        ASSERT_EQ(refused.said.size(), 1);
        EXPECT_TRUE(refused.said.first().contains(QStringLiteral("UTF-16"))) << refused.said.first().toStdString();
        EXPECT_EQ(refused.rows, QStringList({QStringLiteral("T|||"), QStringLiteral("A|||")}));
    }
}

// A UTF-8 table of 3,000 rows with one byte that is no UTF-8 (typed in another editor) keeps
// every umlaut: the stray byte is its Windows-1252 character, one notice names its line, and
// a save writes the whole table as UTF-8. A last character cut in half is told as cut and
// read as U+FFFD. Both readers and the line import alike, whether the byte lies in the
// first block or far past it.
TEST(TableFileBytes, AStrayByteKeepsEveryUmlautAndIsNamed)
{
    QByteArray table = "T\tOrt\t\tS\xC3\xBC"
                       "d\n";
    for (int r = 1; r <= 3000; ++r)
        table += "A\tSalix \xC3\xA4hnlich " + QByteArray::number(r) + "\t\t+\n";
    table.chop(1);
    ASSERT_GT(table.indexOf("ich 2900\t"), FirstTextBlock);
    const struct {
        const char *name;
        QByteArray bytes;
        qsizetype line;
        qsizetype strayBytes;
        QString strayText;   // the species row as read
    } cases[] = {
        {"in the first block", QByteArray(table).replace("ich 5\t", "ich\xE4 5\t"), 6, 1,
         QStringLiteral("A|Salix ähnlichä 5||+")},
        {"far past the first block", QByteArray(table).replace("ich 2900\t", "ich\xE4 2900\t"), 2901, 1,
         QStringLiteral("A|Salix ähnlichä 2900||+")},
        {"a last character cut in half", table + "\xC3", 3001, 0, QStringLiteral("A|Salix ähnlich 3000||+\uFFFD")},
    };
    const struct {
        const char *name;
        int mode;   // 8: the line reader
    } readersOf[] = {{"readFile", 3}, {"readTable", 8}, {"plain lines", 9}};
    for (const auto &reader : readersOf) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(reader.name) + ", " + c.name);
            ScriptedSeam seam;
            FileFolder folder;
            const QString path = folder.write(QStringLiteral("t.tab"), c.bytes);
            LomBuf buf(nullptr, nullptr);
            FileRequest req = tableRequest(path, reader.mode == 8 ? 3 : reader.mode);
            ASSERT_TRUE(reader.mode == 8 ? buf.readTable(&req) : buf.readFile(&req));
            StrayBytes stray;
            stray.bytes = c.strayBytes;
            stray.lineCount = 1;
            stray.lines = {c.line};
            EXPECT_EQ(seam.shownTexts(), QStringList{c.strayBytes > 0 ? strayBytesMessage(path, stray)
                                                                      : cutCharacterMessage(path, c.line)});
            // The line import makes a header row of every line (it has no species list).
            const QStringList rows = reader.mode == 9 ? kopfRows(buf) : kopfRows(buf) + artRows(buf);
            ASSERT_EQ(rows.size(), 3001);
            if (reader.mode == 9) {
                // Every line a row of its own, its label and data cells without their blanks.
                EXPECT_TRUE(rows.at(int(c.line) - 1).contains(c.strayText.section(QLatin1Char('|'), 1, 1)));
                EXPECT_TRUE(rows.at(1).contains(QStringLiteral("Salix ähnlich 1")));
                continue;
            }
            EXPECT_EQ(rows.first(), QStringLiteral("T|Ort||Süd"));
            EXPECT_EQ(rows.at(1), QStringLiteral("A|Salix ähnlich 1||+"));
            EXPECT_EQ(rows.at(int(c.line) - 1), c.strayText);
            // Saved, the stray byte is the UTF-8 of its character, the cut one U+FFFD; nothing
            // else changes.
            FileRequest out = tableRequest(path);
            out.trim = true;
            ASSERT_TRUE(buf.writeFile(&out));
            QByteArray expected = c.bytes;
            const qsizetype at = expected.lastIndexOf(c.bytes.endsWith("\xC3") ? "\xC3" : "\xE4");
            expected.replace(at, 1, c.bytes.endsWith("\xC3") ? "\xEF\xBF\xBD" : "\xC3\xA4");
            EXPECT_TRUE(FileFolder::read(path) == expected);
            EXPECT_EQ(seam.shownTexts().size(), 1);
        }
    }
}
