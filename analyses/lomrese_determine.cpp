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
#include "taxonname.h"

#include <QHash>
#include <QSet>
#include <QVector>

#include <algorithm>

namespace {

// One species cell converted into the map; the work shared by both readers below.
inline void addEntry(const LomBuf &doc, SpeciesValueMap &map, int row, const QString &entry,
                     const CoverTransform &transform, bool naAsTrace, int &invalidCount)
{
    bool ok = true;
    const double value = transformCover(transform, entry, naAsTrace, false, &ok).value;
    if (!ok)
        ++invalidCount;
    if (value > PresenceThreshold)
        map.insert(doc.getCellText({3, row, 1}), value);
}

// For every column the species rows holding an entry, ascending, found in one pass over the rows.
QVector<QVector<int>> filledRowsByColumn(const LomBuf &doc)
{
    QVector<QVector<int>> filled(doc.columnCount());
    for (int t = 0; t < doc.artRowCount(); ++t) {
        const int end = int(filled.size());
        doc.forEachFilledCell(4, t, [&](int c, const QString &) {
            if (c < end)
                filled[c].append(t);
        });
    }
    return filled;
}

// speciesValueMap over the given rows (the filled ones of the column, in table order).
void speciesValueMapOf(const LomBuf &doc, SpeciesValueMap &map, int column, const QVector<int> &rows,
                       const CoverTransform &transform, bool naAsTrace, int &invalidCount)
{
    map.clear();
    for (int t : rows)
        addEntry(doc, map, t, doc.getCellText({4, t, column}), transform, naAsTrace, invalidCount);
}

} // namespace

void speciesValueMap(const LomBuf &doc, SpeciesValueMap &map, int column, const CoverTransform &transform,
                     bool naAsTrace, int &invalidCount)
{
    map.clear();
    const int rows = doc.artRowCount();
    for (int t = 0; t < rows; ++t) {
        const QString entry = doc.getCellText({4, t, column});
        if (!entry.isEmpty())
            addEntry(doc, map, t, entry, transform, naAsTrace, invalidCount);
    }
}

QString LomRese::referenceCell(const SimilarityRequest &request, int row, int column)
{
    return request.reference ? request.reference->getCellText({2, row, column}) : QString();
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
        const QString name = doc->getCellText({3, i, 1});
        if (dropCf && name.contains(QLatin1String("cf.")))
            doc->artMarks->setMark(i);
        QString newName;
        if (lookUp && speciesDb) {
            int answer = 0;
            newName = speciesDb->lookup(name, lookupRequest, answer);
            // A name that stands for several taxa keeps its text.
            if (answer == AnswerYes)
                newName.clear();
        } else {
            TaxonNameParts parts;
            parts.name = name;
            parts.rankCodes = speciesDb ? &speciesDb->rankCodes : nullptr;
            newName = parseTaxonName(parts);
        }
        if (!newName.isEmpty())
            doc->setCellText({3, i, 1}, newName);
    }
    if (dropCf)
        doc->deleteMarkedRows(QLatin1Char('a'));
}

void LomRese::determine(SimilarityRequest &request, QWidget *parent, bool naAsTrace)
{
    LomBuf *reference = request.reference;
    const DetCodeParams d = comparisonDetCode(settings);
    const bool dropCf = d.option1 > 0;
    const bool lookUpReleves = d.option2 > 0;
    const bool lookUpReference = d.option3 > 0;
    int count1 = 0;
    {
        BusyCursor busy;
        const int referenceRows = reference ? reference->artRowCount() : 0;
        LomProgress progress(lookUpReleves || lookUpReference ? QStringLiteral("Daten einlesen und abgleichen ...")
                                                              : QStringLiteral("Daten einlesen ..."),
                             referenceRows + table->artRowCount(), 10, parent);
        workCopy->appendRows(table, true, nullptr);
        workCopy->artMarks->clearMarks();
        normaliseNames(workCopy, lookUpReleves, dropCf, &progress, 0);
        if (reference)
            normaliseNames(reference, lookUpReference, false, &progress, table->artRowCount());

        QList<SpeciesValueMap> coverMaps;
        QList<SpeciesValueMap> numberMaps;
        const CoverTransform plainNumbers{0, 0, CoverCodeKind::Num, 0};
        const int referenceColumns = reference ? reference->columnCount() : 0;
        // The reference is read by its filled cells, found in one pass over its rows.
        const QVector<QVector<int>> referenceFilled =
            reference ? filledRowsByColumn(*reference) : QVector<QVector<int>>();
        for (int j = 0; j < referenceColumns; ++j) {
            const QVector<int> &rows = referenceFilled.at(j);
            speciesValueMapOf(*reference, workMap, j, rows, request.referenceTransform, naAsTrace, count1);
            coverMaps.append(workMap);
            int unused = 0;
            speciesValueMapOf(*reference, workMap, j, rows, plainNumbers, naAsTrace, unused);
            numberMaps.append(workMap);
        }
        setReferenceMaps(coverMaps, numberMaps);
        progress.closeProgress();
    }

    if (count1 > 0 && (request.indexBits & (BrayCurtisIndex | VanDerMaarelIndex))) {
        const QString text = QStringLiteral("Die Referenz enthält ungültige Deckungen.\nIch habe ")
            + QString::number(count1) + QStringLiteral(" mal solche angetroffen.\n")
            + QStringLiteral(" Der Deckungscode ist vielleicht nicht richtig eingestellt.");
        if (askQuestion(text, QStringLiteral("Trotzdem weiter?")) != AnswerYes)
            return;
    }

    BusyCursor busy;
    const int columns = workCopy->columnCount();
    LomProgress progress(QStringLiteral("Bestimmen ..."), columns, 100, parent);
    request.typoPoints = pointParams(false);
    request.userPoints = pointParams(true);
    results.clear();
    int count2 = 0;
    const QVector<QVector<int>> filled = filledRowsByColumn(*workCopy);
    for (int i = 0; i < columns; ++i) {
        progress.setProgress(i);
        speciesValueMapOf(*workCopy, releveMap, i, filled.at(i), request.releveTransform, naAsTrace, count2);
        request.resultsPerReleve = computeIndices(i, request.indexBits, request.typoPoints, request.userPoints,
                                                  request.ranks, results);
    }
    warnInvalidCovers(count2);
    progress.closeProgress();
    writeDetermination(results, table, request);
}

