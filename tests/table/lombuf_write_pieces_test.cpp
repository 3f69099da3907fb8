// Saving the table file in pieces of fixed size: the bytes of the whole text, and a save that runs out of memory is told with the old file kept.
#include "childprocess.h"
#include "failingallocation.h"
#include "fileprompts.h"
#include "lombuf.h"
#include "safefile.h"
#include "tablefiles.h"
#include "tablefixture.h"

#include "textbytes_codec.h"

#include <QDir>

#include <cstdlib>
#include <iterator>

namespace {

// What the save wrote before it was written in pieces: each cell with TAB and line breaks
// as blanks, quoted as quoteCells quotes, the lines joined, encoded at once; `told` becomes
// what the user is told of characters the encoding cannot hold.
QByteArray wholeText(const LomBuf &buf, const FileRequest &req, QStringList *told = nullptr)
{
    QStringList lines;
    for (const int heads : {1, 3}) {
        for (int r = 0; r < buf.rowCount(heads); ++r) {
            QList<QStringList> row{buf.rowCells(heads, r) + buf.rowCells(heads + 1, r)};
            for (QString &cell : row.first())
                for (QChar &c : cell)
                    if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
                        c = QLatin1Char(' ');
            LomBuf::quoteCells(req.delimiter, req.qualifier, row);
            lines.append(row.first().join(req.delimiter));
        }
    }
    TextEncoder encode(req.encoding);
    const QByteArray bytes = encode(lines.join(QLatin1Char('\n')));
    if (told && encode.lostCharacters())
        told->append(unheldCharactersMessage(req.name, encode));
    return bytes;
}

// A table with cells to be changed on the way and a label longer than a piece, with a
// character of two UTF-16 units where a piece ends (a big table's piece has room for 1,114,112
// units, a small one's for 4,096, which divides it; the label follows the type letter and the
// delimiter).
void fillAwkward(LomBuf &buf, const QString &delimiter = QStringLiteral("\t"))
{
    constexpr qsizetype Room = (qsizetype(1) << 20) + (qsizetype(1) << 16);
    QString big(1200000, QLatin1Char('x'));
    big.replace(Room - 2 - delimiter.size(), 2, QStringLiteral("🌿"));
    fillTable(buf, {QStringLiteral("T|") + big + QStringLiteral("||1|"), QStringLiteral("T|Ort\tneu|a\nb|x\r\ny|a;b|''|"), QStringLiteral("I|Höhe::m||1::2|\"q\"|;;|")},
              {QStringLiteral("A|Poa \"annua\"||1||x''y"), QStringLiteral("A|Carex||+|a;\"b|r")});
}

QStringList filesIn(const FileFolder &folder)
{
    return QDir(folder.path(QString())).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

}   // namespace

TEST(TableSave, PiecesGiveTheBytesOfTheWholeText)
{
    ScriptedSeam seam;
    FileFolder folder;
    LomBuf buf(nullptr, nullptr);
    // The flower has no byte in Windows-1252: each such save names it.
    QStringList told;
    for (const QString &delimiter : {QStringLiteral("\t"), QStringLiteral(";"), QStringLiteral("::")}) {
        fillAwkward(buf, delimiter);
        for (const QString &qualifier : {QString(), QStringLiteral("\""), QStringLiteral("''")}) {
            for (const int encoding : {0, 2}) {
                SCOPED_TRACE(("delimiter " + delimiter + ", qualifier " + qualifier + ", encoding "
                              + QString::number(encoding))
                                 .toStdString());
                FileRequest req = tableRequest(folder.path(QStringLiteral("t.tab")), 3, delimiter, qualifier, encoding);
                ASSERT_TRUE(buf.writeFile(&req));
                const QByteArray expected = wholeText(buf, req, &told);
                const QByteArray saved = FileFolder::read(req.name);
                ASSERT_EQ(saved.size(), expected.size());
                EXPECT_TRUE(saved == expected);
            }
        }
    }
    EXPECT_EQ(told.size(), 9);
    EXPECT_EQ(seam.shownTexts(), told);
}

// Every allocation of the save in turn fails: the save either went through or is told with
// the file's name, and then the old file and its backup are as they were.
TEST(TableSave, AFailedAllocationIsToldAndKeepsTheOldFileAndItsBackup)
{
    FileFolder folder;
    LomBuf buf(nullptr, nullptr);
    fillAwkward(buf);
    const QString path = folder.path(QStringLiteral("t.tab"));
    const QString backup = folder.path(QStringLiteral("t.~ta"));
    const QByteArray expected = wholeText(buf, tableRequest(path));
    const QString memoryMessage = saveOutOfMemoryMessage(path);
    int told = 0;
    bool completed = false;
    for (long n = 1; n < 5000 && !completed; ++n) {
        SCOPED_TRACE(n);
        folder.write(QStringLiteral("t.tab"), "alt");
        folder.write(QStringLiteral("t.~ta"), "älter");
        ScriptedSeam seam;
        FileRequest req = tableRequest(path);
        failAllocation(n);
        const bool saved = buf.writeFile(&req, backup);
        completed = !allocationFailed();
        if (saved) {
            EXPECT_EQ(FileFolder::read(path), expected);
            EXPECT_EQ(FileFolder::read(backup), QByteArray("alt"));
        } else {
            ++told;
            EXPECT_EQ(seam.shownTexts(), QStringList{memoryMessage});
            EXPECT_EQ(FileFolder::read(path), QByteArray("alt"));
            EXPECT_EQ(FileFolder::read(backup), QByteArray("älter"));
        }
        EXPECT_EQ(filesIn(folder), QStringList({QStringLiteral("t.tab"), QStringLiteral("t.~ta")}));
    }
    EXPECT_TRUE(completed);
    EXPECT_GT(told, 0);

    // Too little memory for the pieces' room, and enough: a table of few cells takes pieces
    // of a few kilobytes, however long its texts.
    for (const bool enough : {false, true}) {
        SCOPED_TRACE(enough ? "enough" : "too little");
        folder.write(QStringLiteral("t.tab"), "alt");
        folder.write(QStringLiteral("t.~ta"), "älter");
        ScriptedSeam seam;
        FileRequest req = tableRequest(path);
        limitAllocations(enough ? std::size_t(256) << 10 : std::size_t(4) << 10);
        EXPECT_EQ(buf.writeFile(&req, backup), enough);
        EXPECT_EQ(allocationFailed(), !enough);
        EXPECT_EQ(FileFolder::read(path), enough ? expected : QByteArray("alt"));
        EXPECT_EQ(FileFolder::read(backup), enough ? QByteArray("alt") : QByteArray("älter"));
        EXPECT_EQ(seam.shownTexts(), enough ? QStringList() : QStringList{memoryMessage});
    }
}

#ifdef Q_OS_UNIX
// The save of a big table in a process whose address space is nearly used up: told, the
// old file and its backup kept, the process alive; with room enough, saved whole.
TEST(TableSave, UnderAnAddressSpaceLimitTheSaveIsToldOrWhole)
{
    if (!MemoryCanBeLimited)
        GTEST_SKIP() << "the address sanitizer's allocator cannot be made to run out of memory";
    FileFolder folder;
    LomBuf buf(nullptr, nullptr);
    QStringList data(300);
    for (int c = 0; c < data.size(); ++c)
        data[c] = c % 3 ? QStringLiteral("Höhe %1").arg(c) : QString();
    buf.clearRows();
    buf.appendRow(QLatin1Char('k'), {QStringLiteral("T"), QStringLiteral("Ort"), QString()}, data);
    for (int r = 0; r < 3000; ++r)
        buf.appendRow(QLatin1Char('a'), {QStringLiteral("A"), QStringLiteral("Art ä %1").arg(r), QString()}, data);
    const QString path = folder.path(QStringLiteral("gross.tab"));
    const QString backup = folder.path(QStringLiteral("gross.~ta"));
    const QByteArray expected = wholeText(buf, tableRequest(path));
    for (const rlim_t headroom : {rlim_t(256) << 10, rlim_t(128) << 20}) {
        const bool enough = headroom > (rlim_t(64) << 20);
        SCOPED_TRACE(enough ? "enough" : "too little");
        folder.write(QStringLiteral("gross.tab"), "alt");
        folder.write(QStringLiteral("gross.~ta"), "älter");
        const ChildReport child = runInChild([headroom] { return limitMemory(headroom); }, [&] {
            // Short of memory whatever room malloc reserved ahead for threads that ran
            // before: everything is taken but a megabyte, room for the message.
            // (The list of blocks taken needs no memory of its own.)
            static void *taken[1 << 16];
            int count = 0;
            if (!enough) {
                while (count < int(std::size(taken)) && (taken[count] = std::malloc(256 << 10)))
                    ++count;
                for (int i = 0; i < 4 && count > 0; ++i)
                    std::free(taken[--count]);
            }
            ScriptedInteraction quiet;
            setInteraction(&quiet);
            FileRequest req = tableRequest(path);
            const bool saved = buf.writeFile(&req, backup);
            setInteraction(nullptr);
            while (count > 0)
                std::free(taken[--count]);
            return ((saved ? QStringLiteral("true") : QStringLiteral("false")) + QLatin1Char('\n')
                    + quiet.shownTexts().join(QLatin1Char('\n')))
                .toUtf8(); });
        if (!child.prepared)
            GTEST_SKIP() << "the address space cannot be limited here";
        ASSERT_TRUE(child.finished) << child.text.constData();
        if (enough) {
            EXPECT_EQ(child.text, QByteArray("true\n"));
            EXPECT_TRUE(FileFolder::read(path) == expected);
            EXPECT_EQ(FileFolder::read(backup), QByteArray("alt"));
        } else {
            EXPECT_EQ(QString::fromUtf8(child.text), QStringLiteral("false\n") + saveOutOfMemoryMessage(path));
            EXPECT_EQ(FileFolder::read(path), QByteArray("alt"));
            EXPECT_EQ(FileFolder::read(backup), QByteArray("älter"));
        }
        EXPECT_EQ(filesIn(folder), QStringList({QStringLiteral("gross.tab"), QStringLiteral("gross.~ta")}));
    }
}
#endif
