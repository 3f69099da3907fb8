// Reading text files: where lines end, files that are not UTF-8, files that are not text.

#include <gtest/gtest.h>

#include "filefolder.h"
#include "lomsettings.h"
#include "scriptedseam.h"
#include "textbytes.h"
#include "textfiles.h"

#include <QFile>
#include <QStringEncoder>

#include <vector>

namespace {

class TextBytesTest : public ::testing::Test {
protected:
    FileFolder folder;

    QString write(const QString &name, const QByteArray &bytes) { return folder.write(name, bytes); }
};

}   // namespace

TEST(TextLines, EveryKindOfLineEndEndsOneLine)
{
    const struct {
        const char *name;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"LF", "a\nb\n", {"a", "b"}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"lone CR (old Mac files)", "a\rb\r", {"a", "b"}},
        {"CR CR LF is one line end", "a\r\r\nb", {"a", "b"}},
        {"CR CR is an empty line", "a\r\rb", {"a", "", "b"}},
        {"LF CR", "a\n\rb", {"a", "", "b"}},
        {"mixed", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"empty lines kept", "\n\na\n\n", {"", "", "a", ""}},
        {"no line end at the end", "a\nb", {"a", "b"}},
        {"empty", "", {}},
        {"a CR alone", "\r", {""}},
        {"a U+FEFF starting a later line stays", "a\n\xEF\xBB\xBF"
                                                 "b",
         {"a", QChar(0xFEFF) + QStringLiteral("b")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeTextLines(c.bytes, TextDecoding()), c.lines);
        EXPECT_EQ(splitTextLines(QString::fromUtf8(c.bytes)), c.lines);
    }
}

TEST(TextLines, KindsOfBytes)
{
    const struct {
        const char *name;
        QByteArray bytes;
        int encoding;
        TextBytes kind;
    } cases[] = {
        {"UTF-8", "H\xC3\xB6he", 0, TextBytes::Text},
        {"Latin-1 read as UTF-8", "H\xF6he", 0, TextBytes::NotUtf8},
        {"any code but 1 and 2 is UTF-8", "H\xF6he", 7, TextBytes::NotUtf8},
        {"the system's code page, UTF-8 here", "H\xF6he", 1, TextBytes::NotUtf8},
        {"Latin-1 asked for", "H\xF6he", 2, TextBytes::Text},
        {"a cut UTF-8 sequence", "H\xC3", 0, TextBytes::NotUtf8},
        {"a NUL byte", QByteArray("T\tA\0B", 5), 2, TextBytes::NotText},
        {"a NUL byte far into the file", QByteArray(100000, 'x') + QByteArray(1, '\0'), 0, TextBytes::NotText},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(classifyTextBytes(c.bytes, textEncodingAt(c.encoding)), c.kind);
    }
}