void LomRese::writeDetermination(const QList<SimilarityResult> &results, LomBuf *table, SimilarityRequest request)
{
    if (request.referenceRows.isEmpty())
        request.referenceRows.resize(1);
    request.referenceRows.setBit(0);
    const int start = table->kopfRowCount();
    if (request.ranks <= 0) {
        writeIndexRows(results, table, request, start);
        return;
    }
    const int next = writeRankedLists(results, table, request, start);
    writeUnitSummaries(results, table, request, next);
}

int LomRese::writeRankedLists(const QList<SimilarityResult> &results, LomBuf *table, const SimilarityRequest &request,
                              int first)
{
    if ((request.countPerUnit || request.meanPerUnit) && !request.keepRankedLists)
        return first;
    // The results of each (index, rank) pair in result order, the pairs in order of first appearance.
    QList<QPair<int, int>> pairs;
    QHash<QPair<int, int>, QList<int>> members;
    for (int i = 0; i < results.size(); ++i) {
        const QPair<int, int> key(results.at(i).index, results.at(i).rank);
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
        insertLabelledRow(table, b, QStringLiteral("C"), QString());
        insertLabelledRow(table, b, QStringLiteral("T"), indexName(pair.first));
        insertLabelledRow(table, b, QStringLiteral("T"), QStringLiteral("Rang ") + QString::number(pair.second + 1));
        const int numberRow = b;
        insertLabelledRow(table, b, QStringLiteral("I"), QStringLiteral("Laufnummer Referenz"));
        const int valueRow = b;
        insertLabelledRow(table, b, QStringLiteral("F"), QStringLiteral("Index-Wert"));
        const int firstShown = b;
        for (int i : shown) {
            const QString type = reference ? reference->getCellText({1, i, 0}) : QString();
            const QString label = reference ? reference->getCellText({1, i, 1}) : QString();
            insertLabelledRow(table, b, type, label);
        }
        for (int position : members.value(pair)) {
            const SimilarityResult &r = results.at(position);
            table->setCellText({2, numberRow, r.releveColumn}, QString::number(r.referenceColumn + 1));
            table->setCellText({2, valueRow, r.releveColumn}, formatNumber(r.value));
            if (r.value < request.minIndex)
                continue;
            for (int m = 0; m < shown.size(); ++m)
                table->setCellText({2, firstShown + m, r.releveColumn},
                                   referenceCell(request, shown.at(m), r.referenceColumn));
        }
    }
    return b;
}

int LomRese::writeIndexRows(const QList<SimilarityResult> &results, LomBuf *table, const SimilarityRequest &request,
                            int first)
{
    QList<int> indices;
    QList<int> columns;
    QSet<int> seenColumns;
    QHash<QPair<int, int>, QList<int>> members;
    for (int i = 0; i < results.size(); ++i) {
        const SimilarityResult &r = results.at(i);
        if (!indices.contains(r.index))
            indices.append(r.index);
        if (!seenColumns.contains(r.referenceColumn)) {
            seenColumns.insert(r.referenceColumn);
            columns.append(r.referenceColumn);
        }
        members[{r.index, r.referenceColumn}].append(i);
    }
    const QList<int> shown = setBitPositions(request.referenceRows);
    int b = first;
    for (int x : indices) {
        insertLabelledRow(table, b, QStringLiteral("C"), QString());
        insertLabelledRow(table, b, QStringLiteral("T"), indexName(x));
        for (int y : columns) {
            const QList<int> s = members.value({x, y});
            bool above = false;
            for (int position : s)
                above = above || results.at(position).value > request.minIndex;
            if (!above)
                continue;
            QString label;
            for (int i : shown) {
                if (!label.isEmpty())
                    label += QLatin1Char(' ');
                label += referenceCell(request, i, y);
            }
            const int row = b;
            insertLabelledRow(table, b, QStringLiteral("F"), label);
            for (int position : s) {
                const SimilarityResult &r = results.at(position);
                table->setCellText({2, row, r.releveColumn},
                                   r.value >= request.minIndex ? formatNumber(r.value) : QString());
            }
        }
    }
    return b;
}
