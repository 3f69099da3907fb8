// Reading text files within a size limit: whole, as lines, or a first line's fields.
#include "textfiles.h"
#include "checkedlists.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <limits>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "freedmemory.h"
#include "memoryshortage.h"
#include "messages.h"
#include "openfile.h"
#include "textbytes.h"

namespace {

// None of the program's own files comes near this: the catalogue has some 60 kB.
constexpr qint64 ProgramFileLimit = qint64(16) << 20;
// Read at once after the first block: few system calls, and each piece is still in the
// cache when it is looked through for NUL bytes.
constexpr qint64 ReadPiece = qint64(4) << 20;
// Assumed where the system does not tell the machine's memory.
constexpr qint64 UnknownMemory = qint64(8) << 30;

// The memory the program may use: the machine's, or less where the system limits the
// program's address space or data.
qint64 usableMemory()
{
    qint64 memory = UnknownMemory;
#ifdef Q_OS_UNIX
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        memory = qint64(pages) * pageSize;
    for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit limit{};
        if (getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
            memory = std::min(memory, qint64(std::min<rlim_t>(limit.rlim_cur, std::numeric_limits<qint64>::max())));
    }
#endif
    return memory;
}

#ifdef Q_OS_UNIX
// What the process holds now, in bytes: its address space, its resident memory and its
// data; false when the system does not tell.
bool processMemory(qint64 &addressSpace, qint64 &resident, qint64 &data)
{
    long pages[7] = {};
    std::FILE *statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return false;
    const int read = std::fscanf(statm, "%ld %ld %ld %ld %ld %ld", &pages[0], &pages[1], &pages[2], &pages[3],
                                 &pages[4], &pages[5]);
    std::fclose(statm);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (read != 6 || pageSize <= 0)
        return false;
    addressSpace = qint64(pages[0]) * pageSize;
    resident = qint64(pages[1]) * pageSize;
    data = qint64(pages[5]) * pageSize;
    return true;
}
#endif

void fail(TextFileBytes &text, TextFileBytes::Problem problem)
{
    text.problem = problem;
    text.bytes = QByteArray();
}

// Whether the bytes hold a byte from 0x80 on.
bool beyondAscii(QByteArrayView bytes)
{
    return std::any_of(bytes.cbegin(), bytes.cend(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// Decides how the bytes of a file read whole in the encoding chosen are decoded, looking at
// UTF-8 in its first `checked` bytes.
void settleDecoding(TextFileBytes &text, TextEncoding chosen, qint64 checked)
{
    TextEncoding &encoding = text.decoding.encoding;
    encoding = resolvedEncoding(chosen);
    if (encoding == TextEncoding::SingleByte) {
        if (!beyondAscii(text.text()))
            return;
        // A file asked for in the single-byte encoding that is UTF-8 throughout, with
        // characters beyond ASCII, is UTF-8: read single-byte, each such character would come
        // out as two or three, and text in Windows-1252 practically never forms valid UTF-8
        // pairs. It is read as UTF-8, as UTF-16 is whatever was asked for, and the user is told.
        if (text.text().isValidUtf8()) {
            encoding = TextEncoding::Utf8;
            text.stray.utf8NotSingleByte = true;
            return;
        }
        // Any other file is read single-byte as asked: real Windows-1252 text may form UTF-8
        // pairs. Lines of UTF-8 in it (a UTF-8 file with a stray byte or cut off, one joined
        // from both) would come out with each character beyond ASCII as two or three: the
        // user is told how many, and that UTF-8 chosen reads them right.
        findUtf8Lines(text.text(), text.stray);
        return;
    }
    if (encoding == TextEncoding::System)
        text.undecodable = systemCannotDecode(text.text());
    if (encoding != TextEncoding::Utf8)
        return;
    // A file cut inside its last character is looked through whole at once, also where only
    // its first block was to be: the pass that splits its lines would take the cut bytes for
    // stray ones.
    const QByteArrayView all = text.text();
    const qsizetype start = text.start;
    bool utf8 = cutCharacterAtEnd(all) == 0;
    if (utf8 && checked >= text.bytes.size())
        utf8 = all.isValidUtf8();
    else if (utf8)
        utf8 = beginsValidUtf8(QByteArrayView(text.bytes).first(checked).sliced(std::min<qint64>(start, checked)));
    if (utf8)
        return;
    // The whole text is looked through, also where only its first block was to be.
    text.stray = findStrayBytes(all, start > 0);
    if (text.stray.cutLine > 0)
        mendCutEnd(text.bytes);
    text.decoding = text.stray.decoding();
    text.notUtf8 = text.decoding.encoding == TextEncoding::SingleByte;
}

// The reading of readTextFileBytes, which may run out of memory.
void readBytes(QIODevice &device, TextFileBytes &text, TextEncoding encoding, TextCheck check)
{
    QByteArray &bytes = text.bytes;
    // The first block alone first: a file that is no text is refused before room is made
    // for all of it.
    bytes.resize(FirstTextBlock);
    qint64 total = 0;
    qint64 firstBlock = 0;
    std::optional<WideText> wide;
    // Whether the piece just read holds a NUL byte that makes the file no text. Wide text
    // holds NUL bytes between its letters: it is checked when it is decoded.
    auto nulIn = [&](qint64 from, qint64 n) {
        if (from == 0) {
            firstBlock = n;
            wide = wideTextOf(QByteArrayView(bytes.constData(), n));
        }
        return (from == 0 || check == TextCheck::Whole) && !wide
               && QByteArrayView(bytes.constData() + from, n).contains('\0');
    };
    for (;;) {
        if (total == bytes.size()) {
            // Full: room for the rest of the file as its size says. Past that (a device
            // without a size, a file that grows while it is read) room is made only when
            // more comes, up to the limit.
            qint64 room = text.size - total;
            if (room <= 0) {
                char more = 0;
                const qint64 n = device.read(&more, 1);
                if (n < 0)
                    return fail(text, TextFileBytes::CannotRead);
                if (n == 0)
                    break;
                if (total >= text.limit)
                    return fail(text, TextFileBytes::TooLarge);
                bytes.resize(std::min(text.limit, 2 * total));
                bytes[total] = more;
                if (nulIn(total, 1))
                    return fail(text, TextFileBytes::NotText);
                ++total;
                continue;
            }
            bytes.resize(total + room);
            // A large file fills a block of its own, page after page.
            adviseLargePages(bytes.data() + total, std::size_t(room));
        }
        const qint64 n = device.read(bytes.data() + total, std::min(ReadPiece, bytes.size() - total));
        if (n < 0)
            return fail(text, TextFileBytes::CannotRead);
        if (n == 0)
            break;
        if (nulIn(total, n))
            return fail(text, TextFileBytes::NotText);
        total += n;
    }
    bytes.truncate(total);
    text.size = std::max(text.size, total);
    if (wide) {
        if (wideTextToUtf8(bytes, wide->encoding)) {
            text.decoding = TextDecoding();
            text.start = leadingByteOrderMarks(bytes);
            return;
        }
        if (!wide->marked)
            return fail(text, TextFileBytes::NotUtf16);
        // Bytes that only begin like marked wide text (a Latin-1 file beginning with "ÿþ")
        // are taken as they stand; their NUL bytes were not looked for while reading.
        if (bytes.contains('\0'))
            return fail(text, TextFileBytes::NotText);
    }
    text.start = leadingByteOrderMarks(bytes);
    settleDecoding(text, encoding, check == TextCheck::Whole || firstBlock == total ? total : firstBlock);
}

// The lines of the device's text; false, after telling the user, when it is not read.
bool readLinesOf(QIODevice &device, const QString &path, qint64 limit, TextEncoding encoding, QStringList &lines)
{
    lines.clear();
    return readWithinMemory(path, [&] {
        const TextFileBytes text = readTextFileBytes(device, limit, encoding, TextCheck::Whole);
        if (!acceptTextFile(path, text))
            return false;
        lines = decodeTextLines(text.text(), text.decoding);
        return true;
    });
}

}   // namespace

qint64 readLimit(FileKind kind)
{
    return kind == FileKind::Program ? ProgramFileLimit : usableMemory() / 4;
}

qint64 memoryLeft()
{
#ifdef Q_OS_UNIX
    qint64 addressSpace = 0;
    qint64 resident = 0;
    qint64 data = 0;
    if (!processMemory(addressSpace, resident, data))
        return usableMemory();
    qint64 left = UnknownMemory;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        left = qint64(pages) * pageSize;
    left -= resident;
    const struct {
        int resource;
        qint64 held;
    } limits[] = {{RLIMIT_AS, addressSpace}, {RLIMIT_DATA, data}};
    for (const auto &l : limits) {
        rlimit limit{};
        if (getrlimit(l.resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
            left = std::min(left, qint64(std::min<rlim_t>(limit.rlim_cur, std::numeric_limits<qint64>::max())) - l.held);
    }
    return std::max<qint64>(left, 0);
#else
    return usableMemory();
#endif
}

TextFileBytes readTextFileBytes(QIODevice &device, qint64 limit, TextEncoding encoding, TextCheck check)
{
    TextFileBytes text;
    text.limit = limit;
    text.size = device.isSequential() ? 0 : std::max<qint64>(0, device.size() - device.pos());
    if (text.size > limit) {
        text.problem = TextFileBytes::TooLarge;
        return text;
    }
    try {
        readBytes(device, text, encoding, check);
    } catch (const std::bad_alloc &) {
        fail(text, TextFileBytes::NoMemory);
    }
    return text;
}

bool acceptTextFile(const QString &path, const TextFileBytes &text)
{
    QString problem;
    switch (text.problem) {
    case TextFileBytes::None:
        tellStrayBytes(path, text.stray);
        if (text.undecodable)
            showMessage(undecodableMessage(path), QString());
        return true;
    case TextFileBytes::TooLarge: problem = tooLargeMessage(path, text.size, text.limit); break;
    case TextFileBytes::NoMemory:
        if (shortagesThrown())
            throw std::bad_alloc();
        problem = noMemoryMessage(path, text.size);
        noteShortageTold();
        break;
    case TextFileBytes::CannotRead: problem = cannotReadMessage(path); break;
    case TextFileBytes::NotText: problem = notTextMessage(path); break;
    case TextFileBytes::NotUtf16: problem = notUtf16Message(path); break;
    }
    showMessage(problem, QString());
    return false;
}

void tellNoMemory(const QString &path)
{
    if (shortagesThrown())
        throw std::bad_alloc();
    noteShortageTold();
    showMessage(noMemoryMessage(path, QFileInfo(path).size()), QString());
}

bool readTextLines(QFileDevice &file, QStringList &lines, TextEncoding encoding)
{
    return readLinesOf(file, file.fileName(), readLimit(FileKind::Data), encoding, lines);
}

bool textLinesOfBytes(QByteArray bytes, const QString &path, QStringList &lines, TextEncoding encoding)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return readLinesOf(buffer, path, readLimit(FileKind::Data), encoding, lines);
}

bool readTextLines(const QString &path, QStringList &lines, FileKind kind, IfAbsent absent)
{
    RegularFile file;
    if (!openRegularFileOrTell(file, path, absent == IfAbsent::Tell)) {
        lines.clear();
        return false;
    }
    return readLinesOf(file, path, readLimit(kind), TextEncoding::Utf8, lines);
}

QStringList readTextLines(const QString &path, FileKind kind)
{
    QStringList lines;
    readTextLines(path, lines, kind);
    return lines;
}

QStringList readFirstLineFields(const QString &path, const QString &separator, TextEncoding encoding)
{
    QString firstLine;
    RegularFile file;
    if (openRegularFile(file, path) == OpenProblem::None) {
        // Quietly: the reading of the whole file tells the user what it is.
        const TextFileBytes text = readTextFileBytes(file, readLimit(FileKind::Data), encoding, TextCheck::Whole);
        if (text.problem == TextFileBytes::None) {
            const QByteArrayView bytes = text.text();
            const LineSpan<char> line = nextLine(bytes.data(), bytes.data() + bytes.size());
            firstLine = decodeText(QByteArrayView(bytes.data(), line.contentEnd), text.decoding);
        }
    }
    // Splitting at an empty separator would cut the line into single characters; without
    // a separator the whole line is one field.
    if (separator.isEmpty())
        return listOrThrow<QString>({firstLine});
    return firstLine.split(separator);
}
