// What the fuzz checks share: the scratch folder, the quiet seam, input options and mutations.
#include "fuzzsupport.h"

#include "choicerequest.h"
#include "messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

// Gives a check its surroundings: input bytes become a file in one shared temporary folder,
// dialogs get canned answers, and the first bytes of the input select options. A scratch name
// holds just its latest content, since each write replaces the file. QuietInteraction installs
// itself on construction and puts the earlier seam back on destruction, so nested ones must end in
// reverse order.
QString scratchFolder()
{
    static std::unique_ptr<QTemporaryDir> dir;
    if (!dir) {
        const QFileInfo memory(QStringLiteral("/dev/shm"));
        if (memory.isDir() && memory.isWritable())
            dir = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/lomarix-fuzz-XXXXXX"));
        // Also taken when the folder in memory could not be created, not just when /dev/shm is
        // missing.
        if (!dir || !dir->isValid())
            dir = std::make_unique<QTemporaryDir>();
    }
    return dir->path();
}

QString writeScratchFile(const QString &name, const QByteArray &bytes)
{
    const QString path = scratchFolder() + QLatin1Char('/') + name;
    // Removed first: rewriting a file in place can make the file system flush it on
    // closing, which would slow every check down to the disk's pace.
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

QuietInteraction::QuietInteraction() : before(&interaction())
{
    setInteraction(this);
}

QuietInteraction::~QuietInteraction()
{
    setInteraction(before == this ? nullptr : before);
}

int QuietInteraction::messageBox(const MessageBoxRequest &request)
{
    ++messages;
    // Buttons must be exactly OK, or 0, to get OK; a mix of buttons is cancelled.
    return request.buttons == AnswerOk || request.buttons == 0 ? AnswerOk : AnswerCancel;
}

QStringList QuietInteraction::chooseFiles(const FileDialogRequest &)
{
    return std::exchange(filesToChoose, QStringList());
}

ChoiceResult QuietInteraction::runChoice(const ChoiceRequest &, lomSettings *, QWidget *)
{
    ChoiceResult cancelled;
    cancelled.resultFlag = ChoiceCancelled;
    return cancelled;
}

InputOptions::InputOptions(const QByteArray &input)
{
    for (qsizetype i = 0; i < std::min<qsizetype>(input.size(), 8); ++i)
        bits |= quint64(quint8(input.at(i))) << (8 * i);
}

int InputOptions::pick(int count)
{
    // The bits are used up as a mixed-radix number: with 65 left, pick(4) gives 1 and leaves 16,
    // then pick(5) gives 1 and leaves 3. Once 0 is left, further choices are 0; count must not be
    // 0.
    const int choice = int(bits % quint64(count));
    bits /= quint64(count);
    return choice;
}

QByteArray mutateInput(QByteArray bytes, std::mt19937 &random)
{
    static const char special[] = {'\t', '\n', '\r', ';', ',', '"', '\'', 'A', 'K', ' ', '\0', '$', '<', '(',
                                   '\xEF', '\xBB', '\xBF', '\xC3', '\xFF'};
    const int steps = 1 + int(random() % 4);
    for (int s = 0; s < steps; ++s) {
        const char byte = random() % 2 ? special[random() % sizeof special] : char(random() % 256);
        // Stays below the size, so inserting into non-empty bytes lands before an existing byte,
        // not after the last.
        const qsizetype at = bytes.isEmpty() ? 0 : qsizetype(random() % bytes.size());
        switch (random() % 3) {
        case 0:
            if (!bytes.isEmpty())
                bytes[at] = byte;
            break;
        case 1: bytes.insert(at, byte); break;
        default:
            if (!bytes.isEmpty())
                bytes.remove(at, 1 + qsizetype(random() % 3));
            break;
        }
    }
    return bytes;
}
