// Table document: the fields and captions of the row-result cells and their listing.
#include "lombuf.h"

#include <algorithm>

#include "lomsettings.h"
#include "sharedconstants_tags.h"
#include "textfunctions.h"

namespace {

// Keeps the row results of a table as text inside its head rows and reads, writes and lists them.
// A result cell is split at ';': entries 0 to 6 are the results and entry 7 is a comma-separated
// list of captions, which counts only in row 0 of each part. Readers split the cell on every call;
// writers split it, replace the chosen entries and join it again, so the cell text is the only
// state. The listing takes its choice of parts and fields from an option text in the settings.
constexpr int ResultFields = ResultField::Count;   // field 7 holds the captions
constexpr int ResultCell = 2;                      // the head cell holding the results

bool isSpeciesKind(QChar kind)
{
    return kind == QLatin1Char('a');
}

bool fieldChosen(const RowResultOptions &options, int k)
{
    // AllFields overrides the single bits here, but setRowResultFields looks at fieldBits alone.
    return (options.flags & RowResultOptions::AllFields) || (options.fieldBits & ResultField::bit(k));
}

QString headCell(const QStringList &head, int index)
{
    return index < head.size() ? head.at(index) : QString();
}

void setHeadCell(QStringList &head, int index, const QString &text)
{
    // Rows may have fewer head cells than the index; they are filled up first, because indexing
    // past the end of a list is not allowed.
    while (head.size() <= index)
        head.append(QString());
    head[index] = text;
}

// The first `count` entries of the list. Made by appending, whose growth checks its
// allocation: Qt 6.4's mid() writes through a null pointer when memory is short.
QStringList firstEntries(const QStringList &list, qsizetype count)
{
    QStringList first;
    first.append(list.cbegin(), list.cbegin() + std::min(count, list.size()));
    return first;
}

// The cell split at ';' and filled up to seven fields.
QStringList splitResultCell(const QString &cell)
{
    QStringList fields = cell.split(QLatin1Char(';'));
    // Splitting an empty cell gives one empty entry, so it ends up with eight empty ones. Callers
    // can therefore read the caption entry without a size check.
    while (fields.size() < ResultFields + 1)
        fields.append(QString());
    return fields;
}

}   // namespace

QStringList LomBuf::resultFields(QChar kind, int row) const
{
    // Every kind other than 'a' reads the header part.
    const QList<QStringList> &heads = isSpeciesKind(kind) ? artHeads : kopfHeads;
    if (row < 0 || row >= heads.size())
        return splitResultCell(QString());
    return splitResultCell(headCell(heads.at(row), ResultCell));
}

QStringList LomBuf::resultCaptions(QChar kind) const
{
    const QString own = resultFields(kind, 0).at(ResultFields);
    // A part without captions of its own shows the default ones. The result has at least seven
    // entries but may have more, so writers cut it with firstEntries.
    QStringList captions = (own.isEmpty() ? SharedConstants::HeaderTags : own).split(QLatin1Char(','));
    while (captions.size() < ResultFields)
        captions.append(QString());
    return captions;
}

QString LomBuf::getRowResultText(const RowResultOptions &options, int row, const QString &separator) const
{
    const bool captionLine = options.lineFlags & RowResultOptions::CaptionLine;
    const bool withLead = options.lineFlags & RowResultOptions::WithLabel;
    QString line;
    QStringList fields;
    if (captionLine) {
        fields = resultCaptions(options.kind);
        if (withLead)
            line = options.kind == QLatin1Char('k') ? QStringLiteral("Datenfeld") : QStringLiteral("Art");
    } else {
        fields = resultFields(options.kind, row);
        if (withLead) {
            const QList<QStringList> &heads = isSpeciesKind(options.kind) ? artHeads : kopfHeads;
            if (row >= 0 && row < heads.size())
                line = labelOf(heads.at(row));
        }
    }
    // The separator goes before each field. Label "X" with fields 0 and 2 chosen gives "X",
    // separator, field 0, separator, field 2; without a label the line starts with the separator.
    for (int k = 0; k < ResultFields; ++k)
        if (fieldChosen(options, k))
            line += separator + fields.at(k);
    return line;
}

QString LomBuf::getResultCaptions(QChar kind) const
{
    RowResultOptions options;
    options.kind = kind == QLatin1Char('k') ? kind : QLatin1Char('a');
    options.flags = RowResultOptions::AllFields;
    options.lineFlags = RowResultOptions::CaptionLine;
    // No label is asked for, so the text starts with a separator, which mid(1) drops.
    return getRowResultText(options, 0, QStringLiteral(";")).mid(1);
}

