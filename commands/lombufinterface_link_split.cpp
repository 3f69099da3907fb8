// Command layer: splitting the open table into table files, one per group of columns.
#include "lombufinterface.h"

#include <QFileInfo>
#include <QHash>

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

// The file of a part beside the table's file: <folder>/<name>_<label>.<suffix>. TABs and
// path separators in the label become '_', so that a label never leads into another folder.
QString partPath(const QString &tableFile, const QString &label)
{
    const QFileInfo info(tableFile);
    QString name = label;
    for (QChar &ch : name)
        if (ch == QLatin1Char('\t') || ch == QLatin1Char('/') || ch == QLatin1Char('\\'))
            ch = QLatin1Char('_');
    QString path = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('_') + name;
    if (!info.suffix().isEmpty())
        path += QLatin1Char('.') + info.suffix();
    return path;
}

}   // namespace

void LomBufInterface::splitTable(SplitRequest *request)
{
    if (!request)
        return;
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
    for (const SplitPart &part : groupColumns(labels, request->flag)) {
        buf->unmarkLines(QLatin1Char('c'));
        for (int c : part.columns)
            buf->markLine(QLatin1Char('c'), c);
        const QString text = buf->getPartText(LomBuf::TableForm, QStringLiteral("\t"), QString(), true, true);
        const QString path = partPath(buf->fileName(), part.label);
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
