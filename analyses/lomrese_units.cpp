// Summaries of the determination per unit of the reference: counts and mean index values.
#include "lomrese.h"

#include "comparisonrows.h"

#include "lombuf.h"
#include "numbertext.h"
#include "textfunctions.h"

namespace {

// The unit map's entries of one relevé column whose value is at least minIndex.
UnitValueMap groupOf(const UnitResultMap &units, int column, double minIndex)
{
    UnitValueMap group;
    // Entries of one column lie together in the key-sorted map, so the walk starts at the first
    // and stops at the next key; a column without entries gives an empty group.
    for (auto it = units.constFind(column); it != units.cend() && it.key() == column; ++it)
        if (it.value().second >= minIndex)
            group.insert(it.value().first, it.value().second);
    return group;
}

// The letter of a kind is not the row type it gets: kind 'C' (counts) writes "I", while kind 'I'
// (index means) writes "F".
QString typeOf(char kind)
{
    return kind == 'C' ? QStringLiteral("I") : QStringLiteral("F");
}

}   // namespace

// Looks the unit up in a map kept between calls and rebuilt when the request names another
// reference. The reference is told by its address alone, so a changed row 0 in the same table is
// not noticed. An unknown unit gives -1.
int LomRese::firstUnitColumn(const SimilarityRequest &request, const QString &unit)
{
    if (unitColumnsOf != request.reference) {
        // Noted only once the map is whole: a map that ran out of memory half-way is no cache.
        unitColumnsOf = nullptr;
        unitColumns.clear();
        const int columns = request.reference ? request.reference->columnCount() : 0;
        // Inserted from the last column down, so that for a unit standing in several columns the
        // leftmost is the latest insertion and the one value() returns.
        for (int c = columns - 1; c >= 0; --c)
            unitColumns.insert(referenceCell(request, 0, c), c);
        unitColumnsOf = request.reference;
    }
    return unitColumns.value(unit, -1);
}

// Inserts the headings and then one section per wanted summary. With places below 0 each section
// gets a row per unit at the table's end, otherwise numbered lists whose rows are inserted first
// and filled afterwards. The insertions move b and d on, so after its headings each stands at the
// first list row.
void LomRese::writeUnitSummaries(const QList<SimilarityResult> &ranked, LomBuf *target,
                                 const SimilarityRequest &request, int firstRow)
{
    if (!request.countPerUnit && !request.meanPerUnit)
        return;
    UnitResultMap units;
    for (const SimilarityResult &r : ranked)
        units.insert(r.releveColumn, {referenceCell(request, 0, r.referenceColumn), r.value});
    int b = firstRow;
    insertLabelledRow(target, b, QStringLiteral("C"), QString());
    insertLabelledRow(target, b, QStringLiteral("C"), QStringLiteral("Summarische Auswertung"));
    int next = b;
    if (request.countPerUnit) {
        insertLabelledRow(target, b, QStringLiteral("C"), QString());
        insertLabelledRow(target, b, QStringLiteral("C"), QStringLiteral("Anzahl Zuordnungen pro Einheit"));
        insertLabelledRow(target, b, QStringLiteral("C"), QString());
        next = insertNumberedLists(QStringLiteral("Anzahl"), target, request, b);
        if (request.places < 0)
            appendUnitRows('C', units, request, target);
        else
            fillUnitLists('C', units, request, b, target);
    }
    if (request.meanPerUnit) {
        // The means go below the counts: at the table's end if unit rows were appended there, else
        // right after the count lists.
        int d = request.places < 0 ? target->kopfRowCount() : next;
        insertLabelledRow(target, d, QStringLiteral("C"), QString());
        insertLabelledRow(target, d, QStringLiteral("C"), QStringLiteral("Gemittelte Index-Werte pro Einheit"));
        insertLabelledRow(target, d, QStringLiteral("C"), QString());
        insertNumberedLists(QStringLiteral("Gemittelter Index"), target, request, d);
        if (request.places < 0)
            appendUnitRows('I', units, request, target);
        else
            fillUnitLists('I', units, request, d, target);
    }
}

// Inserts, for each place, one value row and one row per chosen reference row, and returns the row
// after the last. fillUnitLists relies on this layout. With places of 0 or less it inserts nothing
// and returns firstRow.
int LomRese::insertNumberedLists(const QString &word, LomBuf *target, const SimilarityRequest &request, int firstRow)
{
    const QList<int> shown = setBitPositions(request.referenceRows);
    const LomBuf *reference = request.reference;
    int row = firstRow;
    for (int p = 1; p <= request.places; ++p) {
        const QString lead = QString::number(p) + QStringLiteral(". ");
        insertLabelledRow(target, row, QStringLiteral("T"), lead + word);
        for (int i : shown) {
            const QString type = reference ? reference->getCellText({KopfHeadArea, i, 0}) : QString();
            const QString label = reference ? reference->getCellText({KopfHeadArea, i, 1}) : QString();
            insertLabelledRow(target, row, type, lead + label);
        }
    }
    return row;
}

