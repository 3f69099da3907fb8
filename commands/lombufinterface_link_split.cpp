// Command layer: splitting the open table into table files, one per group of columns.
#include "lombufinterface.h"

#include <QFile>
#include <QFileInfo>
#include <QTextBoundaryFinder>

#include <cstdio>
#include <utility>

#include "checkedlists.h"
#include "hashtables.h"
#include "interaction.h"
#include "linkrequest.h"
#include "lombuf.h"
#include "messages.h"
#include "safefile.h"

namespace {

// The columns of one file and the label that names it.
struct SplitPart {
    QString label;
    QList<int> columns;
};

// The parts in order of their label's first occurrence. Labels equal under the match
// rule (with case, or ignoring it) share one part, named by the first of them; every
// column belongs to exactly one part, whatever its label reads.
QList<SplitPart> groupColumns(const QStringList &labels, bool withCase)
{
    QList<SplitPart> parts;
    HashMap<QString, int> partOf;
    for (qsizetype c = 0; c < labels.size(); ++c) {
        const QString &label = labels.at(c);
        const QString key = withCase ? label : label.toCaseFolded();
        const auto [it, added] = partOf.tryInsert(key, int(parts.size()));
        if (added)
            parts.append(SplitPart{label, {}});
        parts[it->second].columns.append(int(c));
    }
    return parts;
}

// The part of a file name that a label gives: TABs and path separators become '_', so that
// a label never leads into another folder.
QString labelName(const QString &label)
{
    QString name = label;
    for (QChar &ch : name)
        if (ch == QLatin1Char('\t') || ch == QLatin1Char('/') || ch == QLatin1Char('\\'))
            ch = QLatin1Char('_');
    return name;
}

// The longest file name of a part, in bytes of its UTF-8 form: the 255 the file systems take
// (NAME_MAX) less 7 for the temporary file (<name>.XXXXXX) that replaces a part written before.
constexpr int FileNameBytes = 255 - 7;

int utf8Size(const QString &text)
{
    return int(text.toUtf8().size());
}

// The longest beginning of `name` whose UTF-8 form has at most `bytes` bytes, cut between
// two characters as the reader sees them (never inside an umlaut or an accented letter).
QString fitName(const QString &name, int bytes)
{
    if (utf8Size(name) <= bytes)
        return name;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, name);
    qsizetype fits = 0;
    for (qsizetype at = characters.toNextBoundary(); at > 0; at = characters.toNextBoundary()) {
        if (utf8Size(name.left(at)) > bytes)
            break;
        fits = at;
    }
    return name.left(fits);
}

// The name of each part's file, in part order, at most `bytes` bytes long: its label's
// name, shortened to fit, unless an earlier part has that name already ("A/B" and "A_B" both
// give "A_B"); then the name with a running number, "A_B_2", "A_B_3", one that no part has,
// shortened so that the number fits too. Names are compared ignoring case, as many file
// systems do, so that no part of a split overwrites another. A part whose name cannot fit
// even so gets an empty name.
QStringList partNames(const QList<SplitPart> &parts, int bytes)
{
    QStringList names;
    HashSet<QString> own;   // every part's own name, kept free for it
    for (const SplitPart &part : parts)
        own.insert(fitName(labelName(part.label), bytes).toCaseFolded());
    HashSet<QString> taken;
    HashMap<QString, int> lastNumber;   // by name: the last running number given to it
    for (const SplitPart &part : parts) {
        if (bytes < 0) {
            names.append(QString());
            continue;
        }
        const QString name = fitName(labelName(part.label), bytes);
        const QString key = name.toCaseFolded();
        QString unique = name;
        if (taken.contains(key)) {
            int number = lastNumber.value(key, 1);
            do {
                const QString counter = QLatin1Char('_') + QString::number(++number);
                const int room = bytes - utf8Size(counter);
                unique = room < 0 ? QString() : fitName(name, room) + counter;
            } while (!unique.isEmpty()
                     && (taken.contains(unique.toCaseFolded()) || own.contains(unique.toCaseFolded())));
            lastNumber.insert(key, number);
        }
        if (!unique.isEmpty() || name.isEmpty())
            taken.insert(unique.toCaseFolded());
        names.append(unique);
    }
    return names;
}

// The file name of a part without the part's name: <table name>_ and .<suffix>.
struct PartFileName {
    QString folder, front, back;
    // How many bytes of the file name are left for the part's name.
    int room() const { return FileNameBytes - utf8Size(front) - utf8Size(back); }
    QString path(const QString &partName) const { return folder + QLatin1Char('/') + front + partName + back; }
};

PartFileName partFileName(const QString &tableFile)
{
    const QFileInfo info(tableFile);
    PartFileName name{info.absolutePath(), info.completeBaseName() + QLatin1Char('_'), QString()};
    if (!info.suffix().isEmpty())
        name.back = QLatin1Char('.') + info.suffix();
    return name;
}

// A part not written and why, for the closing message.
QString notWrittenLine(const QString &what, const QString &reason)
{
    return QLatin1Char('\n') + what + QStringLiteral(": ") + reason;
}

