// The comparison object's records, transforms and the ten similarity indices with their ranking.
#include "lomrese.h"

#include "comparisonrows.h"
#include "coverreading.h"
#include "similaritysums.h"

#include "covercodes.h"
#include "detcode.h"
#include "lombuf.h"
#include "lomsettings.h"
#include "memoryshortage.h"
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

}   // namespace

LomRese::LomRese(LomBuf *table_, lomArtDbModel *speciesDb_, lomSettings *settings_)
    : settings(settings_), speciesDb(speciesDb_), table(table_)
{
}

LomRese::~LomRese() = default;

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

LomRese::MergeRule LomRese::mergeRuleOf(const CoverTransform &transform)
{
    if (transform.method == CoverPresence || transform.inputKind == CoverCodeKind::Text)
        return MergeRule::Largest;   // present is present
    if (transform.inputKind == CoverCodeKind::Num)
        return MergeRule::Sum;   // numbers of individuals, shoots, weights
    return MergeRule::Overlap;   // covers in percent, coded or not
}

double LomRese::merged(double first, double second, MergeRule rule)
{
    switch (rule) {
    case MergeRule::Largest:
        return std::max(first, second);
    case MergeRule::Sum:
        return first + second;
    case MergeRule::Overlap:
        break;
    }
    // A percentage above 100 covers the whole plot.
    return 100.0 - (100.0 - std::min(first, 100.0)) * (100.0 - std::min(second, 100.0)) / 100.0;
}

void LomRese::addEntry(ReleveEntries &entries, int id, double value, MergeRule rule)
{
    if (entries.empty() || entries.back().column != id) {
        entries.emplace_back(id, value);
        return;
    }
    entries.back().value = merged(entries.back().value, value, rule);
}

LomRese::ReleveEntries LomRese::entriesOf(const SpeciesValueMap &map, MergeRule rule)
{
    ReleveEntries entries;
    entries.reserve(size_t(map.size()));
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        addEntry(entries, speciesIdOf(it.key()), it.value(), rule);
    return entries;
}

void LomRese::setReferenceMaps(const QList<SpeciesValueMap> &coverMaps, const QList<SpeciesValueMap> &numberMaps)
{
    // The ids follow the names' order, so that each column's entries come in id order, as
    // when the reference is read from its table.
    speciesIds.clear();
    QStringList names;
    for (const QList<SpeciesValueMap> *maps : {&coverMaps, &numberMaps})
        for (const SpeciesValueMap &map : *maps)
            names += map.uniqueKeys();
    names.sort(Qt::CaseSensitive);
    names.removeDuplicates();
    for (const QString &name : names)
        speciesIdOf(name);
    QVector<ReleveEntries> covers;
    for (const SpeciesValueMap &map : coverMaps)
        covers.append(entriesOf(map, MergeRule::Overlap));
    QVector<ReleveEntries> numbers;
    for (const SpeciesValueMap &map : numberMaps)
        numbers.append(entriesOf(map, MergeRule::Largest));
    setReferenceColumns(covers, numbers);
}

void LomRese::setReferenceColumns(const QVector<ReleveEntries> &coverColumns, const QVector<ReleveEntries> &numberColumns)
{
    referenceCounts.clear();
    for (const ReleveEntries &column : coverColumns)
        referenceCounts.append(int(column.size()));
    buildIndex(coverColumns, coverIndex);
    buildIndex(numberColumns, numberIndex);
    sums.valid = false;
}

int LomRese::speciesIdOf(const QString &name)
{
    const auto found = speciesIds.constFind(name);
    if (found != speciesIds.cend())
        return found.value();
    const int id = int(speciesIds.size());
    speciesIds.insert(name, id);
    return id;
}

void LomRese::buildIndex(const QVector<ReleveEntries> &columns, ReferenceIndex &index)
{
    const size_t species = size_t(speciesIds.size());
    index.start.assign(species + 1, 0);
    for (const ReleveEntries &column : columns)
        for (const Posting &entry : column)
            ++index.start[size_t(entry.column) + 1];
    for (size_t i = 0; i < species; ++i)
        index.start[i + 1] += index.start[i];
    index.postings.resize(size_t(index.start.back()));
    std::vector<int> next(index.start.begin(), index.start.end() - 1);
    for (int j = 0; j < columns.size(); ++j)
        for (const Posting &entry : columns.at(j))
            index.postings[size_t(next[size_t(entry.column)]++)] = Posting{j, entry.value};
}

