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

// The reference keys, one pass over its columns; a repeated key takes the later column.
HashMap<QString, int> referenceColumnKeys(const LomBuf &ref, const LinkRequest &request)
{
    HashMap<QString, int> referenceKeys;
    for (int k = 0; k < ref.columnCount(); ++k) {
        const QString key =
            ref.joinColumnValues(QLatin1Char('k'), k, KeySeparator, request.fileFields, request.keepCase);
        if (!isBlankKey(key))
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

}   // namespace

void LomBufInterface::linkTables(LinkRequest *request, QWidget *parent)
{
    if (!request || !request->reference || request->reference == buf
        || (request->code != LinkEqualKeys && request->code != LinkNearest))
        return;
    const BusyCursor busy;
    const LomBuf &ref = *request->reference;
    const bool nearest = request->code == LinkNearest;

    const HashMap<QString, int> referenceKeys = referenceColumnKeys(ref, *request);
    std::unique_ptr<NearestFinder> finder;
    if (nearest)
        finder = nearestFinderOf(referenceKeys, request->tolerance);

    // The open table's keys are taken before any row is added.
    const int columns = buf->columnCount();
    QStringList tableKeys;
    tableKeys.reserve(columns);
    for (int j = 0; j < columns; ++j)
        tableKeys.append(
            buf->joinColumnValues(QLatin1Char('k'), j, KeySeparator, request->tableFields, request->keepCase));

    // New header rows at the end of the header part: the distance row first when linking
    // by distance, then one per reference header row.
    const int kopfRows = buf->kopfRowCount();
    const int artRows = buf->artRowCount();
    const int refKopfRows = ref.kopfRowCount();
    const int refArtRows = ref.artRowCount();
    const int distanceRow = kopfRows;
    const int firstKopf = kopfRows + (nearest ? 1 : 0);
    buf->insertRows(KopfHeadArea, kopfRows, refKopfRows + (nearest ? 1 : 0));
    if (nearest) {
        buf->setRowType(QLatin1Char('F'), KopfHeadArea, distanceRow);
        buf->setCellText(RlomCell{KopfHeadArea, distanceRow, 1}, QStringLiteral("Abstand"));
    }
    const int firstArt = artRows + 1;
    if (request->appendSpecies) {
        buf->insertRows(ArtHeadArea, artRows, 1 + refArtRows);
        buf->setRowType(QLatin1Char('K'), ArtHeadArea, artRows);
        buf->setCellText(RlomCell{ArtHeadArea, artRows, 1}, QStringLiteral("Angefügte Arten"));
    }
    auto copyHeads = [this, &ref](int area, int from, int count, int first) {
        for (int r = 0; r < count; ++r)
            for (int c = 0; c < 2; ++c)
                buf->setCellText(RlomCell{area, first + r, c}, ref.getCellText(RlomCell{area, from + r, c}));
    };
    copyHeads(KopfHeadArea, 0, refKopfRows, firstKopf);
    if (request->appendSpecies)
        copyHeads(ArtHeadArea, 0, refArtRows, firstArt);

    LomProgress progress(QStringLiteral("Verknüpfen ..."), columns, 1000, parent);
    // Each column's match first, so that the new header rows get room for their cells at once
    // instead of growing cell by cell.
    std::vector<int> matches(std::size_t(columns), -1);
    std::vector<double> distances(nearest ? std::size_t(columns) : 0, 0.0);
    int matched = 0;
    for (int j = 0; j < columns; ++j) {
        const QString &key = tableKeys.at(j);
        if (isBlankKey(key))
            continue;
        if (nearest) {
            progress.setProgress(j / 2);
            const QList<double> point = coordinatesOf(key);
            if (!point.isEmpty())
                matches[std::size_t(j)] = finder->find(point, &distances[std::size_t(j)]);
        } else {
            matches[std::size_t(j)] = referenceKeys.value(key, -1);
        }
        matched += matches[std::size_t(j)] >= 0;
    }
    if (nearest)
        buf->reserveCells(KopfDataArea, distanceRow, matched);
    for (int r = 0; r < refKopfRows; ++r)
        buf->reserveCells(KopfDataArea, firstKopf + r, std::min(matched, ref.filledCellCount(KopfDataArea, r)));
    for (int j = 0; j < columns; ++j) {
        progress.setProgress(nearest ? (columns + j) / 2 : j);
        const int match = matches[std::size_t(j)];
        if (match < 0)
            continue;
        if (nearest)
            buf->setCellText(RlomCell{KopfDataArea, distanceRow, j}, formatNumber(distances[std::size_t(j)]));
        for (int r = 0; r < refKopfRows; ++r)
            buf->setCellText(RlomCell{KopfDataArea, firstKopf + r, j}, ref.getCellText(RlomCell{KopfDataArea, r, match}));
        if (request->appendSpecies)
            for (int r = 0; r < refArtRows; ++r)
                buf->setCellText(RlomCell{ArtDataArea, firstArt + r, j}, ref.getCellText(RlomCell{ArtDataArea, r, match}));
    }
    progress.closeProgress();
    modified = true;
    clearUndo(UndoBarrier::Linked);
}
