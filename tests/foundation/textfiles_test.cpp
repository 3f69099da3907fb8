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
    EXPECT_EQ(readFirstLineFields(path, QStringLiteral("\t"), EncodingLatin1),
              (QStringList{"Name", QStringLiteral("Fähigkeit"), "", "Ende"}));
    ASSERT_TRUE(writeBytes(path, "a;b\xc3\xa4;c\n"));
    EXPECT_EQ(readFirstLineFields(path, QStringLiteral(";"), 0),
              (QStringList{"a", QStringLiteral("bä"), "c"}));
    // Without a separator the line stays one field rather than falling into characters.
    EXPECT_EQ(readFirstLineFields(path, QString(), 0), QStringList{QStringLiteral("a;bä;c")});
    EXPECT_EQ(readFirstLineFields(dir.filePath(QStringLiteral("fehlt.txt")), QStringLiteral("\t"), 0),
              QStringList{QString()});
}