// The label of each column of `table` that names its part under the request; false where
// the request gives no parts (an unknown way of splitting, or a group or block size below 1).
bool splitLabels(LomBuf &table, const SplitRequest &request, QStringList &labels)
{
    const int columns = table.columnCount();
    switch (request.code) {
    case SplitByRows: {
        QStringList distinct;
        table.buildCategories(0, distinct, labels, request.text, 0, nullptr, true);
        return true;
    }
    case SplitIntoGroups:
        if (request.number < 1)
            return false;
        for (int c = 0; c < columns; ++c)
            labels.append(QString::number(c % request.number));
        return true;
    case SplitIntoBlocks:
        if (request.number2 < 1)
            return false;
        for (int c = 0; c < columns; ++c)
            labels.append(QString::number(double(c / request.number2), 'g', 6));
        return true;
    default:
        return false;
    }
}

// Writes the given columns of `table` (with all its rows) as a table file to `path`, leaving
// them marked; an empty text where the file was written, else the reason it was not.
QString writeColumns(LomBuf &table, const QList<int> &columns, const QString &path)
{
    table.unmarkLines(QLatin1Char('c'));
    for (int c : columns)
        table.markLine(QLatin1Char('c'), c);
    const QString text = table.getPartText(LomBuf::TableForm, QStringLiteral("\t"), QString(), true, true);
    SafeFile file(path);
    if (file.open() && file.write(text.toUtf8()) && file.commit())
        return QString();
    const QString reason = file.reason();
    return reason.isEmpty() ? QStringLiteral("Die Datei ließ sich nicht schreiben.") : reason;
}

// The part files a split made where no file lay before, removed again when the split stops
// before it is done (memory ran out, most often): a stopped split leaves the folder as it
// found it. A part written over an older file at the user's "Ja" stays, whole as written.
// The room for every name is made first and the names are kept as the system takes them, so
// that the removal asks for no memory.
class CreatedParts {
public:
    explicit CreatedParts(qsizetype parts) { reserveOrThrow(names, parts); }
    ~CreatedParts()
    {
        if (!done)
            for (const QByteArray &name : std::as_const(names))
                std::remove(name.constData());
    }
    CreatedParts(const CreatedParts &) = delete;
    CreatedParts &operator=(const CreatedParts &) = delete;

    // Before the part is written; within the room made, so nothing is asked for.
    void add(QByteArray systemName) { names.append(std::move(systemName)); }
    // The split is done: its parts stay.
    void keep() { done = true; }

private:
    QList<QByteArray> names;
    bool done = false;
};

}   // namespace

void LomBufInterface::splitTable(SplitRequest *request)
{
    if (!request)
        return;
    const BusyCursor busy;
    QStringList labels;
    if (!splitLabels(*buf, *request, labels))
        return;

    QString written;
    QString notWritten;
    const QList<SplitPart> parts = groupColumns(labels, request->flag);
    const PartFileName fileName = partFileName(buf->fileName());
    const QStringList names = partNames(parts, fileName.room());
    CreatedParts created(parts.size());
    bool stopped = false;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const bool longName = names.at(i).isEmpty() && !labelName(parts.at(i).label).isEmpty();
        const QString path = fileName.path(names.at(i));
        if (longName) {
            notWritten += notWrittenLine(QStringLiteral("Teil \"") + parts.at(i).label + QLatin1Char('"'),
                                         QStringLiteral("Der Dateiname wäre zu lang."));
            continue;
        }
        if (stopped) {
            notWritten += notWrittenLine(path, QStringLiteral("abgebrochen"));
            continue;
        }
        const QFileInfo target(path);
        // A file the save would refuse is not offered for overwriting: the closing message
        // names it with the reason.
        if (target.exists() && SafeFile::refusal(path).isEmpty()) {
            const int answer = askQuestion(path + QStringLiteral(" existiert bereits"), QStringLiteral("Überschreiben?"));
            if (answer == AnswerNo) {
                notWritten += notWrittenLine(path, QStringLiteral("nicht überschrieben"));
                continue;
            }
            if (answer != AnswerYes) {
                stopped = true;
                notWritten += notWrittenLine(path, QStringLiteral("abgebrochen"));
                continue;
            }
        } else if (!target.exists() && !target.isSymLink()) {
            // This split makes the file: should it stop, the file goes again.
            created.add(QFile::encodeName(path));
        }
        // A part that cannot be written does not stop the others; the closing message
        // names it with the reason.
        const QString reason = writeColumns(*buf, parts.at(i).columns, path);
        if (reason.isEmpty())
            written += QLatin1Char('\n') + path;
        else
            notWritten += notWrittenLine(path, reason);
    }
    buf->unmarkLines(QLatin1Char('k'));
    buf->unmarkLines(QLatin1Char('a'));
    // Nothing written, nothing made: the guard has no part to take away.
    if (written.isEmpty() && notWritten.isEmpty())
        return;
    QString message = written.isEmpty() ? QStringLiteral("Ich habe keine Datei geschrieben.")
                                        : QStringLiteral("Ich habe folgende Dateien geschrieben:") + written;
    if (!notWritten.isEmpty())
        message += QStringLiteral("\n\nNicht geschrieben:") + notWritten;
    // Until the user has the list of what was written, a stop takes the new parts away.
    showMessage(message, QString());
    created.keep();
}
