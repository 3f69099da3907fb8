// Reading text files: where lines end, files that are not UTF-8, files that are not text.

#include <gtest/gtest.h>

#include "filefolder.h"
#include "lomsettings.h"
#include "scriptedseam.h"
#include "textbytes.h"
#include "textfiles.h"

#include <QStringEncoder>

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
        EXPECT_EQ(decodeTextLines(c.bytes, 0), c.lines);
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
        {"Latin-1 asked for", "H\xF6he", 2, TextBytes::Text},
        {"a cut UTF-8 sequence", "H\xC3", 0, TextBytes::NotUtf8},
        {"a NUL byte", QByteArray("T\tA\0B", 5), 2, TextBytes::NotText},
        {"a NUL byte far into the file", QByteArray(100000, 'x') + QByteArray(1, '\0'), 0, TextBytes::NotText},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(classifyTextBytes(c.bytes, c.encoding), c.kind);
    }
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
    EXPECT_EQ(readFirstLineFields(path, QStringLiteral("\xFC"), 0), QStringList({QStringLiteral("Gr"), QStringLiteral("\xDF" "e")}));
    // clang-format on
    EXPECT_EQ(seam.shownTexts().size(), 1);
    // Changed, the file is told about again.
    write(QStringLiteral("l.txt"), "\xE9t\xE9 und mehr");
    EXPECT_EQ(readTextLines(path), QStringList{QStringLiteral("été und mehr")});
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
    EXPECT_EQ(readFirstLineFields(path, QStringLiteral("\t"), 0), QStringList{QString()});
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
