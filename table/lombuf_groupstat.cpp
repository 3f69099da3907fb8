// Table document: presence counts and cover sums of species rows and columns.
#include "lombuf.h"

#include "covercodes.h"
#include "covertransform.h"
#include "lomsettings.h"

namespace {

bool isRowKind(int kind)
{
    return kind == 0 || kind == 1 || kind == 5 || kind == 6 || kind == 9 || kind == 10;
}

bool isColumnKind(int kind)
{
    return kind == 2 || kind == 7 || kind == 8 || kind == 11 || kind == 12;
}

// Kinds that count presences rather than add cover values.
bool countsPresence(int kind)
{
    return kind == 0 || kind == 1 || kind == 2;
}

// Kinds that divide the sum by the number of columns or rows considered.
bool isMean(int kind)
{
    return kind == 1 || kind == 6 || kind == 10 || kind == 8 || kind == 12;
}

} // namespace

double LomBuf::calcGroupStatistic(int kind, int index, bool onlyMarkedSpecies, bool naAsTrace,
                                  int *invalidCount, const QString &categoryLabel,
                                  const QStringList *itemLabels) const
{
    if (!isRowKind(kind) && !isColumnKind(kind))
        return 0;
    CoverTransform transform;
    transform.inputKind = settings ? settings->deckCode : 0;
    transform.outputKind = kind >= 5 && kind <= 8 ? transform.inputKind : CoverCodeKind::Percent;
    double sum = 0;
    int considered = 0;
    auto add = [&](const QString &entry) {
        ++considered;
        if (entry.isEmpty())
            return;
        bool ok = true;
        const double value = transformCover(transform, entry, naAsTrace, false, &ok).value;
        if (!ok && invalidCount)
            ++*invalidCount;
        sum += countsPresence(kind) ? (value > 1e-10 ? 1 : 0) : value;
    };

    if (isRowKind(kind)) {
        if (index < 0 || index >= artData.size() || getRowType(3, index) != QLatin1Char('A'))
            return 0;
        const QStringList &row = artData.at(index);
        for (int c = 0; c < row.size(); ++c) {
            if (itemLabels && (c >= itemLabels->size() || itemLabels->at(c) != categoryLabel))
                continue;
            add(row.at(c));
        }
    } else {
        if (index < 0)
            return 0;
        for (int r = 0; r < artData.size(); ++r) {
            if (getRowType(3, r) != QLatin1Char('A') || (onlyMarkedSpecies && !artMarks->isMarked(r)))
                continue;
            const QStringList &row = artData.at(r);
            add(index < row.size() ? row.at(index) : QString());
        }
    }
    if (isMean(kind) && considered > 0)
        sum /= considered;
    return sum;
}