const LomRese::ReferenceSums &LomRese::referenceSums(bool numbers, int t3, const PointParams &user)
{
    if (sums.valid && sums.numbers == numbers && sums.t3 == t3 && sums.user == user)
        return sums;
    const ReferenceIndex &index = numbers ? numberIndex : coverIndex;
    const int m = int(referenceCounts.size());
    sums = ReferenceSums();
    sums.valid = true;
    sums.numbers = numbers;
    sums.t3 = t3;
    sums.user = user;
    fillOrThrow(sums.sf, 0.0, m);
    fillOrThrow(sums.qf, 0.0, m);
    fillOrThrow(sums.points, 0.0, m);
    // The reference relevé's own points: factors 1, or with a negative threshold the
    // factors the threshold itself gives.
    double f2 = 1;
    double f4 = 1;
    if (user.coverThreshold < 0) {
        f2 = (user.lowFactor - 1) * user.coverThreshold / 100 + 1;
        f4 = (user.highFactor - 1) * user.coverThreshold / 100 + 1;
    }
    // Species by species, so that each column's sums add its entries in their map order.
    for (const Posting &post : index.postings) {
        const double t = transformValue(t3, post.value);
        sums.sf[post.column] += t;
        sums.qf[post.column] += t * t;
        sums.points[post.column] += pointsOfClass(user, f2, f4, post.value);
    }
    return sums;
}

LomRese::IndexPlan LomRese::planIndices(int indexBits, const PointParams &typo, const PointParams &user)
{
    const DetCodeParams d = comparisonDetCode(settings);
    IndexPlan plan;
    plan.indexBits = indexBits;
    plan.typo = typo;
    plan.user = user;
    plan.t2 = d.coverWeight1;
    plan.t3 = d.coverWeight2;
    plan.t4 = d.pointsWeight;
    plan.numbers = (indexBits & PointIndexBits) != 0;
    plan.index = plan.numbers ? &numberIndex : &coverIndex;
    plan.refSums = &referenceSums(plan.numbers, plan.t3, user);
    return plan;
}

void LomRese::SharedSums::prepare(unsigned need, size_t size)
{
    // Each sum's list is made on its first use and stays zero between relevés.
    const auto ensure = [need, size](unsigned bit, auto &list) {
        if ((need & bit) && list.size() != size)
            list.assign(size, 0);
    };
    ensure(SumCount, e);
    ensure(SumProducts, x);
    ensure(SumMinima, mins);
    ensure(SumShared, g);
    ensure(SumDiagnostic, k);
    ensure(SumPoints, typo);
    ensure(SumPoints, user);
    kept = need;
}

SumTargets LomRese::SharedSums::targets()
{
    return SumTargets{e.data(), x.data(), mins.data(), g.data(), k.data(), typo.data(), user.data()};
}

void LomRese::SharedSums::clear()
{
    // A whole list costs no more than computing an index's values for every column.
    if (kept & SumCount)
        std::fill(e.begin(), e.end(), 0);
    for (auto [bit, list] : {std::pair{SumProducts, &x}, std::pair{SumMinima, &mins}, std::pair{SumShared, &g},
                             std::pair{SumDiagnostic, &k}, std::pair{SumPoints, &typo}, std::pair{SumPoints, &user}})
        if (kept & bit)
            std::fill(list->begin(), list->end(), 0.0);
    kept = 0;
}

void LomRese::addToTotals(ReleveTotals &totals, double value, int indexBits, int t2)
{
    ++totals.count;
    if (indexBits & (BrayCurtisIndex | VanDerMaarelIndex)) {
        const double t = transformValue(t2, value);
        totals.sr += t;
        totals.qr += t * t;
    }
}

LomRese::ReleveTotals LomRese::releveTotals(PostingRange releve, int indexBits, int t2)
{
    ReleveTotals totals;
    for (const Posting &entry : releve)
        addToTotals(totals, entry.value, indexBits, t2);
    return totals;
}