// The numbers stored for an encoding choice, the positions of the dialogs' encoding list,
// read as they always did: 0 UTF-8, 1 the system's code page, 2 Windows-1252, any other
// UTF-8 (the codes the line-by-line reading once had among them); each choice is named as
// the list names it, and "System" is UTF-8 here.
TEST(EncodingChoice, StoredNumbersReadAsBefore)
{
    const struct {
        int stored;
        TextEncoding encoding;
        const char *name;
    } cases[] = {
        {0, TextEncoding::Utf8, "UTF-8"},
        {1, TextEncoding::System, "System"},
        {2, TextEncoding::SingleByte, "Windows-1252 (westeuropäisch)"},
        {3, TextEncoding::Utf8, "UTF-8"},
        {-1, TextEncoding::Utf8, "UTF-8"},
        {256, TextEncoding::Utf8, "UTF-8"},
        {257, TextEncoding::Utf8, "UTF-8"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(textEncodingAt(c.stored), c.encoding);
        EXPECT_EQ(encodingChoiceName(textEncodingAt(c.stored)), QString::fromUtf8(c.name));
        if (c.stored >= 0 && c.stored <= 2) {
            EXPECT_EQ(int(c.encoding), c.stored);
        }
    }
    EXPECT_EQ(resolvedEncoding(TextEncoding::System), TextEncoding::Utf8);
    EXPECT_EQ(resolvedEncoding(TextEncoding::SingleByte), TextEncoding::SingleByte);
}

TEST_F(TextBytesTest, ALatin1FileIsReadWholeAndToldOnce)
{
    ScriptedSeam seam;
    const QString path = write(QStringLiteral("l.txt"), "Gr\xFC\xDF"
                                                        "e\r\nH\xF6he");
    for (int i = 0; i < 2; ++i) {
        QStringList lines;
        EXPECT_TRUE(readTextLines(path, lines));
        EXPECT_EQ(lines, QStringList({QStringLiteral("Grüße"), QStringLiteral("Höhe")}));
    }
    EXPECT_EQ(seam.shownTexts(), QStringList{notUtf8Message(path)});
    // Quietly in the first-line fields: the reading of the whole file tells.
    // clang-format off
    EXPECT_EQ(readFirstLineFields(path, QStringLiteral("\xFC"), TextEncoding::Utf8), QStringList({QStringLiteral("Gr"), QStringLiteral("\xDF" "e")}));
    // clang-format on
    EXPECT_EQ(seam.shownTexts().size(), 1);
    // Changed, the file is told about again.
    write(QStringLiteral("l.txt"), "\xE9t\xE9 und mehr");
    EXPECT_EQ(readTextLines(path), QStringList{QStringLiteral("été und mehr")});
    EXPECT_EQ(seam.shownTexts().size(), 2);
}

// A file read with "UTF-8", then with "Windows-1252 (westeuropäisch)", is told what each
// reading does: the second garbles the line of UTF-8 and says so, where before the first
// reading's notice kept every later one quiet. Read again as before, it is not told again.
TEST_F(TextBytesTest, EachEncodingChosenIsToldWhatItsReadingDoes)
{
    ScriptedSeam seam;
    const QString path = write(QStringLiteral("gemischt.txt"), "G\xC3\xA4nsebl\xC3\xBCmchen\nH\xF6he\n");
    const auto read = [&path](TextEncoding encoding) {
        QFile file(path);
        QStringList lines;
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(readTextLines(file, lines, encoding));
        return lines;
    };
    EXPECT_EQ(read(TextEncoding::Utf8), QStringList({QStringLiteral("Gänseblümchen"), QStringLiteral("Höhe")}));
    ASSERT_EQ(seam.shownTexts().size(), 1);
    EXPECT_TRUE(seam.shownTexts().first().startsWith(QStringLiteral("Die Datei ") + path));
    EXPECT_EQ(read(TextEncoding::SingleByte).first(), QStringLiteral("GÃ¤nseblÃ¼mchen"));
    StrayBytes firstLine;
    firstLine.utf8LineCount = 1;
    firstLine.utf8Lines = {1};
    EXPECT_EQ(seam.shownTexts(), QStringList({seam.shownTexts().first(), utf8LinesMessage(path, firstLine)}));
    read(TextEncoding::Utf8);
    read(TextEncoding::SingleByte);
    EXPECT_EQ(seam.shownTexts().size(), 2);
}

TEST_F(TextBytesTest, AFileThatIsNotTextIsRefused)
{
    ScriptedSeam seam;
    const QString path = write(QStringLiteral("programm.exe"), QByteArray("MZ\x90\0\x03\0\0\0\x04\0", 10));
    QStringList lines{QStringLiteral("old")};
    EXPECT_FALSE(readTextLines(path, lines));
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_EQ(seam.shownTexts(), QStringList{notTextMessage(path)});
    EXPECT_EQ(readFirstLineFields(path, QStringLiteral("\t"), TextEncoding::Utf8), QStringList{QString()});
    EXPECT_EQ(seam.shownTexts().size(), 1);
}

TEST_F(TextBytesTest, UnicodeFilesWithAByteOrderMarkAreStillRead)
{
    ScriptedSeam seam;
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8", "\xEF\xBB\xBF"
                  "H\xC3\xB6he\r\nx"},
        {"UTF-16 LE", QByteArray("\xFF\xFEH\0\xF6\0h\0"
                                 "e\0\r\0\n\0x\0",
                                 16)},
        {"UTF-16 BE", QByteArray("\xFE\xFF\0H\0\xF6\0h\0"
                                 "e\0\r\0\n\0x",
                                 16)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readTextLines(write(QStringLiteral("u.txt"), c.bytes)), QStringList({QStringLiteral("Höhe"), QStringLiteral("x")}));
    }
    EXPECT_TRUE(seam.shownTexts().isEmpty());

    // What only begins like UTF-16 is read like any other file: a Latin-1 file beginning
    // with "ÿþ" that is no whole UTF-16 keeps every character, UTF-16 holding NUL
    // characters is no text.
    const QString latin1 = write(QStringLiteral("l.txt"), "\xFF\xFEH\xF6h");
    EXPECT_EQ(readTextLines(latin1), QStringList{QStringLiteral("ÿþHöh")});
    const QString withNul = write(QStringLiteral("n.txt"), QByteArray("\xFF\xFE"
                                                                      "A\0\0\0",
                                                                      6));
    EXPECT_TRUE(readTextLines(withNul).isEmpty());
    // A lone surrogate (D9FF) has no UTF-8 form: the bytes are read as Latin-1 instead.
    const QString surrogate = write(QStringLiteral("s.txt"), QByteArray("\xFF\xFE"
                                                                        "A\x01\xFF\xD9",
                                                                        6));
    EXPECT_EQ(readTextLines(surrogate), QStringList{QStringLiteral("ÿþA\u0001ÿÙ")});
    EXPECT_EQ(seam.shownTexts(),
              QStringList({notUtf8Message(latin1), notTextMessage(withNul), notUtf8Message(surrogate)}));
}

