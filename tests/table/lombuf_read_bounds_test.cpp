// Both table readers and the imports at their bounds: files too large to hold, NUL bytes and Latin-1 met past the first block, memory running out.
#include "childprocess.h"
#include "lombuf.h"
#include "lomsettings.h"
#include "readestimate.h"
#include "tablefilecheck.h"
#include "tablefiles.h"
#include "tablefixture.h"
#include "textbytes.h"
#include "textfiles.h"

#include <functional>

namespace {

struct Reader {
    const char *name;
    int mode;   // 8: the line reader, else readFile's mode
};
const Reader readers[] = {
    {"readFile", 3},
    {"readTable", 8},
    {"plain lines", 9},
    {"transposed lines", 10},
    {"one entry per line", 11},
};

lomSettings *importTexts()
{
    static lomSettings settings;
    if (settings.dialogTexts.isEmpty())
        addImportDialogTexts(settings);
    return &settings;
}

// What a reader did with a file: its answer, the request's name after it, the rows it
// left and what it told the user.
struct Read {
    bool answer = false;
    QString name;
    QString fileName;
    QStringList rows;
    QStringList told;
    long long rise = 0;   // of the peak memory while reading

    QByteArray report() const
    {
        return (QStringList{QString::number(answer), name, fileName, QString::number(rise), rows.join(QLatin1Char('\t'))}
                + told)
            .join(QLatin1Char('\n'))
            .toUtf8();
    }
    static Read parse(const QByteArray &text)
    {
        const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
        Read read;
        read.answer = lines.value(0) == QLatin1String("1");
        read.name = lines.value(1);
        read.fileName = lines.value(2);
        read.rise = lines.value(3).toLongLong();
        read.rows = lines.value(4).split(QLatin1Char('\t'));
        read.told = lines.mid(5);
        return read;
    }
};

// Reads the file with the reader, answering the column choice of one entry per line with
// the first column as key, the second as species and the third as value.
Read readWith(const Reader &reader, const QString &path, const QString &delimiter = QStringLiteral("\t"))
{
    ScriptedInteraction seam;
    setInteraction(&seam);
    seam.answerChoice([](const ChoiceRequest &request) {
        return answerColumnChoice(request, {"100", "010", "000", "001"}, {});
    });
    LomBuf buf(importTexts(), nullptr);
    fillTable(buf, {QStringLiteral("I|alt||1")}, {QStringLiteral("A|alt||1")});
    FileRequest req = tableRequest(path, reader.mode == 8 ? 3 : reader.mode, delimiter);
    Read read;
    const long long before = peakResidentBytes();
    read.answer = reader.mode == 8 ? buf.readTable(&req) : buf.readFile(&req);
    read.rise = peakResidentBytes() - before;
    read.name = req.name;
    read.fileName = buf.fileName();
    read.rows = kopfRows(buf) + artRows(buf);
    for (const ScriptedInteraction::Shown &shown : seam.shown)
        if (shown.kind == QLatin1String("message"))
            read.told << shown.text;
    setInteraction(nullptr);
    return read;
}

// The same in a child prepared by `prepare`.
Read readInChild(const Reader &reader, const QString &path, const std::function<bool()> &prepare)
{
    const ChildReport child = runInChild(prepare, [&] { return readWith(reader, path).report(); });
    EXPECT_TRUE(child.finished) << "the child did not end normally";
    EXPECT_TRUE(child.prepared) << "the child's world could not be set up";
    return Read::parse(child.text);
}

const QStringList EmptyTable{QStringLiteral("T|||"), QStringLiteral("A|||")};
// The table readWith fills before it reads: a reading that the memory stopped leaves it.
const QStringList TableBefore{QStringLiteral("I|alt||1"), QStringLiteral("A|alt||1")};

// Lines of a table file past the first block.
QByteArray pastTheFirstBlock()
{
    QByteArray text = "T\tOrt\t\tBern\tChur\n";
    while (text.size() < 2 * FirstTextBlock)
        text += "A\tPoa annua\t\t+\t1\n";
    return text;
}

}   // namespace

