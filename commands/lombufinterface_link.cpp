// Command layer: linking the open table with a reference table by equal keys or by the nearest coordinates.
#include "lombufinterface.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "hashtables.h"
#include "interaction.h"
#include "linkrequest.h"
#include "lombuf.h"
#include "lomprogress.h"
#include "missingvalues.h"
#include "numbertext.h"

namespace {

const QString KeySeparator = QStringLiteral("\t");

// True when every key field of the column is empty: such a relevé has no key, and
// linking it to another keyless relevé would copy the data of an unrelated relevé.
bool isBlankKey(const QString &key)
{
    return key.trimmed().isEmpty();
}

// The numbers of a key, one per field; empty when a field is not a finite number.
QList<double> coordinatesOf(const QString &key)
{
    const QList<double> values = doublesFromText(key, KeySeparator);
    for (double v : values)
        if (isMissing(v) || !std::isfinite(v))
            return {};
    return values;
}

// A reference relevé that can be reached by distance.
struct Place {
    QList<double> coords;
    int rank = 0;     // position of its key in ascending key order
    int column = 0;   // its column in the reference table
};

// Finds the nearest reference relevé within the largest distance. Candidates are
// narrowed by the first coordinate, which alone already exceeds the distance for
// relevés further away; among equal distances the smaller key wins.
class NearestFinder {
public:
    NearestFinder(std::vector<Place> places_, double largest_)
        : places(std::move(places_)), largest(largest_)
    {
        std::sort(this->places.begin(), this->places.end(), [](const Place &a, const Place &b) {
            return a.coords.first() < b.coords.first()
                   || (a.coords.first() == b.coords.first() && a.rank < b.rank);
        });
    }

