// The determination of relevés against a reference table: names, value maps, indices and ranked output.
#include "lomrese.h"

#include "comparisonrows.h"
#include "coverreading.h"
#include "hashtables.h"

#include "covercodes.h"
#include "detcode.h"
#include "interaction.h"
#include "lomartdbmodel.h"
#include "lombuf.h"
#include "lomsel.h"
#include "lomsettings.h"
#include "lookuprequest.h"
#include "memoryshortage.h"
#include "messages.h"
#include "numbertext.h"
#include "parallelwork.h"
#include "taxonname.h"
#include "workfeedback.h"

#include <algorithm>

namespace {

// The rows whose `kept` entry is set (all without one) in the order of a species value map:
// by name, equal names the lower row first (a name inserted later comes before the equal
// ones).
std::vector<int> rowsInMapOrder(const QStringList &names, const std::vector<char> &kept)
{
    std::vector<int> order;
    order.reserve(size_t(names.size()));
    for (int t = 0; t < names.size(); ++t)
        if (kept.empty() || kept[size_t(t)])
            order.push_back(t);
    std::sort(order.begin(), order.end(), [&names](int a, int b) {
        const int c = names.at(a).compare(names.at(b));
        return c < 0 || (c == 0 && a > b);
    });
    return order;
}

}   // namespace

QString LomRese::referenceCell(const SimilarityRequest &request, int row, int column)
{
    return request.reference ? request.reference->getCellText({KopfDataArea, row, column}) : QString();
}

QString LomRese::referenceLabel(const SimilarityRequest &request, const QList<int> &rows, int column)
{
    QString label;
    for (int row : rows) {
        if (!label.isEmpty())
            label += QLatin1Char(' ');
        label += referenceCell(request, row, column);
    }
    return label;
}

QStringList LomRese::comparableNames(const LomBuf &doc, bool lookUp, WorkFeedback &feedback, int offset) const
{
    LookupRequest lookupRequest;
    lookupRequest.kind = LookupNameService;
    lookupRequest.code = LookupAcceptedName;
    const int rows = doc.artRowCount();
    QStringList names;
    names.reserve(rows);
    auto comparable = [&](const QString &name) {
        QString newName;
        if (lookUp && speciesDb) {
            int answer = 0;
            newName = speciesDb->lookup(name, lookupRequest, answer);
            // A name that stands for several taxa is not put for one of them.
            if (answer == AnswerYes)
                newName.clear();
        }
        // A name that the list does not hold (or holds as several taxa) is compared as
        // without the look-up, so that its authors do not keep it apart.
        if (newName.isEmpty())
            newName = comparableTaxonName(name, speciesDb ? &speciesDb->rankCodes : nullptr);
        return newName.isEmpty() ? name : newName;
    };
    // The names in order, the window moved and Cancel asked about every 20 ms: looking names
    // up in a large species list takes its time.
    feedback.runInOrder(
        rows, [&](int i) { names << comparable(doc.getCellText({ArtHeadArea, i, 1})); },
        [offset](int done) { return offset + done; });
    return names;
}

LomRese::ComparedNames LomRese::readComparedNames(const SimilarityRequest &request, WorkFeedback &feedback) const
{
    const DetCodeParams d = comparisonDetCode(settings);
    LomBuf *reference = request.reference;
    const int releveRows = table->artRowCount();
    ComparedNames names;
    // The relevés are compared by their names made comparable, without the rows of an
    // uncertain determination ("cf.") when those are left out; the open table keeps its
    // names and rows. The reference's names are rewritten.
    names.releves = comparableNames(*table, d.option2 > 0, feedback, 0);
    if (feedback.isCanceled())
        return names;
    names.kept.assign(size_t(releveRows), 1);
    if (d.option1 > 0)
        for (int t = 0; t < releveRows; ++t)
            if (table->getCellText({ArtHeadArea, t, 1}).contains(QLatin1String("cf.")))
                names.kept[size_t(t)] = 0;
    if (reference) {
        names.reference = comparableNames(*reference, d.option3 > 0, feedback, releveRows);
        if (feedback.isCanceled())
            return names;
        for (int i = 0; i < reference->artRowCount(); ++i)
            if (reference->getCellText({ArtHeadArea, i, 1}) != names.reference.at(i))
                reference->setCellText({ArtHeadArea, i, 1}, names.reference.at(i));
    }
    return names;
}

