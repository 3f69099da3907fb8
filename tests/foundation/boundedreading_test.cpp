// Reading within bounds: files too large for their kind, NUL bytes found in the first block, devices without a size, memory running out, wide text told by its first block.
#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <limits>
#include <thread>

#include "childprocess.h"
#include "filefolder.h"
#include "lomsettings.h"
#include "openfile.h"
#include "scriptedseam.h"
#include "textbytes.h"
#include "textfiles.h"

namespace {

class BoundedReadingTest : public ::testing::Test {
protected:
    FileFolder folder;
};

// What a child reports: the reader's answer, how far its peak memory rose while reading
// and what it told the user.
QByteArray childReport(bool answer, long long rise, const QStringList &told)
{
    return (QString::number(answer) + QLatin1Char('\n') + QString::number(rise) + QLatin1Char('\n')
            + told.join(QLatin1Char('\n')))
        .toUtf8();
}

struct Report {
    bool answer = false;
    long long rise = 0;
    QStringList told;
};

Report parseReport(const QByteArray &text)
{
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    return {lines.value(0) == QLatin1String("1"), lines.value(1).toLongLong(), lines.mid(2)};
}

// Runs the reading in a child, quietly, and answers what it reported.
Report readInChild(const std::function<bool()> &prepare, const std::function<bool()> &read)
{
    const ChildReport child = runInChild(prepare, [&] {
        ScriptedInteraction quiet;
        setInteraction(&quiet);
        const long long before = peakResidentBytes();
        const bool answer = read();
        const long long rise = peakResidentBytes() - before;
        setInteraction(nullptr);
        return childReport(answer, rise, quiet.shownTexts());
    });
    EXPECT_TRUE(child.finished) << "the child did not end normally";
    EXPECT_TRUE(child.prepared) << "the child's world could not be set up";
    return parseReport(child.text);
}

}   // namespace

TEST(BoundedReading, WideTextIsToldByItsFirstBlock)
{
    QStringEncoder le(QStringConverter::Utf16LE);
    QStringEncoder be(QStringConverter::Utf16BE);
    const QString text = QStringLiteral("T\tHöhe über NN\t\t1820 m\r\nA\tPoa annua\t\t+\n");
    // Box drawing (U+2500) has a NUL low byte: a few such characters are still UTF-16.
    const QString boxes = QStringLiteral("Aufnahme\t") + QString(3, QChar(0x2500)) + QStringLiteral("\tDeckung und mehr Text\n");
    const struct {
        const char *name;
        QByteArray block;
        std::optional<QStringConverter::Encoding> wide;
        bool marked;
    } cases[] = {
        {"UTF-16 LE with a mark", "\xFF\xFE" + QByteArray(le(text)), QStringConverter::Utf16LE, true},
        {"UTF-16 BE with a mark", "\xFE\xFF" + QByteArray(be(text)), QStringConverter::Utf16BE, true},
        {"UTF-32 LE with a mark", QByteArray("\xFF\xFE\0\0A\0\0\0", 8), QStringConverter::Utf32LE, true},
        {"UTF-16 LE without a mark", le(text), QStringConverter::Utf16LE, false},
        {"UTF-16 BE without a mark", be(text), QStringConverter::Utf16BE, false},
        {"UTF-16 LE with a few NUL low bytes", le(boxes), QStringConverter::Utf16LE, false},
        {"one character", QByteArray("A\0", 2), QStringConverter::Utf16LE, false},
        {"plain UTF-8", text.toUtf8(), std::nullopt, false},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + text.toUtf8(), std::nullopt, false},
        {"a program", QByteArray("MZ\x90\0\x03\0\0\0\x04\0\0\0\xFF\xFF\0\0", 16), std::nullopt, false},
        {"small numbers of two bytes", QByteArray("\x01\0\x02\0\x03\0\x04\0", 8), std::nullopt, false},
        {"NUL at both places", QByteArray("A\0\0B\0C\0D", 8), std::nullopt, false},
        {"UTF-16 holding a NUL character", QByteArray("A\0\0\0B\0", 6), std::nullopt, false},
        {"mostly letters, NUL now and then", QByteArray("Text ohne\0Muster mit NUL", 24), std::nullopt, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<WideText> got = wideTextOf(c.block);
        ASSERT_EQ(got.has_value(), c.wide.has_value());
        if (got) {
            EXPECT_EQ(got->encoding, *c.wide);
            EXPECT_EQ(got->marked, c.marked);
        }
    }
}