namespace {

// The order of a multimap of value to column filled in column order, new equal keys
// before the older ones: value ascending, equal values by descending column.
bool rankedBefore(const std::pair<double, int> &a, const std::pair<double, int> &b)
{
    return a.first < b.first || (a.first == b.first && a.second > b.second);
}

// The `wanted`-th largest of the n values (equal values counted each), for a small wanted;
// one pass with the best values kept in descending order.
template <typename ValueAt>
double nthLargest(int n, int wanted, const ValueAt &valueAt)
{
    std::vector<double> best;
    best.reserve(size_t(wanted) + 1);
    for (int i = 0; i < n; ++i) {
        const double v = valueAt(i);
        if (int(best.size()) == wanted && !(v > best.back()))
            continue;
        best.insert(std::upper_bound(best.begin(), best.end(), v, std::greater<double>()), v);
        if (int(best.size()) > wanted)
            best.pop_back();
    }
    return best.back();
}

// The candidates of ranking n (value, column) pairs into `order`, in rankedBefore order:
// the `ranks` best (all without ranks) and those equal to the last of them. Answers the
// number of ranks wanted, 0 for no values.
template <typename ValueAt, typename ColumnAt>
int rankingCandidates(int n, const ValueAt &valueAt, const ColumnAt &columnAt, int ranks,
                      std::vector<std::pair<double, int>> &order, const double *knownBest = nullptr)
{
    order.clear();
    if (n == 0)
        return 0;
    const int wanted = ranks > 0 ? ranks : n;
    if (wanted == 1 && n > 1 && knownBest) {
        const double best = *knownBest;
        for (int i = 0; i < n; ++i)
            if (valueAt(i) == best)
                order.emplace_back(best, columnAt(i));
    } else if (wanted == 1 && n > 1) {
        // The best value and every entry that equals it, in one pass.
        double best = valueAt(0);
        order.emplace_back(best, columnAt(0));
        for (int i = 1; i < n; ++i) {
            const double v = valueAt(i);
            if (v < best)
                continue;
            if (v > best) {
                best = v;
                order.clear();
            }
            order.emplace_back(v, columnAt(i));
        }
    } else if (wanted < n) {
        double threshold = 0;
        if (wanted <= 32) {
            threshold = nthLargest(n, wanted, valueAt);
        } else {
            std::vector<std::pair<double, int>> copy;
            copy.reserve(size_t(n));
            for (int i = 0; i < n; ++i)
                copy.emplace_back(valueAt(i), columnAt(i));
            std::nth_element(copy.begin(), copy.begin() + (n - wanted), copy.end(), rankedBefore);
            threshold = copy.at(size_t(n - wanted)).first;
        }
        for (int i = 0; i < n; ++i)
            if (valueAt(i) >= threshold)
                order.emplace_back(valueAt(i), columnAt(i));
    } else {
        order.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            order.emplace_back(valueAt(i), columnAt(i));
    }
    std::sort(order.begin(), order.end(), rankedBefore);
    return wanted;
}

// Whether picking from the candidates chooses at random: two neighbours are equal, so that
// the largest left is once held by more than one.
bool picksAtRandom(const std::vector<std::pair<double, int>> &order)
{
    for (size_t i = 1; i < order.size(); ++i)
        if (order[i - 1].first == order[i].first)
            return true;
    return false;
}

// Appends the `wanted` best of the candidates as results, largest first, equal ones in
// random order.
void pickRanked(const std::vector<std::pair<double, int>> &order, int wanted, int indexBit, int releveColumn,
                QList<SimilarityResult> &results, QRandomGenerator64 *generator = nullptr)
{
    QList<double> valueList;
    QList<int> columns;
    valueList.reserve(qsizetype(order.size()));
    columns.reserve(qsizetype(order.size()));
    for (const auto &entry : order) {
        valueList.append(entry.first);
        columns.append(entry.second);
    }
    for (int r = 0; r < wanted && !valueList.isEmpty(); ++r) {
        const int w = pickTopTie(valueList, generator);
        results.append(SimilarityResult{indexBit, r, valueList.at(w), columns.at(w), releveColumn});
        valueList.removeAt(w);
        columns.removeAt(w);
    }
}

// The ranking of n (value, column) pairs: the `ranks` best as results, equal best ones in
// random order; all of them without ranks.
template <typename ValueAt, typename ColumnAt>
int rankBest(int n, const ValueAt &valueAt, const ColumnAt &columnAt, int indexBit, int ranks, int releveColumn,
             QList<SimilarityResult> &results, const double *knownBest = nullptr,
             QRandomGenerator64 *generator = nullptr)
{
    std::vector<std::pair<double, int>> order;
    const int wanted = rankingCandidates(n, valueAt, columnAt, ranks, order, knownBest);
    pickRanked(order, wanted, indexBit, releveColumn, results, generator);
    return wanted;
}

// One relevé's entry against the reference entries of its species.
template <unsigned Need>
struct ReleveEntryKernel {
    template <typename Postings>
    static void add(const SumTargets &t, const Postings &postings, double a, double ga, double ka,
                    const double *typoPoints, const double *userPoints)
    {
        for (const auto &post : postings) {
            const int c = (Need & SumPoints) != 0 ? pointClassOf(post.value) : 0;
            addSharedSpecies<Need>(t, post.column, a, post.value, ga, ka, typoPoints[c], userPoints[c]);
        }
    }
};

// Writes value(j) for the m reference columns to `out` and, when `maxima` is given, appends
// the largest value with its first column and how many columns hold it. A template, so that
// each index's formula is compiled into a plain loop of its own.
template <typename Best, typename Value>
void fillIndexValues(double *out, int m, std::vector<Best> *maxima, const Value &value)
{
    if (maxima && m > 0) {
        Best best{out[0] = value(0), 0, 1};
        for (int j = 1; j < m; ++j) {
            const double v = out[j] = value(j);
            if (v > best.value)
                best = Best{v, j, 1};
            else if (v == best.value)
                ++best.count;
        }
        maxima->push_back(best);
    } else {
        for (int j = 0; j < m; ++j)
            out[j] = value(j);
    }
}

}   // namespace