void LomRese::numberSpecies(const ComparedNames &names)
{
    // Species ids in the order of the names of both tables, so that each table's rows in
    // map order come with ascending ids.
    speciesIds.clear();
    QStringList allNames = names.reference;
    for (int t = 0; t < names.releves.size(); ++t)
        if (names.kept[size_t(t)])
            allNames << names.releves.at(t);
    allNames.sort(Qt::CaseSensitive);
    allNames.removeDuplicates();
    for (const QString &name : allNames)
        speciesIdOf(name);
}

std::vector<int> LomRese::speciesIdsOf(const QStringList &names, const std::vector<int> &rows) const
{
    std::vector<int> ids;
    ids.reserve(rows.size());
    for (int t : rows)
        ids.push_back(speciesIds.value(names.at(t)));
    return ids;
}

bool LomRese::readReferenceEntries(const SimilarityRequest &request, bool naAsTrace, const QStringList &names,
                                   int &invalid, WorkFeedback &feedback)
{
    const LomBuf *reference = request.reference;
    const int speciesCount = int(speciesIds.size());
    const int referenceColumns = reference ? reference->columnCount() : 0;
    // The reference's cover values, and its plain numbers only when a point index reads them.
    std::vector<CellReading> readings{
        {ReadAsCover{request.referenceTransform, naAsTrace}, mergeRuleOf(request.referenceTransform), &coverIndex}};
    numberIndex = ReferenceIndex();
    numberIndex.start.assign(size_t(speciesCount) + 1, 0);
    if (request.indexBits & PointIndexBits)
        readings.push_back(
            {ReadAsCover{CoverTransform{0, 0, CoverCodeKind::Num, 0}, naAsTrace}, MergeRule::Largest, &numberIndex});
    const std::vector<int> order = rowsInMapOrder(names, {});
    if (!readBySpecies(reference ? *reference : *table, order, speciesIdsOf(names, order), speciesCount,
                       referenceColumns, readings, invalid, feedback))
        return false;
    fillOrThrow(referenceCounts, 0, referenceColumns);
    for (const Posting &post : coverIndex.postings)
        ++referenceCounts[post.column];
    sums.valid = false;
    return true;
}

bool LomRese::readReleveEntries(const SimilarityRequest &request, bool naAsTrace, const ComparedNames &names,
                                int &invalid, WorkFeedback &feedback)
{
    const int columns = table->columnCount();
    releveCount = columns;
    std::vector<CellReading> readings{
        {ReadAsCover{request.releveTransform, naAsTrace}, mergeRuleOf(request.releveTransform), &releveIndex}};
    const std::vector<int> order = rowsInMapOrder(names.releves, names.kept);
    if (!readBySpecies(*table, order, speciesIdsOf(names.releves, order), int(speciesIds.size()), columns, readings,
                       invalid, feedback))
        return false;
    // The ranking compares one relevé at a time: its entries filed by relevé.
    releveColumns = ReferenceIndex();
    return request.ranks <= 0 || transposedIndex(releveIndex, columns, feedback, releveColumns);
}

bool LomRese::readForDetermination(const SimilarityRequest &request, QWidget *parent, bool naAsTrace,
                                   InvalidCoverCounts &invalid, int threads)
{
    invalid = InvalidCoverCounts();
    const DetCodeParams d = comparisonDetCode(settings);
    BusyCursor busy;
    const int rows = table->artRowCount() + (request.reference ? request.reference->artRowCount() : 0);
    WorkFeedback feedback(d.option2 > 0 || d.option3 > 0 ? QStringLiteral("Daten einlesen und abgleichen ...")
                                                         : QStringLiteral("Daten einlesen ..."),
                          rows, 10, parent, threads);
    const ComparedNames names = readComparedNames(request, feedback);
    if (feedback.isCanceled())
        return false;
    numberSpecies(names);
    if (!readReferenceEntries(request, naAsTrace, names.reference, invalid.reference, feedback)
        || !readReleveEntries(request, naAsTrace, names, invalid.releves, feedback) || feedback.isCanceled())
        return false;
    feedback.close();
    return true;
}