TEST(BoundedReading, AUtf8SequenceCutAtTheEndOfTheFirstBlockIsNoFault)
{
    const struct {
        QByteArray bytes;
        bool begins;
    } cases[] = {
        {"H\xC3\xB6he", true},
        {"H\xC3", true},
        {"\xE2\x82", true},
        {"x\xF0\x9F\x98", true},
        {"H\xF6he", false},
        {"H\xF6", false},
        {"\xC3\xB6\x80", false},
        {"\xE2\x82\xAC\x82", false},
        {"", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(beginsValidUtf8(c.bytes), c.begins) << c.bytes.toHex().toStdString();
}

// A file read whole is checked for UTF-8 whole: a Latin-1 byte far past the first block
// makes it Latin-1. A reader that asks for the first block only looks there, and a
// sequence cut at the block's end, completed after it, is no fault.
TEST(BoundedReading, TheUtf8CheckLooksAsFarAsItIsAsked)
{
    QByteArray ascii;
    while (ascii.size() < 2 * FirstTextBlock)
        ascii += "A\tPoa annua\t\t+\n";
    QByteArray cutAtTheBlock = QByteArray(FirstTextBlock - 1, 'x') + "\xC3\xB6" + "y";
    const struct {
        const char *name;
        QByteArray bytes;
        TextCheck check;
        bool notUtf8;
    } cases[] = {
        {"Latin-1 in the first block, whole", "H\xF6he\n" + ascii, TextCheck::Whole, true},
        {"Latin-1 in the first block, first block", "H\xF6he\n" + ascii, TextCheck::FirstBlock, true},
        {"Latin-1 past the first block, whole", ascii + "H\xF6he\n", TextCheck::Whole, true},
        {"Latin-1 past the first block, first block", ascii + "H\xF6he\n", TextCheck::FirstBlock, false},
        {"Latin-1 as the very last byte, whole", ascii + "\xF6", TextCheck::Whole, true},
        {"UTF-8 past the first block, whole", ascii + "H\xC3\xB6he\n", TextCheck::Whole, false},
        {"a sequence across the block's end, whole", cutAtTheBlock, TextCheck::Whole, false},
        {"a sequence across the block's end, first block", cutAtTheBlock, TextCheck::FirstBlock, false},
        {"a sequence cut at the end of the file, whole", ascii + "\xC3", TextCheck::Whole, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = c.bytes;
        QBuffer device(&bytes);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        const TextFileBytes text = readTextFileBytes(device, readLimit(FileKind::Data), TextEncoding::Utf8, c.check);
        EXPECT_EQ(text.problem, TextFileBytes::None);
        EXPECT_EQ(text.notUtf8, c.notUtf8);
        EXPECT_EQ(text.decoding.encoding, c.notUtf8 ? TextEncoding::SingleByte : TextEncoding::Utf8);
        EXPECT_EQ(text.bytes.size(), c.bytes.size());
    }
}

TEST_F(BoundedReadingTest, AFileLargerThanItsKindTakesIsRefusedUnread)
{
    // The program's own files are small: a settings file of 17 MB is none.
    {
        ScriptedSeam seam;
        lomSettings settings;
        settings.appDir = folder.path(QString());
        const qint64 size = qint64(17) << 20;
        const QString path = folder.sparse(QStringLiteral("lomarixSettings.$vp"), size);
        settings.load();
        EXPECT_EQ(seam.shownTexts(), QStringList{tooLargeMessage(path, size, readLimit(FileKind::Program))});
        EXPECT_EQ(seam.shownTexts().first(), QStringLiteral("Die Datei ") + path
                                                 + QStringLiteral(" ist zu groß (17,0 MB); LOMARIX liest Dateien "
                                                                  "dieser Art bis 16,0 MB. Sie wird nicht gelesen."));
        EXPECT_TRUE(settings.fileHistory.isEmpty());
    }
    // Data may take a quarter of the memory; a file beyond, however big, costs nothing.
    const qint64 limit = readLimit(FileKind::Data);
    ASSERT_GT(limit, qint64(64) << 20);
    const qint64 size = std::max(qint64(64) << 30, limit + 1);
    const QString path = folder.sparse(QStringLiteral("riesig.txt"), size);
    const Report read = readInChild([] { return true; }, [&] {
        QStringList lines;
        return readTextLines(path, lines); });
    EXPECT_FALSE(read.answer);
    EXPECT_EQ(read.told, QStringList{tooLargeMessage(path, size, limit)});
    EXPECT_LT(read.rise, 64LL << 20);
}

TEST_F(BoundedReadingTest, NulBytesInTheFirstBlockEndTheReadingThere)
{
    // A gigabyte of NUL bytes (or what the reader may take) is refused after its first
    // block: reading it whole would take the gigabyte.
    const qint64 size = std::min(qint64(1) << 30, readLimit(FileKind::Data));
    const QString path = folder.sparse(QStringLiteral("leer.txt"), size);
    const Report read = readInChild([] { return true; }, [&] {
        QStringList lines;
        return readTextLines(path, lines); });
    EXPECT_FALSE(read.answer);
    EXPECT_EQ(read.told, QStringList{notTextMessage(path)});
    EXPECT_LT(read.rise, size / 2);
    // Nor is room made for the whole file before its first block is looked at: with 16 MB
    // left (and no limit for its kind) the gigabyte is still told to be no text.
    if (MemoryCanBeLimited) {
        const Report unbounded = readInChild([] { return limitMemory(16 << 20); }, [&] {
            QFile file(path);
            const TextFileBytes text = file.open(QIODevice::ReadOnly)
                                           ? readTextFileBytes(file, std::numeric_limits<qint64>::max(), TextEncoding::Utf8, TextCheck::FirstBlock)
                                           : TextFileBytes();
            return acceptTextFile(path, text); });
        EXPECT_FALSE(unbounded.answer);
        EXPECT_EQ(unbounded.told, QStringList{notTextMessage(path)});
    }

    // A device without end: NUL bytes at once. Given by its name, it is no regular file
    // and not read at all.
    if (QFile::exists(QStringLiteral("/dev/zero"))) {
        const QString zeroPath = QStringLiteral("/dev/zero");
        QFile zero(zeroPath);
        ASSERT_TRUE(zero.open(QIODevice::ReadOnly));
        EXPECT_EQ(readTextFileBytes(zero, readLimit(FileKind::Program), TextEncoding::Utf8, TextCheck::Whole).problem,
                  TextFileBytes::NotText);
        ScriptedSeam seam;
        QStringList lines;
        EXPECT_FALSE(readTextLines(zeroPath, lines, FileKind::Program));
        EXPECT_EQ(seam.shownTexts(), QStringList{openProblemMessage(zeroPath, OpenProblem::NotRegular)});
    }

    // Past the first block, the NUL is found as the piece holding it is read.
    ScriptedSeam seam;
    QByteArray text;
    while (text.size() < 3 * FirstTextBlock)
        text += "A\tPoa annua\t\t+\n";
    const QString late = folder.write(QStringLiteral("spaet.txt"), text + QByteArray("x\0y\n", 4));
    QStringList lines{QStringLiteral("alt")};
    EXPECT_FALSE(readTextLines(late, lines));
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_EQ(seam.shownTexts(), QStringList{notTextMessage(late)});
}

TEST_F(BoundedReadingTest, ADeviceWithoutASizeIsReadUpToItsKindsLimit)
{
    const struct {
        const char *name;
        QByteArray text;
        bool read;
    } cases[] = {
        {"a few lines", "a\nb\r\nc", true},
        {"more than the first block", QByteArray(3 * FirstTextBlock, 'x') + "\ny", true},
        {"more than a program file may hold", QByteArray(readLimit(FileKind::Program) + 1, 'x'), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.path(QStringLiteral("rohr"));
        QFile::remove(path);
        ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        // The writer ends when the reader stops reading: SIGPIPE is not wanted here.
        std::thread writer([&] {
            std::signal(SIGPIPE, SIG_IGN);
            QFile pipe(path);
            if (pipe.open(QIODevice::WriteOnly))
                pipe.write(c.text);
        });
        // Opened here: given by its name, a pipe is no regular file and not read.
        ScriptedSeam seam;
        QStringList lines;
        QFile pipe(path);
        ASSERT_TRUE(pipe.open(QIODevice::ReadOnly));
        const TextFileBytes text = readTextFileBytes(pipe, readLimit(FileKind::Program), TextEncoding::Utf8, TextCheck::Whole);
        pipe.close();
        const bool read = acceptTextFile(path, text);
        if (read)
            lines = decodeTextLines(text.text(), text.decoding);
        writer.join();
        EXPECT_EQ(read, c.read);
        if (c.read) {
            EXPECT_EQ(lines.join(QLatin1Char('\n')).toUtf8(), QByteArray(c.text).replace("\r\n", "\n"));
            EXPECT_TRUE(seam.shownTexts().isEmpty());
        } else {
            EXPECT_EQ(seam.shownTexts(), QStringList{tooLargeMessage(path, 0, readLimit(FileKind::Program))});
            EXPECT_TRUE(seam.shownTexts().first().contains(QStringLiteral("(mehr als 16,0 MB)")));
        }
    }
}

TEST_F(BoundedReadingTest, AnAllocationThatFailsWhileReadingIsToldAndNothingIsRead)
{
    if (!MemoryCanBeLimited)
        GTEST_SKIP() << "the address sanitizer's allocator cannot be made to run out of memory";
    // With 8 MB of address space left, the bytes of an 80 MB file cannot be held (read here
    // without the limit for data, a quarter of the memory left), and the lines of an 8 MB
    // file of 4 million short lines (each a text of its own, their list 96 MB) cannot be
    // made.
    constexpr rlim_t Headroom = 8 << 20;
    QByteArray longLines(80 << 20, 'x');
    for (qsizetype at = 100; at < longLines.size(); at += 101)
        longLines[at] = '\n';
    const QString longPath = folder.write(QStringLiteral("lang.txt"), longLines);
    const Report bytes = readInChild([] { return limitMemory(Headroom); }, [&] {
        QFile file(longPath);
        if (!file.open(QIODevice::ReadOnly))
            return true;
        const TextFileBytes text = readTextFileBytes(file, std::numeric_limits<qint64>::max(), TextEncoding::Utf8, TextCheck::Whole);
        return acceptTextFile(longPath, text) || !text.bytes.isEmpty(); });
    EXPECT_FALSE(bytes.answer);
    EXPECT_EQ(bytes.told, QStringList{noMemoryMessage(longPath, longLines.size())});

    const QByteArray shortLines = QByteArray("a\n").repeated(4 << 20);
    const QString shortPath = folder.write(QStringLiteral("kurz.txt"), shortLines);
    const Report lines = readInChild([] { return limitMemory(Headroom); }, [&] {
        QStringList read;
        return readTextLines(shortPath, read) || !read.isEmpty(); });
    EXPECT_FALSE(lines.answer);
    EXPECT_EQ(lines.told, QStringList{noMemoryMessage(shortPath, shortLines.size())});
}