// Some programs save "Unicode text" as UTF-16 without a byte-order mark: read as text, not
// refused for the NUL bytes between its letters; what only looks like it is refused with a
// reason that names UTF-16.
TEST_F(TextBytesTest, Utf16WithoutAMarkIsReadAsText)
{
    ScriptedSeam seam;
    const QString text = QStringLiteral("Höhe\tüber NN\r\nx €\n");
    for (const auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
        QStringEncoder encode(encoding);
        EXPECT_EQ(readTextLines(write(QStringLiteral("u.txt"), encode(text))),
                  QStringList({QStringLiteral("Höhe\tüber NN"), QStringLiteral("x €")}));
    }
    lomSettings settings;
    settings.appDir = folder.path(QString());
    QStringEncoder le(QStringConverter::Utf16LE);
    write(QStringLiteral("lomarixSettings.$vp"), le(QStringLiteral("graphTxtAxes            Höhe;Breite\n")));
    settings.load();
    EXPECT_EQ(settings.getValue(settings.graphTxtAxes), QStringLiteral("Höhe;Breite"));
    EXPECT_TRUE(seam.shownTexts().isEmpty());

    const struct {
        const char *name;
        QByteArray bytes;
    } broken[] = {
        {"a lone surrogate", QByteArray("A\0B\0\x01\xDC", 6)},
        {"half a character at the end", QByteArray("A\0B\0C", 5)},
    };
    for (const auto &c : broken) {
        SCOPED_TRACE(c.name);
        const QString path = write(QStringLiteral("b.txt"), c.bytes);
        QStringList lines{QStringLiteral("alt")};
        EXPECT_FALSE(readTextLines(path, lines));
        EXPECT_TRUE(lines.isEmpty());
        EXPECT_EQ(seam.shownTexts().last(), notUtf16Message(path));
    }
}

TEST_F(TextBytesTest, TheSettingsFileInLatin1KeepsItsUmlauts)
{
    ScriptedSeam seam;
    lomSettings settings;
    settings.appDir = folder.path(QString());
    write(QStringLiteral("lomarixSettings.$vp"), "FileHistory0            /Daten/Gew\xE4sser.tab\r"
                                                 "graphTxtAxes            H\xF6he;Breite\r");
    settings.load();
    EXPECT_EQ(settings.fileHistory, QStringList{QStringLiteral("/Daten/Gewässer.tab")});
    EXPECT_EQ(settings.getValue(settings.graphTxtAxes), QStringLiteral("Höhe;Breite"));
    EXPECT_EQ(seam.shownTexts(), QStringList{notUtf8Message(settings.getSettingsPath())});
}

