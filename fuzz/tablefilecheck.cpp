// The round-trip check of the table-file readers and writer: read, write back, read again, compare.
#include "tablefilecheck.h"

#include "filerequest.h"
#include "fileprompts.h"
#include "interaction.h"
#include "lombuf.h"
#include "lomchoice.h"
#include "lomsettings.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Answers every message; the old-form question (a choice dialog) gets `oldForm`: 0 the
// older form, 1 the current form, -1 cancel.
class QuietSeam : public Interaction {
public:
    int oldForm = 1;
    int messageBox(const MessageBoxRequest &) override { return QMessageBox::Ok; }
    bool inputText(const TextInputRequest &, QString &) override { return false; }
    QStringList chooseFiles(const FileDialogRequest &) override { return {}; }
    QColor chooseColor(const QColor &, const QString &, QWidget *) override { return {}; }
    bool chooseFont(QFont &, const QString &, QWidget *) override { return false; }
    int execDialog(QDialog &dialog, const QString &) override
    {
        auto *choice = dynamic_cast<lomChoice *>(&dialog);
        if (!choice)
            return 0;
        const QList<ChoiceEntry> &radios = choice->entries(RadioKind);
        if (oldForm >= 0 && oldForm < radios.size())
            radios.at(oldForm).widget->setProperty("checked", true);
        (oldForm >= 0 ? choice->okButton() : choice->cancelButton())->click();
        return choice->result();
    }
    void setBusy(bool) override {}
    bool isBusy() override { return false; }
    Qt::KeyboardModifiers keyboardModifiers() override { return Qt::NoModifier; }
};

// Settings that hold the old-form question's dialog.
lomSettings *questionTexts()
{
    static lomSettings settings;
    if (settings.dialogTexts.isEmpty()) {
        const QStringList keys = OldFormDialogKeys.split(QLatin1Char(','));
        const QStringList texts{QStringLiteral("Format"), QStringLiteral(";$---Label;;Frage"),
                                QStringLiteral(";$---Radio;;alt;aktuell"), QStringLiteral(";$---Label;;Hinweis")};
        for (int i = 0; i < keys.size(); ++i)
            settings.dialogTexts.insert(keys.at(i), texts.at(i));
    }
    return &settings;
}

struct Cells {
    QList<QStringList> kopfHeads, kopfData, artHeads, artData;
    bool operator==(const Cells &o) const
    {
        return kopfHeads == o.kopfHeads && kopfData == o.kopfData && artHeads == o.artHeads
               && artData == o.artData;
    }
};

Cells cellsOf(const LomBuf &buf)
{
    return {buf.kopfHeads, buf.kopfData, buf.artHeads, buf.artData};
}

// Applies f to every cell.
template <typename F>
Cells mapCells(Cells cells, F f)
{
    for (QList<QStringList> *part : {&cells.kopfHeads, &cells.kopfData, &cells.artHeads, &cells.artData})
        for (QStringList &row : *part)
            for (QString &cell : row)
                if (!cell.isEmpty())
                    cell = f(cell);
    return cells;
}

// What the table form makes of a cell: TAB and line breaks become blanks.
QString blanked(QString cell)
{
    for (QChar &c : cell)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    return cell;
}

QString shapeProblem(const LomBuf &buf)
{
    if (buf.kopfHeads.isEmpty() || buf.artHeads.isEmpty())
        return QStringLiteral("a part is empty");
    if (buf.kopfHeads.size() != buf.kopfData.size() || buf.artHeads.size() != buf.artData.size())
        return QStringLiteral("heads and data differ in rows");
    for (const QList<QStringList> *part : {&buf.kopfHeads, &buf.artHeads})
        for (const QStringList &head : *part)
            if (head.size() != 3)
                return QStringLiteral("a row without three head cells");
    for (const QList<QStringList> *part : {&buf.kopfData, &buf.artData})
        for (const QStringList &row : *part)
            if (row.size() != buf.columnCount())
                return QStringLiteral("rows of unequal length");
    if (buf.kopfHeads.first().first().startsWith(QChar(0xFEFF)))
        return QStringLiteral("a byte-order mark in the first cell");
    for (const QStringList &head : buf.kopfHeads)
        if (head.first() == QLatin1String("A") || head.first() == QLatin1String("K"))
            return QStringLiteral("a species row among the header rows");
    return QString();
}

// Written files are removed first: rewriting a file in place can make the file system
// flush it on closing, which would slow every check down to the disk's pace.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile::remove(path);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

