// Table document: plain and transposed line imports, and the column choice of one-entry-per-line files.
#include "lombuf.h"
#include "checkedlists.h"
#include "lombuf_import.h"

#include "filerequest.h"
#include "interaction.h"
#include "lomartdbmodel.h"
#include "lomsettings.h"
#include "memoryshortage.h"
#include "messages.h"
#include "textcatalogue.h"

#include <algorithm>

namespace {

// The text without its trailing, then its leading blanks (U+0020 only); the text itself,
// unshared, when it has none.
void trimBlanks(QString &text)
{
    const QChar blank(QLatin1Char(' '));
    if (text.isEmpty() || (text.front() != blank && text.back() != blank))
        return;
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == blank)
        --end;
    qsizetype start = 0;
    while (start < end && text.at(start) == blank)
        ++start;
    text = text.mid(start, end - start);
}

}   // namespace

void LomBuf::importLines(QStringList cells, FileRequest *req)
{
    if (cells.isEmpty())
        return;
    for (QString &cell : cells)
        trimBlanks(cell);
    const QString label = cells.takeFirst();

    QChar type(QLatin1Char('T'));
    if (req->speciesPart) {
        type = QLatin1Char('A');
    } else {
        bool species = false;
        if (label.size() > 3 && speciesDb) {
            LookupRequest request;
            request.kind = 1;
            request.code = 9;
            request.fullNames = false;
            request.restoreMarkers = true;
            request.abbrevRankWords = false;
            int answer = AnswerNo;
            species = !speciesDb->lookup(label, request, answer).isEmpty();
        }
        if (species) {
            req->speciesPart = true;
            type = QLatin1Char('A');
        } else if (!cells.isEmpty()) {
            type = guessValueType(cells.first());
        }
    }

    if (cells.isEmpty())
        cells.append(QString());
    if (cells.size() > req->columnCount)
        req->columnCount = int(cells.size());
    QStringList heads = listOrThrow<QString>({QString(type), label, QString()});
    if (req->speciesPart) {
        artHeads.append(std::move(heads));
        artData.append(std::move(cells));
    } else {
        kopfHeads.append(std::move(heads));
        kopfData.append(std::move(cells));
    }
}

QString LomBuf::chooseImportColumns(const QStringList &headings, lomSettings *userSettings, QWidget *parent)
{
    ChoiceRequest request;
    if (userSettings)
        request.descriptor = userSettings->lookupText(TextDialog, ImportColumnsDialogKeys);
    for (int i = 0; i < ImportColumnLists; ++i)
        request.itemLists[i] = &headings;
    const ChoiceResult answers = interaction().choose(request, userSettings, parent);
    if (answers.resultFlag != ChoiceOk)
        return QString();

    QStringList selections = answers.listSelection.split(QLatin1Char(','));
    if (selections.isEmpty() || answers.listSelection.isEmpty())
        return QString();
    // Key columns in the second selection state take only the first word of their cells.
    const QString firstListIds = answers.listIds.section(QLatin1Char(','), 0, 0);
    QString &keys = selections.first();
    for (const QString &id : firstListIds.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int row = id.toInt(&ok);
        if (ok && row >= 0 && row < keys.size() && keys.at(row) == QLatin1Char('1'))
            keys[row] = QLatin1Char('2');
    }
    return selections.join(QLatin1Char(','));
}

void TransposedLines::addLine(QStringList &cells)
{
    pending.append(std::move(cells));
    cells = QStringList();
    if (pending.size() == BlockLines)
        flush();
}

void TransposedLines::flush()
{
    qsizetype width = columns.size();
    for (const QStringList &line : std::as_const(pending))
        width = std::max(width, line.size());
    while (columns.size() < width) {
        // A line wider than all before it: the new column is empty for the earlier lines.
        QStringList column = filledListOrThrow<QStringList>(lines);
        reserveOrThrow(column, std::max(lines + BlockLines, expected));
        columns.append(std::move(column));
    }
    // Column by column over the block: each column is written in one run, and each
    // line is read from front to back.
    for (qsizetype j = 0; j < width; ++j) {
        QStringList &column = columns[j];
        for (QStringList &line : pending)
            column.append(j < line.size() ? std::move(line[j]) : QString());
    }
    lines += pending.size();
    pending.clear();
}

void TransposedLines::finish(LomBuf &buf, FileRequest *req)
{
    flush();
    for (QStringList &column : columns)
        buf.importLines(std::move(column), req);
    columns.clear();
    lines = 0;
}