namespace {

// A text of `rows` lines in UTF-8, each holding an umlaut.
QByteArray umlautRows(int rows, const char *lineEnd = "\n")
{
    QByteArray text;
    for (int r = 1; r <= rows; ++r)
        text += "A\tSalix \xC3\xA4hnlich " + QByteArray::number(r) + "\t\t+" + lineEnd;
    return text;
}

QStringList umlautLines(int rows)
{
    QStringList lines;
    for (int r = 1; r <= rows; ++r)
        lines.append(QStringLiteral("A\tSalix ähnlich %1\t\t+").arg(r));
    return lines;
}

StrayBytes strayIn(QList<qsizetype> lines, qsizetype bytes, qsizetype lineCount = -1)
{
    StrayBytes stray;
    stray.bytes = bytes;
    stray.lineCount = lineCount < 0 ? lines.size() : lineCount;
    stray.lines = std::move(lines);
    return stray;
}

struct StrayCase {
    const char *name;
    QByteArray bytes;
    QStringList lines;
    StrayBytes stray;   // no bytes: no notice of stray bytes
    bool latin1;        // read whole as Latin-1, with its notice
};

// Files with stray bytes, cut characters or no UTF-8 at all, and the lines read from them.
std::vector<StrayCase> strayCases()
{
    QByteArray oneStray = umlautRows(3000);
    QStringList oneStrayLines = umlautLines(3000);
    // A Latin-1 "ä" typed into row 1,500 by another editor.
    const qsizetype at = oneStray.indexOf("ich 1500\t");
    oneStray.insert(at, "\xE4");
    oneStrayLines[1499] = QStringLiteral("A\tSalix ähnläich 1500\t\t+");

    // A file cut inside its last character is told as cut: the half character is U+FFFD.
    QStringList cutLines = umlautLines(20);
    cutLines.append(QStringLiteral("Preis 3 \uFFFD"));
    StrayBytes cut;
    cut.cutLine = 21;

    return {
        {"pure UTF-8", umlautRows(3000), umlautLines(3000), {}, false},
        {"one stray byte in 3,000 rows", oneStray, oneStrayLines, strayIn({1500}, 1), false},
        // "€" is E2 82 AC: its last byte is missing.
        {"a last character cut in half", umlautRows(20) + "Preis 3 \xE2\x82", cutLines, cut, false},
        {"pure Latin-1", "Gr\xFC\xDF"
                         "e\nH\xF6he\n",
         {"Grüße", "Höhe"},
         {},
         true},
        // One valid sequence by chance ("Ã©") among the umlauts of a Latin-1 file.
        {"Latin-1 holding a valid sequence", "Gr\xFC\xDF"
                                             "e \xC3\xA9\nH\xF6he \xE4\n",
         {"Grüße Ã©", "Höhe ä"},
         {},
         true},
        {"mixed, with a byte-order mark", "\xEF\xBB\xBF"
                                          "Gr\xC3\xBC\xC3\x9F"
                                          "e\r\nH\xF6he\r\n\xC2\xB1 5",
         {"Grüße", "Höhe", "± 5"},
         strayIn({2}, 1),
         false},
        // The mark counts as one valid sequence: two stray bytes outnumber it.
        {"Latin-1 behind a byte-order mark", "\xEF\xBB\xBF"
                                             "Gr\xFC\xDF"
                                             "e",
         {"Grüße"},
         {},
         true},
        {"CR LF", "H\xC3\xB6he\r\n\xC3\xBC"
                  "ber \xB1\r\nx\r\n\xC3\xA4\xB0",
         {"Höhe", "über ±", "x", "ä°"},
         strayIn({2, 4}, 2),
         false},
        {"lone CR and CR CR LF", "H\xC3\xB6he\r\xC3\xBC"
                                 "ber\r\r\n\xB1\r\r\xC3\xA4\xB0",
         {"Höhe", "über", "±", "", "ä°"},
         strayIn({3, 5}, 2),
         false},
        // A character beyond U+FFFF ("🌿", F0 9F 8C BF) is one sequence of four bytes, also
        // where the line holds a stray byte: its lead byte starts no three-byte sequence.
        {"a four-byte character beside a stray byte", "H\xC3\xB6he \xF0\x9F\x8C\xBF \xC3\xA4 \xB1\nx\n", {QStringLiteral("Höhe \U0001F33F ä ±"), "x"}, strayIn({1}, 1), false},
    };
}

}   // namespace

