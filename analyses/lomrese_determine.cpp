// The determination of relevés against a reference table: names, value maps, indices and ranked output.
#include "lomrese.h"

#include "comparisonrows.h"
#include "coverreading.h"

#include "covercodes.h"
#include "detcode.h"
#include "interaction.h"
#include "lomartdbmodel.h"
#include "lombuf.h"
#include "lomprogress.h"
#include "lomsel.h"
#include "lomsettings.h"
#include "lookuprequest.h"
#include "messages.h"
#include "numbertext.h"
#include "parallelwork.h"
#include "taxonname.h"

#include <QHash>
#include <QVector>

#include <algorithm>
#include <memory>
#include <numeric>

namespace {

// The species rows of a table in the order of a species value map: by name, equal names
// the lower row first (a name inserted later comes before the equal ones).
QVector<int> rowsInMapOrder(const LomBuf &doc, QStringList &names)
{
    const int rows = doc.artRowCount();
    names.clear();
    names.reserve(rows);
    for (int t = 0; t < rows; ++t)
        names << doc.getCellText({ArtHeadArea, t, 1});
    QVector<int> order(rows);
    std::iota(order.begin(), order.end(), 0);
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

void LomRese::normaliseNames(LomBuf *doc, bool lookUp, bool dropCf, LomProgress *progress, int offset)
{
    LookupRequest lookupRequest;
    lookupRequest.kind = LookupNameService;
    lookupRequest.code = LookupAcceptedName;
    const int rows = doc->artRowCount();
    for (int i = 0; i < rows; ++i) {
        if (progress)
            progress->setProgress(offset + i);
        const QString name = doc->getCellText({ArtHeadArea, i, 1});
        if (dropCf && name.contains(QLatin1String("cf.")))
            doc->markLine(QLatin1Char('a'), i);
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
        if (!newName.isEmpty())
            doc->setCellText({ArtHeadArea, i, 1}, newName);
    }
    if (dropCf)
        doc->deleteMarkedRows(QLatin1Char('a'));
}

bool LomRese::readForDetermination(const SimilarityRequest &request, QWidget *parent, bool naAsTrace,
                                   InvalidCoverCounts &invalid)
{
    invalid = InvalidCoverCounts();
    readReleves.clear();
    LomBuf *reference = request.reference;
    const DetCodeParams d = comparisonDetCode(settings);
    const bool dropCf = d.option1 > 0;
    const bool lookUpReleves = d.option2 > 0;
    const bool lookUpReference = d.option3 > 0;
    BusyCursor busy;
    const int referenceRows = reference ? reference->artRowCount() : 0;
    LomProgress progress(lookUpReleves || lookUpReference ? QStringLiteral("Daten einlesen und abgleichen ...")
                                                          : QStringLiteral("Daten einlesen ..."),
                         referenceRows + table->artRowCount(), 10, parent);
    workCopy->appendRows(table, true, nullptr);
    workCopy->unmarkLines(QLatin1Char('a'));
    normaliseNames(workCopy, lookUpReleves, dropCf, &progress, 0);
    if (reference)
        normaliseNames(reference, lookUpReference, false, &progress, table->artRowCount());
    if (progress.wasCancelled())
        return false;

    // The reference read once, row by row in map order: cover values and plain numbers.
    speciesIds.clear();
    QStringList names;
    const int referenceColumns = reference ? reference->columnCount() : 0;
    QVector<ReleveEntries> covers(referenceColumns);
    QVector<ReleveEntries> numbers(referenceColumns);
    PooledCovers referenceCovers(ReadAsCover{request.referenceTransform, naAsTrace});
    const MergeRule referenceRule = mergeRuleOf(request.referenceTransform);
    PooledCovers plainNumbers(ReadAsCover{CoverTransform{0, 0, CoverCodeKind::Num, 0}, naAsTrace});
    if (reference) {
        for (int t : rowsInMapOrder(*reference, names)) {
            const int id = speciesIdOf(names.at(t));
            reference->forEachFilledCellPooled(ArtDataArea, t, [&](int c, std::uint32_t pooled, const QString &entry) {
                if (c >= referenceColumns)
                    return;
                const double cover = counted(referenceCovers(pooled, entry), invalid.reference);
                if (cover > PresenceThreshold)
                    addEntry(covers[c], id, cover, referenceRule);
                const double number = plainNumbers(pooled, entry).value;
                if (number > PresenceThreshold)
                    addEntry(numbers[c], id, number, MergeRule::Largest);
            });
        }
    }
    setReferenceColumns(covers, numbers);
    QVector<ReleveEntries>().swap(covers);
    QVector<ReleveEntries>().swap(numbers);

    // The relevés likewise; names that no reference relevé holds get ids of their own.
    readReleves.resize(workCopy->columnCount());
    PooledCovers releveCovers(ReadAsCover{request.releveTransform, naAsTrace});
    const MergeRule releveRule = mergeRuleOf(request.releveTransform);
    for (int t : rowsInMapOrder(*workCopy, names)) {
        const int id = speciesIdOf(names.at(t));
        workCopy->forEachFilledCellPooled(ArtDataArea, t, [&](int c, std::uint32_t pooled, const QString &entry) {
            if (c >= readReleves.size())
                return;
            const double cover = counted(releveCovers(pooled, entry), invalid.releves);
            if (cover > PresenceThreshold)
                addEntry(readReleves[c], id, cover, releveRule);
        });
    }
    progress.closeProgress();
    return true;
}

bool LomRese::computeDetermination(SimilarityRequest &request, QWidget *parent, int threads)
{
    request.typoPoints = pointParams(false);
    request.userPoints = pointParams(true);
    results.clear();
    BusyCursor busy;
    return request.ranks > 0 ? rankAll(readReleves, request, parent, threads)
                             : writeAllValues(readReleves, request, parent, threads);
}

bool LomRese::rankAll(const QVector<ReleveEntries> &releves, SimilarityRequest &request, QWidget *parent, int threads)
{
    const int columns = int(releves.size());
    const IndexPlan plan = planIndices(request.indexBits, request.typoPoints, request.userPoints);
    constexpr int Step = 100;
    LomProgress progress(QStringLiteral("Bestimmen ..."), columns, Step, parent);
    // Each thread ranks whole relevés with working memory of its own; the results are
    // joined in relevé order afterwards, where equal values are picked at random.
    std::vector<RankedReleve> ranked(static_cast<size_t>(columns));
    std::vector<std::unique_ptr<Scratch>> scratch(size_t(workerThreads(columns, threads)));
    const bool done = runInParallel(
        columns, threads,
        [&](int i, int worker) {
            std::unique_ptr<Scratch> &own = scratch[size_t(worker)];
            if (!own)
                own = std::make_unique<Scratch>();
            rankReleve(releves.at(i), i, plan, request.ranks, ranked[size_t(i)], *own);
        },
        [&progress](int finished) { return progress.advanceTo(finished); });
    if (!done)
        return false;
    for (int i = 0; i < columns; ++i) {
        appendRanked(ranked[size_t(i)], i, results);
        request.resultsPerReleve = ranked[size_t(i)].total;
    }
    return true;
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
    QHash<QPair<int, int>, QList<int>> members;
    for (int i = 0; i < ranked.size(); ++i) {
        const QPair<int, int> key(ranked.at(i).index, ranked.at(i).rank);
        auto it = members.find(key);
        if (it == members.end()) {
            pairs.append(key);
            it = members.insert(key, {});
        }
        it->append(i);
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