// Keyed by the aggregate, so units come out in ascending order of it. Entries A 0.5, A 0.3 and B
// 0.7 give A 2 and B 1 as counts, A 0.8 and B 0.7 as sums.
UnitAggregateMap LomRese::aggregateByUnit(const UnitValueMap &group, bool sumValues)
{
    UnitAggregateMap aggregates;
    for (auto it = group.cbegin(); it != group.cend();) {
        const QString unit = it.key();
        double aggregate = 0;
        // This inner loop moves the outer iterator past the unit's entries, which is why the outer
        // loop has no step of its own.
        for (; it != group.cend() && it.key() == unit; ++it)
            aggregate += sumValues ? it.value() : 1.0;
        aggregates.insert(aggregate, unit);
    }
    return aggregates;
}

void LomRese::fillUnitLists(char kind, const UnitResultMap &units, const SimilarityRequest &request, int firstRow,
                            LomBuf *target)
{
    const QList<int> shown = setBitPositions(request.referenceRows);
    // With two chosen rows a place takes three rows, so the third place (j = 2) has its value at
    // firstRow + 6 and its reference cells at + 7 and + 8.
    const int rowsPerPlace = int(shown.size()) + 1;
    const double threshold = kind == 'C' ? double(request.minCount) : request.minMean;
    // The sum is divided by the results requested per relevé, not by the entries found: 60 and 70
    // with 5 requested give 26. A request of 0 leaves the sum undivided.
    const double divisor = request.resultsPerReleve == 0 ? 1.0 : double(request.resultsPerReleve);
    const QList<int> columns = units.uniqueKeys();
    for (int k : columns) {
        const UnitAggregateMap aggregates = aggregateByUnit(groupOf(units, k, request.minIndex), kind == 'I');
        QList<double> values;
        QStringList names;
        for (auto it = aggregates.cbegin(); it != aggregates.cend(); ++it) {
            values.append(it.key());
            names.append(it.value());
        }
        for (int j = 0; j < request.places; ++j) {
            const int w = pickTopTie(values);
            if (w < 0)
                break;
            double h = values.at(w);
            if (kind == 'I')
                h /= divisor;
            // The threshold applies to the divided mean, not the sum. A unit below it still uses
            // up its place, whose cells are not written for this relevé.
            if (h >= threshold) {
                const int r = firstRow + j * rowsPerPlace;
                target->setCellText({KopfDataArea, r, k}, formatNumber(h));
                target->setCellText({KopfHeadArea, r, 0}, typeOf(kind));
                const int l = firstUnitColumn(request, names.at(w));
                if (l >= 0)
                    for (int m = 0; m < shown.size(); ++m)
                        target->setCellText({KopfDataArea, r + 1 + m, k}, referenceCell(request, shown.at(m), l));
            }
            // Taken out of both lists, which must stay parallel, so that the next place picks
            // among the remaining units.
            values.removeAt(w);
            names.removeAt(w);
        }
    }
}

// Unlike the numbered lists, this writes every unit that has a reference column, without regard to
// minCount or minMean; only minIndex filters, before the aggregation.
void LomRese::appendUnitRows(char kind, const UnitResultMap &units, const SimilarityRequest &request, LomBuf *target)
{
    const QList<int> shown = setBitPositions(request.referenceRows);
    const double divisor = request.resultsPerReleve == 0 ? 1.0 : double(request.resultsPerReleve);
    HashMap<QString, int> unitRows;
    const QList<int> columns = units.uniqueKeys();
    for (int k : columns) {
        const UnitAggregateMap aggregates = aggregateByUnit(groupOf(units, k, request.minIndex), kind == 'I');
        for (auto it = aggregates.cbegin(); it != aggregates.cend(); ++it) {
            const int f = firstUnitColumn(request, it.value());
            if (f < 0)
                continue;
            // The row count is the number the next appended row will get, and is stored only for a
            // unit not met before. Rows are only added at the end here, so stored numbers stay
            // right for later relevés.
            const auto [found, added] = unitRows.tryInsert(it.value(), target->kopfRowCount());
            const int row = found->second;
            if (added) {
                // A copy, because the insertion advances its argument and row is still needed for
                // the value below.
                int insertAt = row;
                insertLabelledRow(target, insertAt, typeOf(kind), referenceLabel(request, shown, f));
            }
            const double value = kind == 'I' ? it.key() / divisor : it.key();
            target->setCellText({KopfDataArea, row, k}, formatNumber(value));
        }
    }
}