struct Run {
    QuietSeam &seam;
    const QString &dir;

    // Writes the table in the table form with the delimiter and qualifier, reads it with
    // the reader, and compares with the expected cells.
    QString roundTrip(LomBuf &buf, const QString &delimiter, const QString &qualifier, bool stream,
                      const Cells &expected, const char *what)
    {
        FileRequest out;
        out.name = dir + QStringLiteral("/back.tab");
        out.delimiter = delimiter;
        out.qualifier = qualifier;
        out.mode = 3;
        QFile::remove(out.name);
        if (!buf.writeFile(&out))
            return QStringLiteral("%1: not written").arg(QLatin1String(what));
        LomBuf again(questionTexts(), nullptr);
        FileRequest in;
        in.name = out.name;
        in.delimiter = delimiter;
        in.qualifier = qualifier;
        in.mode = 3;
        seam.oldForm = 1;
        const bool read = stream ? again.readTable(&in) : again.readFile(&in);
        if (!read)
            return QStringLiteral("%1: not read back").arg(QLatin1String(what));
        if (!(cellsOf(again) == expected))
            return QStringLiteral("%1: cells differ after reading back").arg(QLatin1String(what));
        return QString();
    }
};

} // namespace

QString checkTableFileBytes(const QByteArray &bytes, const QString &workDir)
{
    QuietSeam seam;
    setInteraction(&seam);
    const QString input = workDir + QStringLiteral("/in.tab");
    QString problem;
    if (!writeBytes(input, bytes))
        problem = QStringLiteral("cannot write the input file");
    const int encoding = bytes.isEmpty() ? 0 : quint8(bytes.at(0)) % 3;
    const int oldFormAnswers[] = {0, 1, -1};
    Run run{seam, workDir};
    int variant = 0;
    for (const QString &delimiter : {QStringLiteral("\t"), QStringLiteral(";"), QStringLiteral(",")}) {
        for (const QString &qualifier : {QString(), QStringLiteral("\""), QStringLiteral("'")}) {
            for (bool stream : {false, true}) {
                if (!problem.isEmpty())
                    break;
                if (!stream && !qualifier.isEmpty())
                    continue;   // the whole-file reader has no qualifier
                LomBuf buf(questionTexts(), nullptr);
                FileRequest req;
                req.name = input;
                req.delimiter = delimiter;
                req.qualifier = qualifier;
                req.encoding = encoding;
                req.mode = 3;
                seam.oldForm = oldFormAnswers[variant++ % 3];
                const bool read = stream ? buf.readTable(&req) : buf.readFile(&req);
                const QString shape = shapeProblem(buf);
                if (!shape.isEmpty()) {
                    problem = shape;
                    break;
                }
                if (!read)
                    continue;   // cancelled: the empty table was checked above
                const Cells first = cellsOf(buf);
                const Cells plain = mapCells(first, blanked);
                problem = run.roundTrip(buf, QStringLiteral("\t"), QString(), false, plain, "table form");
                if (problem.isEmpty())
                    problem = run.roundTrip(buf, req.delimiter, QString(), false, plain, "own delimiter");
                if (problem.isEmpty() && !qualifier.isEmpty()) {
                    const QString d = req.delimiter;
                    const Cells quoted = mapCells(plain, [&](QString cell) {
                        cell.replace(qualifier, QStringLiteral("<textdelimiter>"));
                        cell.replace(d, QStringLiteral("<delimiter>"));
                        return cell;
                    });
                    problem = run.roundTrip(buf, d, qualifier, true, quoted, "qualified");
                }
                // The export forms only have to come through unharmed.
                for (int mode : {1, 10, 11}) {
                    FileRequest out;
                    out.name = workDir + QStringLiteral("/export.txt");
                    out.delimiter = req.delimiter;
                    out.qualifier = qualifier;
                    out.mode = mode;
                    out.trim = mode != 1;
                    QFile::remove(out.name);
                    buf.writeFile(&out);
                }
                if (!problem.isEmpty())
                    problem = QStringLiteral("%1 (reader %2, delimiter %3, qualifier %4, encoding %5)")
                                  .arg(problem, stream ? QStringLiteral("stream") : QStringLiteral("whole"),
                                       delimiter == QLatin1String("\t") ? QStringLiteral("TAB") : delimiter,
                                       qualifier)
                                  .arg(encoding);
            }
        }
    }
    setInteraction(nullptr);
    return problem;
}
