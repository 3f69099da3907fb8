// Whole text files: writing with the overwrite question, reading lines and first-line fields.
#include <QFile>
#include <QTemporaryDir>

#include "filefolder.h"
#include "messages.h"
#include "scriptedseam.h"
#include "textfiles.h"

TEST(TextFiles, WriteAsksBeforeOverwritingAndKeepsTheFileOnNo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(writeBytes(path, "alt"));
    ScriptedSeam seam;
    seam.answerButton(AnswerNo);
    seam.answerButton(AnswerCancel);
    seam.answerButton(AnswerYes);
    EXPECT_EQ(writeTextFile(path, QStringLiteral("neu"), true), AnswerNo);
    EXPECT_EQ(writeTextFile(path, QStringLiteral("neu"), true), AnswerCancel);
    EXPECT_EQ(readBytes(path), QByteArray("alt"));
    EXPECT_EQ(writeTextFile(path, QStringLiteral("neu"), true), AnswerYes);
    EXPECT_EQ(readBytes(path), QByteArray("neu"));
    EXPECT_EQ(seam.shown[0].text, path + QStringLiteral(" existiert bereits"));
    EXPECT_EQ(seam.shown[0].detail, QStringLiteral("Überschreiben?"));
}

TEST(TextFiles, WriteWithoutAskingOverwritesAsUtf8WithoutMark)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(writeBytes(path, "a much longer old content"));
    ScriptedSeam seam;   // no question expected
    EXPECT_EQ(writeTextFile(path, QStringLiteral("Grüße\r\nx\n"), false), AnswerYes);
    EXPECT_EQ(readBytes(path), QByteArray("Gr\xc3\xbc\xc3\x9f"
                                          "e\r\nx\n"));
    EXPECT_TRUE(seam.shown.isEmpty());
}

TEST(TextFiles, FailedWriteIsReportedAndNeverAnsweredYes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fehlt/a.txt"));   // folder does not exist
    ScriptedSeam seam;
    EXPECT_EQ(writeTextFile(path, QStringLiteral("x"), false), AnswerCancel);
    ASSERT_EQ(seam.shown.size(), 1);
    EXPECT_EQ(seam.shown[0].text,
              QStringLiteral("Fehler: ich konnte Datei ") + path
                  + QStringLiteral(" nicht schreiben.\nDie Datei oder ihr Ordner existiert nicht."));
    EXPECT_FALSE(QFile::exists(path));
}

TEST(TextFiles, ReadLinesDropsLineEnds)
{
    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
    const Case cases[] = {
        {"a\nb\nc\n", {"a", "b", "c"}},
        {"a\r\nb\r\nc", {"a", "b", "c"}},
        {"a\n\nb", {"a", "", "b"}},
        {"\xef\xbb\xbf"
         "D;menu;K;\xc3\xa4\n",
         {QStringLiteral("D;menu;K;ä")}},
        {"", {}},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines.txt"));
    for (const Case &c : cases) {
        ASSERT_TRUE(writeBytes(path, c.bytes));
        EXPECT_EQ(readTextLines(path), c.lines) << c.bytes.toStdString();
    }
    EXPECT_TRUE(readTextLines(dir.filePath(QStringLiteral("fehlt.txt"))).isEmpty());
}

TEST(TextFiles, FirstLineFieldsHonourSeparatorAndEncoding)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("source.txt"));
    ASSERT_TRUE(writeBytes(path, "Name\tF\xe4higkeit\t\tEnde\r\nzweite\tZeile\n"));
    EXPECT_EQ(readFirstLineFields(path, QStringLiteral("\t"), EncodingSingleByte),
              (QStringList{"Name", QStringLiteral("Fähigkeit"), "", "Ende"}));
    ASSERT_TRUE(writeBytes(path, "a;b\xc3\xa4;c\n"));
    EXPECT_EQ(readFirstLineFields(path, QStringLiteral(";"), 0),
              (QStringList{"a", QStringLiteral("bä"), "c"}));
    // Without a separator the line stays one field rather than falling into characters.
    EXPECT_EQ(readFirstLineFields(path, QString(), 0), QStringList{QStringLiteral("a;bä;c")});
    EXPECT_EQ(readFirstLineFields(dir.filePath(QStringLiteral("fehlt.txt")), QStringLiteral("\t"), 0),
              QStringList{QString()});
}

// A file asked for in the single-byte encoding is read as UTF-8 when it is UTF-8 throughout
// with a character beyond ASCII, with one notice naming it: read single-byte, each such
// character would turn into two or three. A real Windows-1252 file, one with a single stray
// byte, plain ASCII and a cut last character stay single-byte, without a word.
TEST(TextFiles, ASingleByteRequestReadsAUtf8FileAsUtf8AndSaysSo)
{
    const struct {
        const char *name;
        QByteArray bytes;
        bool utf8;
    } cases[] = {
        {"UTF-8", "G\xC3\xA4nsebl\xC3\xBCmchen \xE2\x80\x9EWiese\xE2\x80\x9C \xE2\x82\xAC \xE2\x80\x93\n", true},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBFM\xC3\xBCller\n", true},
        {"Windows-1252", "G\xE4nsebl\xFCmchen \x84Wiese\x93 \x80 \x96\n", false},
        {"UTF-8 with one stray byte", "G\xC3\xA4nse\nM\xFCller\n", false},
        {"UTF-8 cut inside its last character", "G\xC3\xA4nse \xE2\x82", false},
        {"ASCII", "Poa annua\t1\n", false},
    };
    FileFolder folder;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSeam seam;
        const QString path = folder.write(QString::fromLatin1(c.name) + QStringLiteral(".txt"), c.bytes);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const TextFileBytes text = readTextFileBytes(file, readLimit(FileKind::Data), EncodingSingleByte, TextCheck::FirstBlock);
        ASSERT_TRUE(acceptTextFile(path, text));
        EXPECT_EQ(text.encoding, c.utf8 ? 0 : int(EncodingSingleByte));
        EXPECT_EQ(seam.shownTexts(), c.utf8 ? QStringList{utf8NotSingleByteMessage(path)} : QStringList());
    }
    // Told once: the file read again as it is says nothing more.
    ScriptedSeam seam;
    QStringList lines;
    QFile again(folder.path(QStringLiteral("UTF-8.txt")));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    ASSERT_TRUE(readTextLines(again, lines, EncodingSingleByte));
    EXPECT_EQ(lines.first(), QStringLiteral("Gänseblümchen „Wiese“ € –"));
    EXPECT_TRUE(seam.shownTexts().isEmpty());
}
