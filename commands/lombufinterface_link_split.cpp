// Command layer: splitting the open table into table files, one per group of columns.
#include "lombufinterface.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include "interaction.h"
#include "linkrequest.h"
#include "lombuf.h"
#include "messages.h"
#include "textfiles.h"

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
    QHash<QString, int> partOf;
    for (qsizetype c = 0; c < labels.size(); ++c) {
        const QString &label = labels.at(c);
        const QString key = withCase ? label : label.toCaseFolded();
        auto it = partOf.find(key);
        if (it == partOf.end()) {
            it = partOf.insert(key, int(parts.size()));
            parts.append(SplitPart{label, {}});
        }
        parts[it.value()].columns.append(int(c));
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

// The name of each part's file, in part order: its label's name, unless an earlier part has
// that name already ("A/B" and "A_B" both give "A_B"); then the name with a running number,
// "A_B_2", "A_B_3", one that no part has. Names are compared ignoring case, as many file
// systems do, so that no part of a split overwrites another.
QStringList partNames(const QList<SplitPart> &parts)
{
    QStringList names;
    QSet<QString> own;   // every part's own name, kept free for it
    for (const SplitPart &part : parts)
        own.insert(labelName(part.label).toCaseFolded());
    QSet<QString> taken;
    QHash<QString, int> lastNumber;   // by name: the last running number given to it
    for (const SplitPart &part : parts) {
        const QString name = labelName(part.label);
        const QString key = name.toCaseFolded();
        QString unique = name;
        if (taken.contains(key)) {
            int number = lastNumber.value(key, 1);
            do
                unique = name + QLatin1Char('_') + QString::number(++number);
            while (taken.contains(unique.toCaseFolded()) || own.contains(unique.toCaseFolded()));
            lastNumber.insert(key, number);
        }
        taken.insert(unique.toCaseFolded());
        names.append(unique);
    }
    return names;
}

// The file of a part beside the table's file: <folder>/<name>_<part name>.<suffix>.
QString partPath(const QString &tableFile, const QString &partName)
{
    const QFileInfo info(tableFile);
    QString path = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('_') + partName;
    if (!info.suffix().isEmpty())
        path += QLatin1Char('.') + info.suffix();
    return path;
}

}   // namespace

void LomBufInterface::splitTable(SplitRequest *request)
{
    if (!request)
        return;
    const BusyCursor busy;
    const int columns = buf->columnCount();
    QStringList labels;
    switch (request->code) {
    case SplitByRows: {
        QStringList distinct;
        buf->buildCategories(0, distinct, labels, request->text, 0, nullptr, true);
        break;
    }
    case SplitIntoGroups:
        if (request->number < 1)
            return;
        for (int c = 0; c < columns; ++c)
            labels.append(QString::number(c % request->number));
        break;
    case SplitIntoBlocks:
        if (request->number2 < 1)
            return;
        for (int c = 0; c < columns; ++c)
            labels.append(QString::number(double(c / request->number2), 'g', 6));
        break;
    default:
        return;
    }

    QString written;
    const QList<SplitPart> parts = groupColumns(labels, request->flag);
    const QStringList names = partNames(parts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        buf->unmarkLines(QLatin1Char('c'));
        for (int c : parts.at(i).columns)
            buf->markLine(QLatin1Char('c'), c);
        const QString text = buf->getPartText(LomBuf::TableForm, QStringLiteral("\t"), QString(), true, true);
        const QString path = partPath(buf->fileName(), names.at(i));
        // Cancel comes from the user or, after its own message, from a file that could
        // not be written; either way the split stops and only written files are listed.
        const int answer = writeTextFile(path, text, true);
        if (answer == AnswerYes)
            written += QLatin1Char('\n') + path;
        else if (answer == AnswerCancel)
            break;
    }
    buf->unmarkLines(QLatin1Char('k'));
    buf->unmarkLines(QLatin1Char('a'));
    if (!written.isEmpty())
        showMessage(QStringLiteral("Ich habe folgende Dateien geschrieben:") + written, QString());
}