// A file that is UTF-8 but for a few bytes keeps its umlauts: each stray byte becomes its
// Windows-1252 character and one notice names the lines that held them. A file that is not
// UTF-8 at all is read whole as Windows-1252.
TEST_F(TextBytesTest, StrayBytesInUtf8AreTheirWindows1252CharactersAndTheirLinesAreNamed)
{
    for (const StrayCase &c : strayCases()) {
        SCOPED_TRACE(c.name);
        ScriptedSeam seam;
        const QString path = write(QString::fromLatin1(c.name) + QStringLiteral(".txt"), c.bytes);
        QStringList lines;
        ASSERT_TRUE(readTextLines(path, lines));
        EXPECT_EQ(lines, c.lines);
        QStringList told;
        if (c.latin1)
            told.append(notUtf8Message(path));
        else if (c.stray.bytes > 0)
            told.append(strayBytesMessage(path, c.stray));
        else if (c.stray.cutLine > 0)
            told.append(cutCharacterMessage(path, c.stray.cutLine));
        EXPECT_EQ(seam.shownTexts(), told);
        // The first line's fields come out alike, quietly.
        EXPECT_EQ(readFirstLineFields(path, QStringLiteral("\t"), TextEncoding::Utf8), lines.first().split(QLatin1Char('\t')));
        EXPECT_EQ(seam.shownTexts(), told);
    }
}

TEST(TextLines, TheNoticeOfStrayBytesNamesTheirLines)
{
    const QString path = QStringLiteral("/daten/liste.txt");
    const struct {
        const char *name;
        StrayBytes stray;
        QString where;
    } cases[] = {
        {"one byte", strayIn({1500}, 1), QStringLiteral("ein Byte, das kein UTF-8 ist, in Zeile 1500. Es wird")},
        {"two lines", strayIn({7, 12}, 3), QStringLiteral("3 Bytes, die kein UTF-8 sind, in den Zeilen 7 und 12. Sie werden")},
        {"three lines", strayIn({7, 12, 30}, 3), QStringLiteral("3 Bytes, die kein UTF-8 sind, in den Zeilen 7, 12 und 30. Sie werden")},
        {"more lines than are named", strayIn({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 40, 25),
         QStringLiteral("40 Bytes, die kein UTF-8 sind, in 25 Zeilen (1, 2, 3, 4, 5, 6, 7, 8, 9, 10 und 15 weiteren). "
                        "Sie werden")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(strayBytesMessage(path, c.stray),
                  QStringLiteral("Die Datei /daten/liste.txt ist eine UTF-8-Datei, enthält aber ") + c.where
                      + QStringLiteral(" als Windows-1252-Zeichen (westeuropäisch) gelesen, der übrige Text als "
                                       "UTF-8, damit alle Zeichen erhalten bleiben."));
    }
    // The lines counted: more than are named.
    QByteArray text;
    for (int r = 1; r <= 30; ++r)
        text += "\xC3\xA4\xC3\xB6" + QByteArray(r % 2 ? "\xB0" : "") + "\n";
    const StrayBytes found = findStrayBytes(text, false);
    EXPECT_EQ(found.bytes, 15);
    EXPECT_EQ(found.sequences, 60);
    EXPECT_EQ(found.lineCount, 15);
    EXPECT_EQ(found.lines, QList<qsizetype>({1, 3, 5, 7, 9, 11, 13, 15, 17, 19}));
    EXPECT_TRUE(found.readAsUtf8());
}