void LomBuf::setRowResultFields(const RowResultOptions &options, int row, const QString &text)
{
    const bool captionLine = options.lineFlags & RowResultOptions::CaptionLine;
    if (captionLine)
        row = 0;
    QList<QStringList> &heads = isSpeciesKind(options.kind) ? artHeads : kopfHeads;
    if (row < 0 || row >= heads.size())
        return;
    const QStringList parts = text.split(QLatin1Char(';'));
    const QStringList fields = resultFields(options.kind, row);
    // For a row this cuts off the caption entry, which is added again below. For captions it
    // starts from those in force, so defaults that are not replaced are stored as the part's own.
    QStringList chosen = firstEntries(captionLine ? resultCaptions(options.kind) : fields, ResultFields);
    int j = 0;
    // The texts are matched to the chosen fields in order: with fields 1 and 3 chosen, "x;y" puts
    // x into field 1 and y into field 3. A chosen field with no text left becomes empty; the
    // others keep their value.
    for (int k = 0; k < ResultFields; ++k)
        if (options.fieldBits & ResultField::bit(k))
            chosen[k] = parts.value(j++);
    QString cell;
    if (captionLine) {
        // The results of row 0 must be written as exactly seven entries, or the captions would not
        // land at entry 7.
        cell = firstEntries(fields, ResultFields).join(QLatin1Char(';')) + QLatin1Char(';')
               + chosen.join(QLatin1Char(','));
    } else {
        cell = chosen.join(QLatin1Char(';'));
        // Writing results to row 0 must not lose the captions kept in the same cell.
        if (!fields.at(ResultFields).isEmpty())
            cell += QLatin1Char(';') + fields.at(ResultFields);
    }
    setHeadCell(writableHead(heads, row), ResultCell, cell);
}

void LomBuf::setRowResults(const RowResultOptions &options, const QString &caption, const QStringList &texts)
{
    // The whole ClearAll pattern must be set; a part of its bits does not clear.
    if ((options.flags & RowResultOptions::ClearAll) == RowResultOptions::ClearAll) {
        for (QList<QStringList> *heads : {&kopfHeads, &artHeads})
            for (qsizetype r = 0; r < heads->size(); ++r)
                if (heads->at(r).size() > ResultCell)
                    writableHead(*heads, r)[ResultCell] = QString();
    } else if (options.kind == QLatin1Char('k') || options.kind == QLatin1Char('a')) {
        const int rows = options.kind == QLatin1Char('k') ? kopfRowCount() : artRowCount();
        // Rows beyond the end of the texts get an empty text, which empties their chosen fields.
        for (int i = 0; i < rows; ++i)
            setRowResultFields(options, i, texts.value(i));
    }
    // Captions are written last, since clearing also empties the cell that holds them.
    RowResultOptions captionOptions;
    captionOptions.kind = options.kind;
    captionOptions.fieldBits = options.fieldBits;
    captionOptions.lineFlags = RowResultOptions::CaptionLine;
    setRowResultFields(captionOptions, 0, caption);
}

void LomBuf::listRowResults(QStringList &lines) const
{
    const lomSettings defaults;
    const lomSettings *source = programSettings ? programSettings : &defaults;
    const RowResultOptions parsed = parseRowResultOptions(this, source->getValue(source->edResultSettings));
    lines.clear();
    const QString tab = QStringLiteral("\t");
    auto listPart = [&](QChar kind, int rows) {
        RowResultOptions options = parsed;
        options.kind = kind;
        options.lineFlags = RowResultOptions::CaptionLine | RowResultOptions::WithLabel;
        lines.append(getRowResultText(options, 0, tab));
        options.lineFlags = RowResultOptions::WithLabel;
        for (int r = 0; r < rows; ++r)
            lines.append(getRowResultText(options, r, tab));
    };
    if (parsed.kind == QLatin1Char('k') || parsed.kind == QLatin1Char('b'))
        listPart(QLatin1Char('k'), kopfRowCount());
    if (parsed.kind == QLatin1Char('a') || parsed.kind == QLatin1Char('b')) {
        // The blank line only separates two parts; a single part starts without one.
        if (!lines.isEmpty())
            lines.append(QString());
        listPart(QLatin1Char('a'), artRowCount());
    }
}

RowResultOptions parseRowResultOptions(const LomBuf *document, const QString &optionText)
{
    const int width = document ? document->resultOptionWidth() : 10;
    const QString text = padRight(optionText, width, QStringLiteral("0"));
    // Any character but '0' counts as on, and a position past the end counts as off.
    auto on = [&text](int position) {   // 1-based
        return position <= text.size() && text.at(position - 1) != QLatin1Char('0');
    };
    RowResultOptions options;
    // Positions 1 and 2 choose the parts: "11" both, "01" only 'a', and "10" or "00" only 'k'.
    if (on(1) && on(2))
        options.kind = QLatin1Char('b');
    else if (!on(1) && on(2))
        options.kind = QLatin1Char('a');
    else
        options.kind = QLatin1Char('k');
    bool all = on(1) && on(2);
    for (int k = 0; k < ResultField::Count; ++k) {
        // Fields start at position 3, so "011" followed by zeros lists only field 0 of part 'a'.
        // AllFields needs both parts and every field switched on.
        if (on(3 + k))
            options.fieldBits |= ResultField::bit(k);
        else
            all = false;
    }
    options.flags = all ? RowResultOptions::AllFields : 0;
    return options;
}
