// Command layer: the texts of the row and column heads, the row-type labels and the file name for the title.
#include "lombufinterface.h"

#include <QFileInfo>

#include <algorithm>

#include "checkcodes.h"
#include "lombuf.h"
#include "rowresultoptions.h"
#include "numbertext.h"

namespace {

// " (" + number + ")".
QString inParens(double value)
{
    return QStringLiteral(" (") + formatNumber(value) + QLatin1Char(')');
}

}   // namespace

// A letter without a label gives a null string. getHeadText still puts its blank in front, so such
// a row gets a lone blank where the type would stand.
QString LomBufInterface::getTypeLabel(QChar letter)
{
    switch (letter.unicode()) {
    case 'A': return QStringLiteral("(Art)");
    case 'B': return QStringLiteral("(J/N)");
    case 'C': return QStringLiteral("(Kom.k)");
    case 'D': return QStringLiteral("(Datum)");
    case 'F': return QStringLiteral("(Float)");
    case 'I': return QStringLiteral("(Int.)");
    case 'K': return QStringLiteral("(Kom.a)");
    case 'L': return QStringLiteral("(DB.Look)");
    case 'P': return QStringLiteral("(%)");
    case 'S': return QStringLiteral("(DB.Code)");
    case 'T': return QStringLiteral("(Text)");
    case 'U': return QStringLiteral("(j/n/u)");
    case 'Z': return QStringLiteral("(Zeit)");
    default: return QString();
    }
}

// With fullPath false only the part after the last slash remains: "/a/b.x" gives "b.x".
QString LomBufInterface::getFileName(bool fullPath) const
{
    return fullPath ? buf->fileName() : QFileInfo(buf->fileName()).fileName();
}

// Builds one head text by appending the pieces whose bits are set, in the fixed order of the
// checks. Most pieces bring their own leading separator, so a text without the line number starts
// with a blank. An unknown kind gives an empty text.
QString LomBufInterface::getHeadText(QChar kind, int viewIndex, const BorderFlags &flags) const
{
    const auto on = [&flags](int bit) { return (flags.headFlags & bit) != 0; };
    const bool naAsTrace = (checkOptions & CoverNaAllowed) != 0;
    QString text;
    switch (kind.unicode()) {
    case 'k': {
        // The view index counts from the first shown row, while the buffer is asked with table
        // indexes. View index 2 with first shown row 10 gives i = 12, displayed as 13.
        const int i = viewIndex + buf->firstShown(QLatin1Char('k'));
        if (on(0x1))
            text += QString::number(i + 1);
        if (on(0x2))
            text += QLatin1Char(' ') + getTypeLabel(buf->getRowType(KopfHeadArea, i));
        if (on(0x4))
            text += QLatin1Char(' ') + formatNumber(buf->getKopfRowTotal(KopfRowSum, i));
        if (on(0x8))
            text += QLatin1Char(' ') + formatNumber(buf->getKopfRowTotal(KopfRowCount, i));
        // The result fields have their own bit set, so they can appear even when headFlags is 0.
        if (flags.resultFlags != 0) {
            RowResultOptions fields;
            fields.fieldBits = flags.resultFlags;
            text += buf->getRowResultText(fields, i, QStringLiteral(" "));
        }
        break;
    }
    case 'a': {
        const int i = viewIndex + buf->firstShown(QLatin1Char('a'));
        if (on(0x10))
            text += QString::number(i + 1);
        if (on(0x20))
            text += QLatin1Char(' ') + getTypeLabel(buf->getRowType(ArtHeadArea, i));
        // Pairs of head flag and statistic; their order here is the order in the text. Flags 0x10
        // and 0x40 together give the row number followed by the presence count in parentheses.
        const int kinds[][2] = {{0x40, RowPresenceCount}, {0x80, RowFrequency}, {0x100, RowCoverSum}, {0x200, RowPercentSum}};
        for (const auto &k : kinds)
            if (on(k[0]))
                text += inParens(buf->calcGroupStatistic(k[1], i, false, naAsTrace));
        break;
    }
    case 'h': {
        const int i = viewIndex + buf->firstShown(QLatin1Char('c'));
        if (on(0x400))
            text += QString::number(i + 1);
        if (on(0x800))
            text += QStringLiteral("  ") + buf->getCellText(RlomCell{KopfDataArea, 0, i});
        break;
    }
    case 'c':
        // A single column takes the same path as a whole batch, so both give the same text.
        return speciesColumnHeads(viewIndex, 1, flags).value(0);
    default:
        break;
    }
    return text;
}

QStringList LomBufInterface::getHeadTexts(QChar kind, int count, const BorderFlags &flags) const
{
    // Columns are fetched as one batch, because asking getHeadText for each would walk the species
    // rows again for every column and statistic.
    if (kind == QLatin1Char('c'))
        return speciesColumnHeads(0, count, flags);
    QStringList texts;
    // A negative count must not reach reserve; the loop then does not run and the list stays
    // empty.
    texts.reserve(std::max(count, 0));
    for (int i = 0; i < count; ++i)
        texts.append(getHeadText(kind, i, flags));
    return texts;
}

QStringList LomBufInterface::speciesColumnHeads(int firstView, int count, const BorderFlags &flags) const
{
    const bool naAsTrace = (checkOptions & CoverNaAllowed) != 0;
    // Table index of the first wanted column; the statistics are requested from here up to first +
    // count.
    const int first = firstView + buf->firstShown(QLatin1Char('c'));
    const int kinds[][2] = {{0x2000, ColumnPresenceCount}, {0x4000, ColumnCoverSum}, {0x8000, ColumnPercentSum}};
    // Each statistic asked for walks the species rows once for all the columns.
    QList<QList<double>> statistics;
    for (const auto &k : kinds)
        if ((flags.headFlags & k[0]) != 0)
            statistics.append(buf->columnGroupStatistics(k[1], false, naAsTrace, nullptr, first, first + count));
    QStringList texts;
    texts.reserve(std::max(count, 0));
    for (int i = 0; i < count; ++i) {
        QString text;
        if ((flags.headFlags & 0x1000) != 0)
            text += QString::number(first + i + 1);
        // Each list is read relative to the first requested column, hence i and not first + i. A
        // list that is too short yields 0 through value().
        for (const QList<double> &values : std::as_const(statistics))
            text += inParens(values.value(i));
        texts.append(text);
    }
    return texts;
}