LomRese::ReleveTotals LomRese::accumulateShared(PostingRange releve, const IndexPlan &plan, int bits,
                                                SharedSums &s) const
{
    const ReferenceIndex &index = *plan.index;
    const unsigned need = sumsRead(bits);
    s.prepare(need, size_t(referenceCounts.size()));
    const SumTargets targets = s.targets();
    for (const Posting &entry : releve) {
        const int id = entry.column;
        if (id < 0 || size_t(id) + 1 >= index.start.size())
            continue;
        const double a = entry.value;
        const double ga = transformValue(plan.t2, a);
        const double ka = diagnosticWeight(plan.t4, a);
        // The points of this cover for a reference class below 1.5, 2.5, 3.5 and above.
        double typoPoints[4] = {0, 0, 0, 0};
        double userPoints[4] = {0, 0, 0, 0};
        if (need & SumPoints) {
            for (int c = 0; c < 4; ++c) {
                typoPoints[c] = std::round(classPoints(plan.typo, a, c + 1.0));
                userPoints[c] = classPoints(plan.user, a, c + 1.0);
            }
        }
        addSums<ReleveEntryKernel>(need, targets, postingsOf(index, id), a, ga, ka, typoPoints, userPoints);
    }
    return releveTotals(releve, bits, plan.t2);
}

QVector<int> LomRese::indexValues(PostingRange releve, const IndexPlan &plan, int bits, Scratch &scratch,
                                  bool maxima) const
{
    SharedSums &shared = scratch.shared;
    const ReleveTotals totals = accumulateShared(releve, plan, bits, shared);
    const int m = int(referenceCounts.size());
    const QVector<int> chosen = chosenIndices(bits);
    scratch.values.resize(size_t(chosen.size()) * size_t(m));
    double *out = scratch.values.data();
    // One relevé throughout, the reference relevés along the row.
    struct ReferencesAlongRow {
        const int *counts;
        const double *sumsF, *squaresF, *points;
        ReleveTotals releve;
        int nR(int) const { return releve.count; }
        int nRef(int j) const { return counts[j]; }
        double sr(int) const { return releve.sr; }
        double sf(int j) const { return sumsF[j]; }
        double qr(int) const { return releve.qr; }
        double qf(int j) const { return squaresF[j]; }
        double ownPoints(int j) const { return points[j]; }
    };
    const ReferenceSums &refSums = *plan.refSums;
    const ReferencesAlongRow pair{referenceCounts.constData(), refSums.sf.constData(), refSums.qf.constData(),
                                  refSums.points.constData(), totals};
    const SumTargets targets = shared.targets();
    std::vector<BestValue> *best = maxima ? &scratch.maxima : nullptr;
    if (best)
        best->clear();
    for (int bit : chosen) {
        fillIndexRow(bit, targets, pair, plan.user.normalise, [out, m, best](const auto &value) {
            fillIndexValues(out, m, best, value);
        });
        out += m;
    }
    shared.clear();
    return chosen;
}

