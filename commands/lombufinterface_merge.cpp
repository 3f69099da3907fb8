// Command layer: merging header rows, species rows or columns, splitting header data into new header rows, row labels for the dialogs.
#include "lombufinterface.h"

#include <algorithm>

#include <QMap>

#include "lombuf.h"
#include "messages.h"
#include "missingvalues.h"

namespace {

// The number of lines of a merge kind: species rows, columns or header rows.
int lineCount(const LomBuf &buf, int kind)
{
    switch (kind) {
    case MergeArtRows: return buf.artRowCount();
    case MergeColumns: return buf.columnCount();
    default: return buf.kopfRowCount();
    }
}

}   // namespace

QStringList LomBufInterface::getKopfLabels() const
{
    return buf->getRowLabels(QLatin1Char('k'));
}

QStringList LomBufInterface::getArtenLabels() const
{
    return buf->getRowLabels(QLatin1Char('a'));
}

int LomBufInterface::mergeLines(MergeRequest *request)
{
    if (!request)
        return -1;
    request->cell = toTableCell(request->cell);
    // Only header rows, species rows and columns can be merged; another kind would be
    // taken for columns by the duplicate merge.
    const int kind = request->kind;
    if (kind != MergeKopfRows && kind != MergeArtRows && kind != MergeColumns)
        return -1;
    const int before = lineCount(*buf, kind);
    bool merged = false;
    switch (request->mode) {
    case MergeMarked:
        merged = buf->mergeMarkedRows(request);
        break;
    case MergeEqualKeys:
    case MergeAcceptedNames:
    case MergeEqualKeysToo:
        merged = buf->mergeDuplicates(request);
        break;
    default:
        break;
    }
    if (!merged)
        return -1;
    clearMarks();
    buf->resetMarkedLines();
    modified = true;
    clearUndo();
    return before - lineCount(*buf, kind);
}

int LomBufInterface::splitKopfRows(MergeRequest *request)
{
    if (!request)
        return -1;
    request->cell = toTableCell(request->cell);
    const int mode = request->mode;
    if (mode == SplitDate || mode == SplitTime || mode == SplitCategoryTexts) {
        notImplemented(QStringLiteral("diese Option"));
        return -1;
    }
    if (mode < SplitAtSeparator || mode > SplitCategoryYesNo)
        return 0;

    const int columns = buf->columnCount();
    const int rowsBefore = buf->kopfRowCount();
    // Appends a header row of the type and label; answers its index.
    auto appendRow = [this](QChar type, const QString &label) {
        const int row = buf->kopfRowCount();
        buf->insertRows(1, row, 1);
        buf->setRowType(type, 1, row);
        QString text = label;
        setCellText(false, RlomCell{1, row, 1}, text, 0);
        return row;
    };
    // New rows start empty, so only filled texts are written.
    auto write = [this](int row, int col, const QString &value) {
        if (value.isEmpty())
            return;
        QString text = value;
        setCellText(false, RlomCell{2, row, col}, text, 0);
    };

    if (mode == SplitCategoryNumbers || mode == SplitCategoryYesNo) {
        QStringList distinct;
        QStringList keys;
        buf->buildCategories(0, distinct, keys, QString(), 0, nullptr, true);
        const int h = buf->kopfRowCount();
        buf->insertRows(1, h, int(distinct.size()));
        const QString one = mode == SplitCategoryNumbers ? QStringLiteral("1") : buf->getBoolWord(LomBuf::BoolTrue);
        const QString zero = mode == SplitCategoryNumbers ? QStringLiteral("0") : buf->getBoolWord(LomBuf::BoolFalse);
        for (int u = 0; u < distinct.size(); ++u) {
            const int row = h + u;
            QString label = distinct.at(u);
            label.replace(QLatin1Char('\t'), QLatin1Char('.'));
            setCellText(false, RlomCell{1, row, 1}, label, 0);
            buf->setRowType(mode == SplitCategoryNumbers ? QLatin1Char('I') : QLatin1Char('B'), 1, row);
            for (int c = 0; c < columns && c < keys.size(); ++c)
                write(row, c, keys.at(c) == distinct.at(u) ? one : zero);
        }
        if (!distinct.isEmpty()) {
            modified = true;
            clearUndo();
        }
        return 0;
    }

    // The chosen rows are read from the header part, whatever part the command started in:
    // the line choice holds one character per header row.
    const int chosenLimit = std::min(int(request->lineChoice.size()), buf->kopfRowCount());
    for (int e = 0; e < chosenLimit; ++e) {
        if (request->lineChoice.at(e) == QLatin1Char('0'))
            continue;
        QStringList values = buf->rowCells(2, e);
        const QString name = buf->getCellText(RlomCell{1, e, 1}) + QLatin1Char('_');
        switch (mode) {
        case SplitAtSeparator: {
            const QString &separator = request->separator;
            if (separator.isEmpty())
                break;
            for (int number = 1;; ++number) {
                bool cut = false;
                const int row = appendRow(QLatin1Char('T'), name + QString::number(number));
                for (int c = 0; c < values.size() && c < columns; ++c) {
                    QString &value = values[c];
                    const int at = value.indexOf(separator, 0, Qt::CaseSensitive);
                    if (at < 0) {
                        write(row, c, value);
                        value.clear();
                    } else {
                        write(row, c, value.left(at));
                        value.remove(0, at + separator.size());
                        cut = true;
                    }
                }
                if (!cut)
                    break;
            }
            break;
        }
        case SplitCharsFromFirst:
        case SplitCharsToLast: {
            int longest = 0;
            for (const QString &value : values)
                longest = std::max(longest, int(value.size()));
            const int first = buf->kopfRowCount();
            for (int i = 1; i <= longest; ++i)
                appendRow(QLatin1Char('T'), name + QString::number(i));
            for (int c = 0; c < values.size() && c < columns; ++c) {
                const QString &value = values.at(c);
                const int shift = mode == SplitCharsFromFirst ? 0 : longest - int(value.size());
                for (int i = 0; i < value.size(); ++i)
                    write(first + shift + i, c, QString(value.at(i)));
            }
            break;
        }
        case SplitLettersDigits:
        case SplitDigitsLetters: {
            const bool letterFirst = mode == SplitLettersDigits;
            const int firstRow = appendRow(letterFirst ? QLatin1Char('T') : QLatin1Char('I'),
                                           name + (letterFirst ? QStringLiteral("letter") : QStringLiteral("digit")));
            const int secondRow = appendRow(letterFirst ? QLatin1Char('I') : QLatin1Char('T'),
                                            name + (letterFirst ? QStringLiteral("digit") : QStringLiteral("letter")));
            for (int c = 0; c < values.size() && c < columns; ++c) {
                const QString &value = values.at(c);
                // 31: the text before the first digit; 32: the leading digits.
                const int t = findFirstDigit(value, letterFirst);
                if (t < 0) {
                    write(firstRow, c, value);
                } else {
                    write(firstRow, c, value.left(t));
                    write(secondRow, c, value.mid(t));
                }
            }
            break;
        }
        default:
            break;
        }
    }
    if (buf->kopfRowCount() > rowsBefore) {
        modified = true;
        clearUndo();
    }
    return 0;
}