    // The reference column nearest to the point and its distance; -1 when none lies
    // within the largest distance.
    int find(const QList<double> &point, double *distance) const
    {
        if (!(largest >= 0.0) || places.empty())
            return -1;
        // The window is widened a little so that rounding of x ± largest never drops
        // a relevé lying exactly at the largest distance.
        const double x = point.first();
        const double slack = 1e-9 * (std::abs(x) + largest) + 1e-300;
        const double low = x - largest - slack;
        const double high = x + largest + slack;
        auto it = std::lower_bound(places.begin(), places.end(), low,
                                   [](const Place &p, double v) { return p.coords.first() < v; });
        const Place *best = nullptr;
        double bestDistance = 0.0;
        for (; it != places.end() && it->coords.first() <= high; ++it) {
            if (it->coords.size() != point.size())
                continue;
            double sum = 0.0;
            for (qsizetype i = 0; i < point.size(); ++i) {
                const double d = point.at(i) - it->coords.at(i);
                sum += d * d;
            }
            const double dist = std::sqrt(sum);
            if (!best || dist < bestDistance || (dist == bestDistance && it->rank < best->rank)) {
                best = &*it;
                bestDistance = dist;
            }
        }
        if (!best || !(bestDistance <= largest))
            return -1;
        *distance = bestDistance;
        return best->column;
    }

private:
    std::vector<Place> places;
    double largest;
};

// The reference keys, one pass over its columns; a repeated key takes the later column, and
// `repeated` counts the columns whose key an earlier one had.
HashMap<QString, int> referenceColumnKeys(const LomBuf &ref, const LinkRequest &request, int &repeated)
{
    HashMap<QString, int> referenceKeys;
    repeated = 0;
    for (int k = 0; k < ref.columnCount(); ++k) {
        const QString key =
            ref.joinColumnValues(QLatin1Char('k'), k, KeySeparator, request.fileFields, request.keepCase);
        if (isBlankKey(key))
            continue;
        repeated += referenceKeys.contains(key);
        referenceKeys.insert(key, k);
    }
    return referenceKeys;
}

// The finder over the reference keys that are coordinates, ranked in ascending key order.
std::unique_ptr<NearestFinder> nearestFinderOf(const HashMap<QString, int> &referenceKeys, double tolerance)
{
    QStringList keys;
    keys.reserve(referenceKeys.size());
    for (const auto &entry : referenceKeys)
        keys.append(entry.first);
    std::sort(keys.begin(), keys.end());
    std::vector<Place> places;
    places.reserve(size_t(keys.size()));
    for (qsizetype i = 0; i < keys.size(); ++i) {
        QList<double> coords = coordinatesOf(keys.at(i));
        if (!coords.isEmpty())
            places.push_back(Place{std::move(coords), int(i), referenceKeys.value(keys.at(i))});
    }
    return std::make_unique<NearestFinder>(std::move(places), tolerance);
}

// The open table's key of each column, taken before any row is added.
QStringList tableColumnKeys(const LomBuf &table, const LinkRequest &request)
{
    const int columns = table.columnCount();
    QStringList tableKeys;
    tableKeys.reserve(columns);
    for (int j = 0; j < columns; ++j)
        tableKeys.append(
            table.joinColumnValues(QLatin1Char('k'), j, KeySeparator, request.tableFields, request.keepCase));
    return tableKeys;
}

// Where the linked rows stand in the open table.
struct LinkedRows {
    int distanceRow = 0;   // the distance's row, when linking by distance
    int firstKopf = 0;     // the first of the reference's header rows
    int firstArt = 0;      // the first of its species rows, when they are appended
};

// Adds the new rows with their heads: header rows at the end of the header part (the distance
// row first when linking by distance, then one per reference header row), and the reference's
// species rows under a row of their own at the end when they are appended.
LinkedRows addLinkedRows(LomBuf &table, const LomBuf &ref, const LinkRequest &request, bool nearest)
{
    const int kopfRows = table.kopfRowCount();
    const int artRows = table.artRowCount();
    const int refKopfRows = ref.kopfRowCount();
    const int refArtRows = ref.artRowCount();
    const LinkedRows rows{kopfRows, kopfRows + (nearest ? 1 : 0), artRows + 1};
    table.insertRows(KopfHeadArea, kopfRows, refKopfRows + (nearest ? 1 : 0));
    if (nearest) {
        table.setRowType(QLatin1Char('F'), KopfHeadArea, rows.distanceRow);
        table.setCellText(RlomCell{KopfHeadArea, rows.distanceRow, 1}, QStringLiteral("Abstand"));
    }
    if (request.appendSpecies) {
        table.insertRows(ArtHeadArea, artRows, 1 + refArtRows);
        table.setRowType(QLatin1Char('K'), ArtHeadArea, artRows);
        table.setCellText(RlomCell{ArtHeadArea, artRows, 1}, QStringLiteral("Angefügte Arten"));
    }
    const auto copyHeads = [&table, &ref](int area, int count, int first) {
        for (int r = 0; r < count; ++r)
            for (int c = 0; c < 2; ++c)
                table.setCellText(RlomCell{area, first + r, c}, ref.getCellText(RlomCell{area, r, c}));
    };
    copyHeads(KopfHeadArea, refKopfRows, rows.firstKopf);
    if (request.appendSpecies)
        copyHeads(ArtHeadArea, refArtRows, rows.firstArt);
    return rows;
}

// The reference column each column of the open table is linked with (-1: none), and the
// distance to it when linking by distance.
struct ColumnMatches {
    std::vector<int> columns;
    std::vector<double> distances;
    int matched = 0;
};

// Each column's match, found before any cell is written. `finder` is set when linking by
// distance, which takes the first half of the progress.
ColumnMatches matchColumns(const QStringList &tableKeys, const HashMap<QString, int> &referenceKeys,
                           const NearestFinder *finder, LomProgress &progress)
{
    const auto columns = std::size_t(tableKeys.size());
    ColumnMatches matches{std::vector<int>(columns, -1), std::vector<double>(finder ? columns : 0, 0.0), 0};
    for (std::size_t j = 0; j < columns; ++j) {
        const QString &key = tableKeys.at(qsizetype(j));
        if (isBlankKey(key))
            continue;
        if (finder) {
            progress.setProgress(int(j) / 2);
            const QList<double> point = coordinatesOf(key);
            if (!point.isEmpty())
                matches.columns[j] = finder->find(point, &matches.distances[j]);
        } else {
            matches.columns[j] = referenceKeys.value(key, -1);
        }
        matches.matched += matches.columns[j] >= 0;
    }
    return matches;
}

// Writes the distance and the reference's cells into the new rows of each linked column. The
// new header rows get room for their cells at once instead of growing cell by cell.
void writeLinkedCells(LomBuf &table, const LomBuf &ref, const LinkRequest &request, const LinkedRows &rows,
                      const ColumnMatches &matches, LomProgress &progress)
{
    const bool nearest = !matches.distances.empty();
    const int columns = int(matches.columns.size());
    const int refKopfRows = ref.kopfRowCount();
    const int refArtRows = ref.artRowCount();
    if (nearest)
        table.reserveCells(KopfDataArea, rows.distanceRow, matches.matched);
    for (int r = 0; r < refKopfRows; ++r)
        table.reserveCells(KopfDataArea, rows.firstKopf + r,
                           std::min(matches.matched, ref.filledCellCount(KopfDataArea, r)));
    for (int j = 0; j < columns; ++j) {
        progress.setProgress(nearest ? (columns + j) / 2 : j);
        const int match = matches.columns[std::size_t(j)];
        if (match < 0)
            continue;
        if (nearest)
            table.setCellText(RlomCell{KopfDataArea, rows.distanceRow, j}, formatNumber(matches.distances[std::size_t(j)]));
        for (int r = 0; r < refKopfRows; ++r)
            table.setCellText(RlomCell{KopfDataArea, rows.firstKopf + r, j},
                              ref.getCellText(RlomCell{KopfDataArea, r, match}));
        if (request.appendSpecies)
            for (int r = 0; r < refArtRows; ++r)
                table.setCellText(RlomCell{ArtDataArea, rows.firstArt + r, j},
                                  ref.getCellText(RlomCell{ArtDataArea, r, match}));
    }
}

// What the user is told after a link of `columns` relevés: those that got no reference relevé,
// and the reference relevés a later one with the same key stood in for. Empty when neither.
QString linkNotice(int columns, const ColumnMatches &matches, int repeated)
{
    QStringList lines;
    if (matches.matched < columns)
        lines << QStringLiteral("Aufnahmen ohne Partner in der Referenz: %1 von %2; ihre neuen Zellen bleiben leer.")
                     .arg(columns - matches.matched)
                     .arg(columns);
    if (repeated > 0)
        lines << QStringLiteral("Aufnahmen der Referenz mit dem Schlüssel einer späteren: %1; verknüpft wird "
                                "jeweils die letzte Aufnahme eines Schlüssels.")
                     .arg(repeated);
    return lines.join(QLatin1Char('\n'));
}

}   // namespace