QVector<int> LomRese::chosenIndices(int indexBits)
{
    QVector<int> bits;
    for (int bit : SimilarityIndexBits)
        if (indexBits & bit)
            bits.append(bit);
    return bits;
}

void LomRese::rankReleve(PostingRange releve, int releveColumn, const IndexPlan &plan, int ranks,
                         RankedReleve &ranked, Scratch &scratch) const
{
    // With one rank, the largest values found while computing spare a pass over them, and a
    // single best one is the result at once.
    const bool bestOnly = ranks == 1;
    const QVector<int> bits = indexValues(releve, plan, plan.indexBits, scratch, bestOnly);
    const size_t m = size_t(referenceCounts.size());
    ranked.results.clear();
    ranked.pending.clear();
    ranked.total = 0;
    std::vector<std::pair<double, int>> order;
    for (int b = 0; b < bits.size(); ++b) {
        const BestValue *best = bestOnly && size_t(b) < scratch.maxima.size() ? &scratch.maxima[size_t(b)] : nullptr;
        if (best && best->count == 1 && !std::isnan(best->value)) {
            ranked.results.append(SimilarityResult{bits.at(b), 0, best->value, best->column, releveColumn});
            ranked.total += 1;
            continue;
        }
        const double *values = scratch.values.data() + size_t(b) * m;
        const int wanted = rankingCandidates(
            int(m), [values](int i) { return values[i]; }, [](int i) { return i; }, ranks, order,
            best ? &best->value : nullptr);
        ranked.total += wanted;
        // Equal values are picked at random, relevé after relevé in their order, as one
        // thread would: that waits for appendRanked.
        if (picksAtRandom(order))
            ranked.pending.push_back(PendingRanking{bits.at(b), wanted, int(ranked.results.size()), order});
        else
            pickRanked(order, wanted, bits.at(b), releveColumn, ranked.results);
    }
}

void LomRese::appendRanked(const RankedReleve &ranked, int releveColumn, QList<SimilarityResult> &into) const
{
    int taken = 0;
    for (const PendingRanking &pending : ranked.pending) {
        into.append(ranked.results.mid(taken, pending.at - taken));
        taken = pending.at;
        pickRanked(pending.order, pending.wanted, pending.bit, releveColumn, into, tieGenerator);
    }
    into.append(ranked.results.mid(taken));
}

int LomRese::computeIndices(int releveColumn, int indexBits, const PointParams &typo, const PointParams &user,
                            int ranks, QList<SimilarityResult> &ranked)
{
    const IndexPlan plan = planIndices(indexBits, typo, user);
    Scratch scratch;
    RankedReleve releve;
    const ReleveEntries entries = entriesOf(releveMap, MergeRule::Overlap);
    rankReleve(rangeOf(entries), releveColumn, plan, ranks, releve, scratch);
    appendRanked(releve, releveColumn, ranked);
    return releve.total;
}

int LomRese::rankReferences(const IndexValues &values, int indexBit, int ranks, int releveColumn,
                            QList<SimilarityResult> &results)
{
    return rankBest(
        int(values.size()), [&values](int i) { return values[size_t(i)].first; },
        [&values](int i) { return values[size_t(i)].second; }, indexBit, ranks, releveColumn, results);
}

int LomRese::rankColumns(const double *values, int m, int indexBit, int ranks, int releveColumn,
                         QList<SimilarityResult> &results, const double *best, QRandomGenerator64 *generator)
{
    return rankBest(
        m, [values](int i) { return values[i]; }, [](int i) { return i; }, indexBit, ranks, releveColumn, results,
        best, generator);
}
