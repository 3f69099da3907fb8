// The comparison object's records, transforms and the ten similarity indices with their ranking.
#include "lomrese.h"

#include "comparisonrows.h"
#include "coverreading.h"

#include "detcode.h"
#include "lombuf.h"
#include "lomsettings.h"
#include "textfunctions.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// part / divisor, a zero divisor counting as 1 so that the factor stays finite.
double factorOf(double part, double divisor)
{
    return part / (divisor == 0 ? 1.0 : divisor);
}

// The points of class b with the two factors given.
double pointsOfClass(const PointParams &p, double f2, double f4, double b)
{
    if (b < 1.5)
        return p.lowPoints;
    if (b < 2.5)
        return p.lowPoints * f2;
    if (b < 3.5)
        return p.highPoints;
    return p.highPoints * f4;
}

} // namespace

LomRese::LomRese(LomBuf *table, lomArtDbModel *speciesDb, lomSettings *settings)
    : settings(settings), speciesDb(speciesDb), workCopy(new LomBuf(settings, nullptr)), table(table)
{
}

LomRese::~LomRese()
{
    delete workCopy;
}

PointParams LomRese::pointParams(bool fromSettings) const
{
    PointParams p;
    if (!fromSettings)
        return p;
    const DetCodeParams d = comparisonDetCode(settings);
    p.lowFactor = factorOf(d.points2, d.points1);
    p.highFactor = factorOf(d.points4, d.points3);
    p.coverThreshold = d.dominanceLimit;
    p.normalise = d.pointsOn != 0;
    return p;
}

QString LomRese::indexName(int bit)
{
    switch (bit) {
    case JaccardIndex: return QStringLiteral("Jaccard-Index");
    case ShareOfReleve: return QStringLiteral("Anteil an Aufnahme");
    case ShareOfReference: return QStringLiteral("Anteil an Referenz");
    case SoerensenIndex: return QStringLiteral("Soerensen-Index");
    case BrayCurtisIndex: return QStringLiteral("Bray-Curtis");
    case VanDerMaarelIndex: return QStringLiteral("van der Maarel");
    case SharedCount: return QStringLiteral("Anzahl Gemeinsame");
    case TypoPointsIndex: return QStringLiteral("Punkte nach TypoCH");
    case UserPointsIndex: return QStringLiteral("Punkte benutzerdefiniert");
    case DiagnosticSumIndex: return QStringLiteral("Summe Kennart-Indices");
    default: return QString();
    }
}

double LomRese::transformValue(int code, double value)
{
    switch (code) {
    case 0:
        return value > PresenceThreshold ? 1.0 : 0.0;
    case 1:
    case 2:
        return value > PresenceThreshold ? std::sqrt(value) : 0.0;
    default:
        return value;
    }
}

double LomRese::classPoints(const PointParams &p, double cover, double classNumber)
{
    double f2 = 1;
    double f4 = 1;
    if (p.coverThreshold < 0) {
        f2 = (p.lowFactor - 1) * cover / 100 + 1;
        f4 = (p.highFactor - 1) * cover / 100 + 1;
    } else if (cover > p.coverThreshold) {
        f2 = p.lowFactor;
        f4 = p.highFactor;
    }
    return pointsOfClass(p, f2, f4, classNumber);
}

void LomRese::setReferenceMaps(const QList<SpeciesValueMap> &coverMaps, const QList<SpeciesValueMap> &numberMaps)
{
    referenceCoverMaps = coverMaps;
    referenceNumberMaps = numberMaps;
    speciesIds.clear();
    referenceCounts.clear();
    for (const SpeciesValueMap &map : coverMaps)
        referenceCounts.append(int(map.size()));
    buildIndex(referenceCoverMaps, coverIndex);
    buildIndex(referenceNumberMaps, numberIndex);
    sums.valid = false;
}

void LomRese::buildIndex(const QList<SpeciesValueMap> &maps, ReferenceIndex &index)
{
    index.postings.clear();
    index.columnValues.clear();
    for (int j = 0; j < maps.size(); ++j) {
        QVector<double> values;
        values.reserve(maps.at(j).size());
        QString previous;
        bool first = true;
        for (auto it = maps.at(j).cbegin(); it != maps.at(j).cend(); ++it) {
            values.append(it.value());
            // Equal names are neighbours in the map; only the first of them is ever matched.
            if (!first && it.key() == previous)
                continue;
            first = false;
            previous = it.key();
            auto found = speciesIds.constFind(it.key());
            int id = found == speciesIds.cend() ? int(speciesIds.size()) : found.value();
            if (found == speciesIds.cend())
                speciesIds.insert(it.key(), id);
            if (index.postings.size() <= id)
                index.postings.resize(id + 1);
            index.postings[id].append(Posting{j, it.value()});
        }
        index.columnValues.append(values);
    }
}

const LomRese::ReferenceSums &LomRese::referenceSums(bool numbers, int t3, const PointParams &user)
{
    if (sums.valid && sums.numbers == numbers && sums.t3 == t3 && sums.user == user)
        return sums;
    const ReferenceIndex &index = numbers ? numberIndex : coverIndex;
    const int m = int(index.columnValues.size());
    sums = ReferenceSums();
    sums.valid = true;
    sums.numbers = numbers;
    sums.t3 = t3;
    sums.user = user;
    sums.sf.fill(0, m);
    sums.qf.fill(0, m);
    sums.points.fill(0, m);
    // The reference relevé's own points: factors 1, or with a negative threshold the
    // factors the threshold itself gives.
    double f2 = 1;
    double f4 = 1;
    if (user.coverThreshold < 0) {
        f2 = (user.lowFactor - 1) * user.coverThreshold / 100 + 1;
        f4 = (user.highFactor - 1) * user.coverThreshold / 100 + 1;
    }
    for (int j = 0; j < m; ++j) {
        for (double v : index.columnValues.at(j)) {
            const double t = transformValue(t3, v);
            sums.sf[j] += t;
            sums.qf[j] += t * t;
            sums.points[j] += pointsOfClass(user, f2, f4, v);
        }
    }
    return sums;
}

