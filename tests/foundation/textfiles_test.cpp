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
    EXPECT_EQ(readFirstLineFields(path, QStringLiteral("\t"), TextEncoding::SingleByte),
              (QStringList{"Name", QStringLiteral("Fähigkeit"), "", "Ende"}));
    ASSERT_TRUE(writeBytes(path, "a;b\xc3\xa4;c\n"));
    EXPECT_EQ(readFirstLineFields(path, QStringLiteral(";"), TextEncoding::Utf8),
              (QStringList{"a", QStringLiteral("bä"), "c"}));
    // Without a separator the line stays one field rather than falling into characters.
    EXPECT_EQ(readFirstLineFields(path, QString(), TextEncoding::Utf8), QStringList{QStringLiteral("a;bä;c")});
    EXPECT_EQ(readFirstLineFields(dir.filePath(QStringLiteral("fehlt.txt")), QStringLiteral("\t"), TextEncoding::Utf8),
              QStringList{QString()});
}

// A file asked for in the single-byte encoding is read as UTF-8 when it is UTF-8 throughout
// with a character beyond ASCII, with one notice naming it: read single-byte, each such
// character would turn into two or three. A file that is UTF-8 but for a stray byte or a cut
// last character (the line of the cut counts), or joined from UTF-8 and Windows-1252 lines, stays single-byte as asked,
// and one notice counts its lines of UTF-8 and says that UTF-8 reads them right. A real
// Windows-1252 file and plain ASCII stay single-byte without a word. Before, the lines of
// UTF-8 came in with every umlaut as two letters, without a word.
TEST(TextFiles, ASingleByteRequestReadsAUtf8FileAsUtf8AndNamesLinesOfUtf8)
{
    QByteArray joined;
    for (int n = 1; n <= 12; ++n)
        joined += "G\xC3\xA4nsebl\xC3\xBCmchen " + QByteArray::number(n) + '\n';
    for (int n = 13; n <= 15; ++n)
        joined += "G\xE4nsebl\xFCmchen " + QByteArray::number(n) + '\n';
    enum Said {
        Nothing,
        Utf8File,
        Utf8Lines
    };
    const struct {
        const char *name;
        QByteArray bytes;
        Said said;
        qsizetype lineCount;
        QList<qsizetype> lines;
    } cases[] = {
        {"UTF-8", "G\xC3\xA4nsebl\xC3\xBCmchen \xE2\x80\x9EWiese\xE2\x80\x9C \xE2\x82\xAC \xE2\x80\x93\n", Utf8File, 0, {}},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBFM\xC3\xBCller\n", Utf8File, 0, {}},
        {"Windows-1252", "G\xE4nsebl\xFCmchen \x84Wiese\x93 \x80 \x96\n", Nothing, 0, {}},
        {"UTF-8 with one stray byte", "G\xC3\xA4nse\nM\xFCller\n", Utf8Lines, 1, {1}},
        {"UTF-8 with a stray degree sign", "H\xC3\xB6he 5\xB0\nG\xC3\xA4nse\r\nM\xC3\xBCller\n", Utf8Lines, 2, {2, 3}},
        {"UTF-8 cut inside its last character", "G\xC3\xA4nse\nPoa \xE2\x82", Utf8Lines, 1, {1}},
        {"12 UTF-8 lines joined to Windows-1252 lines", joined, Utf8Lines, 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"UTF-8 cut inside its only line", "G\xC3\xA4nse \xE2\x82", Utf8Lines, 1, {1}},
        {"Windows-1252 ending in a UTF-8 lead byte", "H\xF6he\nFu\xDF", Nothing, 0, {}},
        {"ASCII", "Poa annua\t1\n", Nothing, 0, {}},
    };
    FileFolder folder;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSeam seam;
        const QString path = folder.write(QString::fromLatin1(c.name) + QStringLiteral(".txt"), c.bytes);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const TextFileBytes text = readTextFileBytes(file, readLimit(FileKind::Data), TextEncoding::SingleByte, TextCheck::FirstBlock);
        ASSERT_TRUE(acceptTextFile(path, text));
        EXPECT_EQ(text.decoding.encoding, c.said == Utf8File ? TextEncoding::Utf8 : TextEncoding::SingleByte);
        StrayBytes utf8Lines;
        utf8Lines.utf8LineCount = c.lineCount;
        utf8Lines.utf8Lines = c.lines;
        const QString notice = c.said == Utf8File    ? utf8NotSingleByteMessage(path)
                               : c.said == Utf8Lines ? utf8LinesMessage(path, utf8Lines)
                                                     : QString();
        EXPECT_EQ(seam.shownTexts(), notice.isEmpty() ? QStringList() : QStringList{notice});
    }
    StrayBytes twelve;
    twelve.utf8LineCount = 12;
    twelve.utf8Lines = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(utf8LinesMessage(QStringLiteral("a.txt"), twelve),
              QStringLiteral("Die Datei a.txt wird wie gewählt als Windows-1252 (westeuropäisch) gelesen, aber 12 "
                             "Zeilen (1, 2, 3, 4, 5, 6, 7, 8, 9, 10 und 2 weiteren) sind gültiges UTF-8: dort "
                             "erscheint jedes Zeichen jenseits von ASCII (ä, ß, €) als zwei oder drei. Mit UTF-8 "
                             "gewählt werden sie richtig gelesen."));
    // Told once: the file read again as it is says nothing more.
    ScriptedSeam seam;
    QStringList lines;
    QFile again(folder.path(QStringLiteral("UTF-8.txt")));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    ASSERT_TRUE(readTextLines(again, lines, TextEncoding::SingleByte));
    EXPECT_EQ(lines.first(), QStringLiteral("Gänseblümchen „Wiese“ € –"));
    EXPECT_TRUE(seam.shownTexts().isEmpty());
}
