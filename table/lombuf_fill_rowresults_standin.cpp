// Table document: a temporary stand-in for the row-result cell functions, until they are merged.
#include "lombuf.h"

#include "sharedconstants_tags.h"

namespace {

// Keeps six result fields per row packed in the third entry of the row's head list, separated by
// semicolons. A seventh part, read from row 0, holds the six captions, separated by commas.
// Writing goes through reading: all six fields are fetched, the selected ones replaced and the
// whole packed again, so both directions must agree on this layout.
const QChar Semicolon = QLatin1Char(';');

QStringList atLeast(QStringList fields, int count)
{
    while (fields.size() < count)
        fields.append(QString());
    return fields;
}

} // namespace

QString LomBuf::getResultCaptions(QChar kind) const
{
    RowResultOptions options;
    options.kind = kind;
    options.flags = RowResultOptions::AllFields;
    options.lineFlags = RowResultOptions::CaptionLine;
    // The lead is empty here, so the line starts with a separator, which mid(1) drops.
    return getRowResultText(options, 0, QString(Semicolon)).mid(1);
}

QString LomBuf::getRowResultText(const RowResultOptions &options, int row, const QString &separator) const
{
    const QList<QStringList> &heads = options.kind == QLatin1Char('a') ? artHeads : kopfHeads;
    const auto resultOf = [&heads](int r) {
        return r >= 0 && r < heads.size() && heads.at(r).size() > 2 ? heads.at(r).at(2) : QString();
    };
    QStringList fields;
    QString lead;
    const bool withLabel = options.lineFlags & RowResultOptions::WithLabel;
    if (options.lineFlags & RowResultOptions::CaptionLine) {
        const QString captions = atLeast(resultOf(0).split(Semicolon), 7).at(6);
        // The empty entry in front puts field k at index k. HeaderTags serves until captions are
        // stored.
        fields = QStringList{QString()} + atLeast((captions.isEmpty() ? SharedConstants::HeaderTags : captions).split(QLatin1Char(',')), 6);
        if (withLabel)
            lead = options.kind == QLatin1Char('k') ? QStringLiteral("Datenfeld") : QStringLiteral("Art");
    } else {
        fields = QStringList{QString()} + atLeast(resultOf(row).split(Semicolon), 7);
        if (withLabel && row >= 0 && row < heads.size())
            lead = labelOf(heads.at(row));
    }
    QString line = lead;
    // Bit k - 1 selects field k, so fieldBits 5 gives fields 1 and 3. Empty fields keep their
    // separator, which preserves the positions.
    for (int k = 1; k <= 6; ++k)
        if ((options.flags & RowResultOptions::AllFields) || (options.fieldBits & (1 << (k - 1))))
            line += separator + fields.at(k);
    return line;
}

void LomBuf::setRowResultFields(const RowResultOptions &options, int row, const QString &text)
{
    QList<QStringList> &heads = options.kind == QLatin1Char('a') ? artHeads : kopfHeads;
    if (row < 0 || row >= heads.size())
        return;
    const QStringList parts = text.split(Semicolon);
    const bool captionLine = options.lineFlags & RowResultOptions::CaptionLine;
    RowResultOptions all = options;
    all.flags = RowResultOptions::AllFields;
    // Dropping WithLabel keeps the lead empty; otherwise mid(1) would cut a label's first
    // character instead of the separator.
    all.lineFlags &= RowResultOptions::CaptionLine;
    QStringList current = getRowResultText(all, row, QString(Semicolon)).mid(1).split(Semicolon);
    int j = 0;
    // The selected fields use up the parts in order: fieldBits 5 with "x;y" sets field 1 to x and
    // field 3 to y. A selected field without a part becomes empty.
    for (int k = 1; k <= 6; ++k)
        if (options.fieldBits & (1 << (k - 1)))
            current[k - 1] = parts.value(j++);
    QStringList &head = heads[row];
    while (head.size() < 3)
        head.append(QString());
    QStringList own = atLeast(head.at(2).split(Semicolon), 7);
    if (captionLine) {
        head[2] = (own.mid(0, 6) + QStringList{current.join(QLatin1Char(','))}).join(Semicolon);
    } else {
        QString cell = current.join(Semicolon);
        // Carries the captions over; without this, writing the values of row 0 would erase them.
        if (!own.at(6).isEmpty())
            cell += Semicolon + own.at(6);
        head[2] = cell;
    }
}

void LomBuf::setRowResults(const RowResultOptions &options, const QString &caption, const QStringList &texts)
{
    // Clearing covers both lists, whatever the kind, and takes the stored captions with it.
    if ((options.flags & RowResultOptions::ClearAll) == RowResultOptions::ClearAll) {
        for (QList<QStringList> *heads : {&kopfHeads, &artHeads})
            for (QStringList &head : *heads)
                if (head.size() > 2)
                    head[2].clear();
    } else if (options.kind == QLatin1Char('k') || options.kind == QLatin1Char('a')) {
        const int rows = options.kind == QLatin1Char('k') ? kopfRowCount() : artRowCount();
        for (int i = 0; i < rows; ++i)
            setRowResultFields(options, i, texts.value(i));
    }
    // The caption comes last because the clearing above would wipe it. An empty list has no row 0,
    // and the caption is then dropped.
    RowResultOptions captionOptions;
    captionOptions.kind = options.kind;
    captionOptions.fieldBits = options.fieldBits;
    captionOptions.lineFlags = RowResultOptions::CaptionLine;
    setRowResultFields(captionOptions, 0, caption);
}