int LomRese::computeIndices(int releveColumn, int indexBits, const PointParams &typo, const PointParams &user,
                            int ranks, QList<SimilarityResult> &results)
{
    const DetCodeParams d = comparisonDetCode(settings);
    const int t2 = d.coverWeight1;
    const int t3 = d.coverWeight2;
    const int t4 = d.pointsWeight;
    const bool numbers = (indexBits & PointIndexBits) != 0;
    const ReferenceIndex &index = numbers ? numberIndex : coverIndex;
    const int m = int(referenceCounts.size());
    const ReferenceSums &refSums = referenceSums(numbers, t3, user);

    const int nR = int(releveMap.size());
    double sr = 0;
    double qr = 0;
    if (indexBits & (BrayCurtisIndex | VanDerMaarelIndex)) {
        for (double v : releveMap) {
            const double t = transformValue(t2, v);
            sr += t;
            qr += t * t;
        }
    }

    QVector<int> e(m, 0);
    QVector<double> x(m, 0), mins(m, 0), g(m, 0), k(m, 0), typoSum(m, 0), userSum(m, 0);
    for (auto it = releveMap.cbegin(); it != releveMap.cend(); ++it) {
        const auto found = speciesIds.constFind(it.key());
        if (found == speciesIds.cend() || found.value() >= index.postings.size())
            continue;
        const double a = it.value();
        const double ga = transformValue(t2, a);
        const double ka = t4 == 0 ? (a > PresenceThreshold ? 1.0 : 0.0) : transformValue(t4, a);
        for (const Posting &post : index.postings.at(found.value())) {
            const int j = post.column;
            const double b = post.value;
            ++e[j];
            x[j] += a * b;
            mins[j] += std::min(a, b);
            g[j] += ga;
            k[j] += ka * b;
            if (indexBits & TypoPointsIndex)
                typoSum[j] += std::round(classPoints(typo, a, b));
            if (indexBits & UserPointsIndex)
                userSum[j] += classPoints(user, a, b);
        }
    }

    int total = 0;
    IndexValues values;
    values.reserve(size_t(m));
    for (int bit : SimilarityIndexBits) {
        if (!(indexBits & bit))
            continue;
        values.clear();
        for (int j = 0; j < m; ++j) {
            const int nRef = referenceCounts.at(j);
            const double ej = e.at(j);
            double v = 0;
            switch (bit) {
            case JaccardIndex:
                v = nR + nRef < 1 ? 0 : ej / (nR + nRef - ej);
                break;
            case ShareOfReleve:
                v = nR < 1 ? 0 : ej / nR;
                break;
            case ShareOfReference:
                v = nRef < 1 ? 0 : ej / nRef;
                break;
            case SoerensenIndex:
                v = nR + nRef < 1 ? 0 : 2 * ej / (nR + nRef);
                break;
            case BrayCurtisIndex: {
                const double s = sr + refSums.sf.at(j);
                v = s <= 0 ? 0 : 2 * mins.at(j) / s;
                break;
            }
            case VanDerMaarelIndex: {
                const double s = qr + refSums.qf.at(j) - x.at(j);
                v = s <= 0 ? 0 : x.at(j) / s;
                break;
            }
            case SharedCount:
                v = g.at(j);
                break;
            case TypoPointsIndex:
                v = typoSum.at(j);
                break;
            case UserPointsIndex:
                v = userSum.at(j);
                if (user.normalise) {
                    // A reference relevé without points gives 0 rather than 0 / 0.
                    const double p = refSums.points.at(j);
                    v = p == 0 ? 0 : v / p;
                }
                break;
            default:
                v = k.at(j);
                break;
            }
            values.emplace_back(v, j);
        }
        total += rankReferences(values, bit, ranks, releveColumn, results);
    }
    return total;
}

int LomRese::rankReferences(const IndexValues &values, int indexBit, int ranks, int releveColumn,
                            QList<SimilarityResult> &results)
{
    if (values.empty())
        return 0;
    const int n = int(values.size());
    const int wanted = ranks > 0 ? ranks : n;
    // The order of a multimap of value to column filled in column order, new equal keys
    // before the older ones: value ascending, equal values by descending column.
    auto before = [](const std::pair<double, int> &a, const std::pair<double, int> &b) {
        return a.first < b.first || (a.first == b.first && a.second > b.second);
    };
    IndexValues order;
    if (wanted < n) {
        // Only the best `wanted` values and those equal to the last of them can be picked.
        IndexValues copy(values);
        std::nth_element(copy.begin(), copy.begin() + (n - wanted), copy.end(), before);
        const double threshold = copy.at(size_t(n - wanted)).first;
        for (const auto &entry : values)
            if (entry.first >= threshold)
                order.push_back(entry);
    } else {
        order = values;
    }
    std::sort(order.begin(), order.end(), before);
    QList<double> valueList;
    QList<int> columns;
    valueList.reserve(qsizetype(order.size()));
    columns.reserve(qsizetype(order.size()));
    for (const auto &entry : order) {
        valueList.append(entry.first);
        columns.append(entry.second);
    }
    for (int r = 0; r < wanted && !valueList.isEmpty(); ++r) {
        const int w = pickTopTie(valueList);
        results.append(SimilarityResult{indexBit, r, valueList.at(w), columns.at(w), releveColumn});
        valueList.removeAt(w);
        columns.removeAt(w);
    }
    return wanted;
}