TEST(TableFileBounds, AFileTooLargeToHoldIsRefusedUnread)
{
    FileFolder folder;
    const qint64 limit = readLimit(FileKind::Data);
    const qint64 size = std::max(qint64(64) << 30, limit + 1);
    const QString path = folder.sparse(QStringLiteral("riesig.tab"), size);
    // A gigabyte of NUL bytes, or what may be held: refused after its first block.
    const qint64 nulSize = std::min(qint64(1) << 30, limit);
    const QString nulPath = folder.sparse(QStringLiteral("leer.tab"), nulSize);
    for (const Reader &reader : readers) {
        SCOPED_TRACE(reader.name);
        const Read big = readInChild(reader, path, [] { return true; });
        EXPECT_FALSE(big.answer);
        EXPECT_EQ(big.told, QStringList{tooLargeMessage(path, size, limit)});
        EXPECT_TRUE(big.name.isEmpty());
        EXPECT_EQ(big.rows, EmptyTable);
        EXPECT_LT(big.rise, 64LL << 20);

        const Read nul = readInChild(reader, nulPath, [] { return true; });
        EXPECT_FALSE(nul.answer);
        EXPECT_EQ(nul.told, QStringList{notTextMessage(nulPath)});
        EXPECT_EQ(nul.rows, EmptyTable);
        EXPECT_LT(nul.rise, nulSize / 2);
    }
}

TEST(TableFileBounds, ANulPastTheFirstBlockIsFoundWhileTheCellsAreSplit)
{
    FileFolder folder;
    const struct {
        const char *name;
        QByteArray line;
        QString delimiter;
    } cases[] = {
        {"in a data cell", QByteArray("A\tCarex\t\t1\0x\t2\n", 15), QStringLiteral("\t")},
        {"in a head cell", QByteArray("A\tCar\0ex\t\t1\n", 12), QStringLiteral("\t")},
        {"in an empty cell's place", QByteArray("A\tCarex\t\t\0\t2\n", 13), QStringLiteral("\t")},
        {"with ';' as delimiter", QByteArray("A;Carex;;1\0;2\n", 14), QStringLiteral(";")},
        {"without a delimiter", QByteArray("A\tCarex\0\t\t1\n", 12), QString()},
    };
    for (const auto &c : cases) {
        const QString path = folder.write(QStringLiteral("spaet.tab"), pastTheFirstBlock() + c.line + "A\tPoa\t\t2\n");
        for (const Reader &reader : readers) {
            SCOPED_TRACE(std::string(c.name) + ", " + reader.name);
            const Read read = readWith(reader, path, c.delimiter);
            EXPECT_FALSE(read.answer);
            EXPECT_EQ(read.told, QStringList{notTextMessage(path)});
            EXPECT_TRUE(read.name.isEmpty());
            EXPECT_EQ(read.fileName, QStringLiteral("noName.tab"));
            EXPECT_EQ(read.rows, EmptyTable);
        }
    }
}

TEST(TableFileBounds, Latin1PastTheFirstBlockIsReadAgainAsLatin1)
{
    FileFolder folder;
    const QByteArray text = pastTheFirstBlock();
    const qsizetype speciesRows = text.count('\n') - 1;
    for (const Reader &reader : {readers[0], readers[1]}) {
        SCOPED_TRACE(reader.name);
        // A file of its own: a file is told about once.
        const QString path = folder.write(QLatin1String(reader.name) + QStringLiteral(".tab"),
                                          text + "A\tCarex fla\xE9\t\tS\xFC"
                                                 "d\t\xB1\n");
        const Read read = readWith(reader, path);
        EXPECT_TRUE(read.answer);
        EXPECT_EQ(read.told, QStringList{notUtf8Message(path)});
        EXPECT_EQ(read.rows.first(), QStringLiteral("T|Ort||Bern|Chur"));
        // Each row once: the rows of the first pass are gone.
        EXPECT_EQ(read.rows.size(), 1 + speciesRows + 1);
        EXPECT_EQ(read.rows.last(), QStringLiteral("A|Carex flaé||Süd|±"));
        EXPECT_EQ(read.rows.at(1), QStringLiteral("A|Poa annua||+|1"));
    }
}

