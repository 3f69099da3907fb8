// Command layer: merging header rows, species rows or columns, splitting header data into new header rows, row labels for the dialogs.
#include "lombufinterface.h"

#include <algorithm>

#include <QMap>

#include "coverreading.h"
#include "interaction.h"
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

// Merges the lines the request's mode finds; false when it merged nothing.
bool mergeLinesOf(LomBuf &buf, MergeRequest *request)
{
    switch (request->mode) {
    case MergeMarked:
        return buf.mergeMarkedRows(request);
    case MergeEqualKeys:
    case MergeAcceptedNames:
    case MergeEqualKeysToo:
        return buf.mergeDuplicates(request);
    default:
        return false;
    }
}

// New header rows at the end of the header part, filled through the command layer.
class NewKopfRows {
public:
    explicit NewKopfRows(LomBufInterface &layer_) : layer(layer_), columns(layer_.document()->columnCount()) {}

    // Appends a header row of the type and label; answers its index.
    int append(QChar type, const QString &label)
    {
        const int row = layer.document()->kopfRowCount();
        layer.document()->insertRows(KopfHeadArea, row, 1);
        layer.document()->setRowType(type, KopfHeadArea, row);
        QString text = label;
        layer.setCellText(false, RlomCell{KopfHeadArea, row, 1}, text, 0);
        return row;
    }
    // New rows start empty, so only filled texts are written.
    void write(int row, int col, const QString &value)
    {
        if (value.isEmpty())
            return;
        QString text = value;
        layer.setCellText(false, RlomCell{KopfDataArea, row, col}, text, 0);
    }

    LomBufInterface &layer;
    const int columns;
};

// One row per category of the header data, holding 1/0 or the yes/no words; true when
// rows were added.
bool splitIntoCategories(NewKopfRows &rows, bool numbers)
{
    LomBuf &buf = *rows.layer.document();
    QStringList distinct;
    QStringList keys;
    buf.buildCategories(0, distinct, keys, QString(), 0, nullptr, true);
    const int h = buf.kopfRowCount();
    buf.insertRows(KopfHeadArea, h, int(distinct.size()));
    const QString one = numbers ? QStringLiteral("1") : buf.getBoolWord(LomBuf::BoolTrue);
    const QString zero = numbers ? QStringLiteral("0") : buf.getBoolWord(LomBuf::BoolFalse);
    for (int u = 0; u < distinct.size(); ++u) {
        const int row = h + u;
        QString label = distinct.at(u);
        label.replace(QLatin1Char('\t'), QLatin1Char('.'));
        rows.layer.setCellText(false, RlomCell{KopfHeadArea, row, 1}, label, 0);
        buf.setRowType(numbers ? QLatin1Char('I') : QLatin1Char('B'), KopfHeadArea, row);
        for (int c = 0; c < rows.columns && c < keys.size(); ++c)
            rows.write(row, c, keys.at(c) == distinct.at(u) ? one : zero);
    }
    return !distinct.isEmpty();
}

// The parts of the values between the separators, one new row per part.
void splitAtSeparator(NewKopfRows &rows, QStringList values, const QString &name,
                      const QString &separator)
{
    if (separator.isEmpty())
        return;
    for (int number = 1;; ++number) {
        bool cut = false;
        const int row = rows.append(QLatin1Char('T'), name + QString::number(number));
        for (int c = 0; c < values.size() && c < rows.columns; ++c) {
            QString &value = values[c];
            const int at = value.indexOf(separator, 0, Qt::CaseSensitive);
            if (at < 0) {
                rows.write(row, c, value);
                value.clear();
            } else {
                rows.write(row, c, value.left(at));
                value.remove(0, at + separator.size());
                cut = true;
            }
        }
        if (!cut)
            break;
    }
}

// One new row per character position, counted from the first or (right-aligned) to the
// last character.
void splitIntoCharacters(NewKopfRows &rows, const QStringList &values, const QString &name,
                         bool fromFirst)
{
    int longest = 0;
    for (const QString &value : values)
        longest = std::max(longest, int(value.size()));
    const int first = rows.layer.document()->kopfRowCount();
    for (int i = 1; i <= longest; ++i)
        rows.append(QLatin1Char('T'), name + QString::number(i));
    for (int c = 0; c < values.size() && c < rows.columns; ++c) {
        const QString &value = values.at(c);
        const int shift = fromFirst ? 0 : longest - int(value.size());
        for (int i = 0; i < value.size(); ++i)
            rows.write(first + shift + i, c, QString(value.at(i)));
    }
}

// A letter row and a digit row, in the order the values have them.
void splitLettersAndDigits(NewKopfRows &rows, const QStringList &values, const QString &name,
                           bool letterFirst)
{
    const int firstRow = rows.append(letterFirst ? QLatin1Char('T') : QLatin1Char('I'),
                                     name + (letterFirst ? QStringLiteral("letter") : QStringLiteral("digit")));
    const int secondRow = rows.append(letterFirst ? QLatin1Char('I') : QLatin1Char('T'),
                                      name + (letterFirst ? QStringLiteral("digit") : QStringLiteral("letter")));
    for (int c = 0; c < values.size() && c < rows.columns; ++c) {
        const QString &value = values.at(c);
        // 31: the text before the first digit; 32: the leading digits.
        const int t = findFirstDigit(value, letterFirst);
        if (t < 0) {
            rows.write(firstRow, c, value);
        } else {
            rows.write(firstRow, c, value.left(t));
            rows.write(secondRow, c, value.mid(t));
        }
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
    request->invalidCovers = 0;
    bool merged = false;
    {
        const BusyCursor busy;
        merged = mergeLinesOf(*buf, request);
    }
    if (!merged)
        return -1;
    clearMarks();
    buf->resetMarkedLines();
    clearUndoIfWritten(UndoBarrier::Merged);
    // An entry that is no cover code reads 0 percent in a statistic of covers: the merged
    // cell no longer holds it, which the user learns here.
    warnInvalidCovers(request->invalidCovers);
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
    const BusyCursor busy;

    // The new rows stand after the last one: the step that ends with them empties the undo
    // lists, and when the command fails, even after that, the take-back cuts them off again.
    const UndoStep step(*this, UndoBarrier::SplitRows);
    NewKopfRows rows(*this);
    if (mode == SplitCategoryNumbers || mode == SplitCategoryYesNo) {
        splitIntoCategories(rows, mode == SplitCategoryNumbers);
        return 0;
    }

    // The chosen rows are read from the header part, whatever part the command started in:
    // the line choice holds one character per header row.
    const int chosenLimit = std::min(int(request->lineChoice.size()), buf->kopfRowCount());
    for (int e = 0; e < chosenLimit; ++e) {
        if (request->lineChoice.at(e) == QLatin1Char('0'))
            continue;
        const QStringList values = buf->rowCells(KopfDataArea, e);
        const QString name = buf->getCellText(RlomCell{KopfHeadArea, e, 1}) + QLatin1Char('_');
        switch (mode) {
        case SplitAtSeparator:
            splitAtSeparator(rows, values, name, request->separator);
            break;
        case SplitCharsFromFirst:
        case SplitCharsToLast:
            splitIntoCharacters(rows, values, name, mode == SplitCharsFromFirst);
            break;
        case SplitLettersDigits:
        case SplitDigitsLetters:
            splitLettersAndDigits(rows, values, name, mode == SplitLettersDigits);
            break;
        default:
            break;
        }
    }
    return 0;
}