bool LomRese::computeDetermination(SimilarityRequest &request, QWidget *parent, int threads)
{
    request.typoPoints = pointParams(false);
    request.userPoints = pointParams(true);
    results.clear();
    BusyCursor busy;
    return request.ranks > 0 ? rankAll(request, parent, threads) : writeAllValues(request, parent, threads);
}

bool LomRese::rankAll(SimilarityRequest &request, QWidget *parent, int threads)
{
    const int columns = releveColumns.start.empty() ? 0 : releveCount;
    const IndexPlan plan = planIndices(request.indexBits, request.typoPoints, request.userPoints);
    constexpr int Step = 100;
    WorkFeedback feedback(QStringLiteral("Bestimmen ..."), columns, Step, parent, threads);
    // Each thread ranks whole relevés with working memory of its own; the results are
    // joined in relevé order afterwards, where equal values are picked at random.
    std::vector<RankedReleve> ranked(static_cast<size_t>(columns));
    PerWorker<Scratch> scratch(columns, feedback.threads());
    const bool done = feedback.run(
        columns,
        [&](int i, int worker) {
            rankReleve(postingsOf(releveColumns, i), i, plan, request.ranks, ranked[size_t(i)], scratch.of(worker));
        },
        [](int finished) { return finished; });
    if (!done)
        return false;
    for (int i = 0; i < columns; ++i) {
        appendRanked(ranked[size_t(i)], i, results);
        request.resultsPerReleve = ranked[size_t(i)].total;
    }
    // A Cancel pressed while the results were joined is taken before the window goes and the
    // table is written.
    return !feedback.isCanceled();
}

void LomRese::writeDetermination(const QList<SimilarityResult> &ranked, LomBuf *target, SimilarityRequest request)
{
    if (request.referenceRows.isEmpty())
        request.referenceRows.resize(1);
    request.referenceRows.setBit(0);
    const int next = writeRankedLists(ranked, target, request, target->kopfRowCount());
    writeUnitSummaries(ranked, target, request, next);
}

int LomRese::writeRankedLists(const QList<SimilarityResult> &ranked, LomBuf *target, const SimilarityRequest &request,
                              int first)
{
    if ((request.countPerUnit || request.meanPerUnit) && !request.keepRankedLists)
        return first;
    // The results of each (index, rank) pair in result order, the pairs in order of first appearance.
    QList<QPair<int, int>> pairs;
    HashMap<QPair<int, int>, QList<int>> members;
    for (int i = 0; i < ranked.size(); ++i) {
        const QPair<int, int> key(ranked.at(i).index, ranked.at(i).rank);
        const auto [it, added] = members.tryInsert(key, {});
        if (added)
            pairs.append(key);
        it->second.append(i);
    }
    const QList<int> shown = setBitPositions(request.referenceRows);
    const LomBuf *reference = request.reference;
    int b = first;
    for (const QPair<int, int> &pair : pairs) {
        insertLabelledRow(target, b, QStringLiteral("C"), QString());
        insertLabelledRow(target, b, QStringLiteral("T"), indexName(pair.first));
        insertLabelledRow(target, b, QStringLiteral("T"), QStringLiteral("Rang ") + QString::number(pair.second + 1));
        const int numberRow = b;
        insertLabelledRow(target, b, QStringLiteral("I"), QStringLiteral("Laufnummer Referenz"));
        const int valueRow = b;
        insertLabelledRow(target, b, QStringLiteral("F"), QStringLiteral("Index-Wert"));
        const int firstShown = b;
        for (int i : shown) {
            const QString type = reference ? reference->getCellText({KopfHeadArea, i, 0}) : QString();
            const QString label = reference ? reference->getCellText({KopfHeadArea, i, 1}) : QString();
            insertLabelledRow(target, b, type, label);
        }
        for (int position : members.value(pair)) {
            const SimilarityResult &r = ranked.at(position);
            target->setCellText({KopfDataArea, numberRow, r.releveColumn}, QString::number(r.referenceColumn + 1));
            target->setCellText({KopfDataArea, valueRow, r.releveColumn}, formatNumber(r.value));
            if (r.value < request.minIndex)
                continue;
            for (int m = 0; m < shown.size(); ++m)
                target->setCellText({KopfDataArea, firstShown + m, r.releveColumn},
                                    referenceCell(request, shown.at(m), r.referenceColumn));
        }
    }
    return b;
}