TEST(TableFileBounds, MemoryThatRunsOutWhileReadingIsToldAndLeavesTheTableAsItWas)
{
    if (!MemoryCanBeLimited)
        GTEST_SKIP() << "the address sanitizer's allocator cannot be made to run out of memory";
    // A million distinct texts (9 MB): their cells fit in the 24 MB left, as the count
    // before reading takes them, but each distinct text costs its own string as well, some
    // 90 MB.
    QByteArray distinct = "T\tOrt\t\tBern\n";
    for (int row = 0; row < 1000; ++row) {
        distinct += "A\tPoa " + QByteArray::number(row) + "\t";
        for (int col = 0; col < 1000; ++col)
            distinct += "\t" + QByteArray::number(10000000 + row * 1000 + col);
        distinct += "\n";
    }
    const struct {
        const char *name;
        QByteArray text;
    } cases[] = {
        // The bytes (20 MB) fit in the 24 MB left, the row of its cells (80 MB) does not.
        {"a line of 10 million cells", "T\tOrt\t\tBern\nA\tPoa annua\t" + QByteArray("\t1").repeated(10000000) + "\n"},
        {"a million distinct texts", distinct},
    };
    FileFolder folder;
    for (const auto &c : cases) {
        const QString path = folder.write(QString::fromLatin1(c.name) + QStringLiteral(".tab"), c.text);
        for (const Reader &reader : {readers[0], readers[1], readers[2]}) {
            SCOPED_TRACE(std::string(c.name) + ", " + reader.name);
            const Read read = readInChild(reader, path, [] { return limitMemory(24 << 20); });
            EXPECT_FALSE(read.answer);
            EXPECT_EQ(read.told, QStringList{noMemoryMessage(path, c.text.size())});
            EXPECT_EQ(read.rows, TableBefore);
        }
    }
}

TEST(TableFileBounds, CellsThatCannotFitAreRefusedBeforeTheTableIsBuilt)
{
    if (!MemoryCanBeLimited)
        GTEST_SKIP() << "the address sanitizer's allocator cannot be made to run out of memory";
    // 20 M one-character cells in 2,000 lines (40 MB): the bytes fit in the 160 MB left, the
    // cells (8 bytes each in their rows) do not. The reader says so before it builds any
    // row, so its peak memory rises by little more than the bytes (building the rows until
    // the memory ran out took it to the limit).
    const QByteArray line = "A\tPoa annua\t" + QByteArray("\tx").repeated(10000) + "\n";
    const QByteArray text = "T\tOrt\t\tBern\n" + line.repeated(2000);
    FileFolder folder;
    const QString path = folder.write(QStringLiteral("eng.tab"), text);
    for (const Reader &reader : {readers[0], readers[1], readers[2], readers[3]}) {
        SCOPED_TRACE(reader.name);
        const Read read = readInChild(reader, path, [] { return limitMemory(160 << 20); });
        EXPECT_FALSE(read.answer);
        EXPECT_EQ(read.told, QStringList{noMemoryMessage(path, text.size())});
        EXPECT_TRUE(read.name.isEmpty());
        EXPECT_EQ(read.fileName, QStringLiteral("noName.tab"));
        EXPECT_EQ(read.rows, TableBefore);
        EXPECT_LT(read.rise, text.size() + (16 << 20));
    }
}

TEST(TableFileBounds, TheCountOfLinesAndCellsBeforeReading)
{
    const struct {
        const char *name;
        QByteArray bytes;
        char delimiter;
        LineCellCounts counts;   // lines, widest, filled
    } cases[] = {
        {"nothing", "", '\t', {0, 0, 0}},
        {"one cell", "x", '\t', {1, 1, 1}},
        {"empty cells", "\t\t\n\t", '\t', {2, 3, 0}},
        {"a final line end adds no line", "a\tb\n", '\t', {1, 2, 2}},
        {"CR LF, a run of CRs and a lone CR", "a\r\nb\tc\r\r\nd\re", '\t', {4, 2, 5}},
        {"long cells count once", "Poa annua\t\t12.5\n", '\t', {1, 3, 2}},
        {"without a delimiter a line is a cell", "a\tb\n\nc", '\0', {3, 1, 2}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const LineCellCounts counts = countLineCells(c.bytes.constData(), c.bytes.constData() + c.bytes.size(), c.delimiter);
        EXPECT_EQ(counts.lines, c.counts.lines);
        EXPECT_EQ(counts.widest, c.counts.widest);
        EXPECT_EQ(counts.filled, c.counts.filled);
    }
}