void LomBufInterface::linkTables(LinkRequest *request, QWidget *parent)
{
    if (!request || !request->reference || request->reference == buf
        || (request->code != LinkEqualKeys && request->code != LinkNearest))
        return;
    const BusyCursor busy;
    const LomBuf &ref = *request->reference;
    const bool nearest = request->code == LinkNearest;

    int repeated = 0;
    const HashMap<QString, int> referenceKeys = referenceColumnKeys(ref, *request, repeated);
    std::unique_ptr<NearestFinder> finder;
    if (nearest)
        finder = nearestFinderOf(referenceKeys, request->tolerance);
    const QStringList tableKeys = tableColumnKeys(*buf, *request);
    const LinkedRows rows = addLinkedRows(*buf, ref, *request, nearest);

    LomProgress progress(QStringLiteral("Verknüpfen ..."), int(tableKeys.size()), 1000, parent);
    const ColumnMatches matches = matchColumns(tableKeys, referenceKeys, finder.get(), progress);
    writeLinkedCells(*buf, ref, *request, rows, matches, progress);
    progress.closeProgress();
    clearUndoIfWritten(UndoBarrier::Linked);
    const QString notice = linkNotice(int(tableKeys.size()), matches, repeated);
    if (!notice.isEmpty())
        showMessage(notice, QString());
}
