// The species look-up: a table name parsed, its records found, the user's choice, and three services.
#include "lomartdbmodel.h"
#include "checkedlists.h"

#include <algorithm>

#include "messages.h"
#include "taxonname.h"
#include "textfunctions.h"

namespace {

const QChar Blank(QLatin1Char(' '));

// A look-up request of kind 1 with the code; abbreviated rank words not allowed.
LookupRequest attributeRequest(int code, bool fullNames, bool restoreMarkers)
{
    LookupRequest request;
    request.kind = 1;
    request.code = code;
    request.fullNames = fullNames;
    request.restoreMarkers = restoreMarkers;
    return request;
}

}   // namespace

QString lomArtDbModel::lookup(QString name, const LookupRequest &request, int &answer)
{
    answer = AnswerNo;
    LookupSpec spec = makeLookupSpec(request);
    foundNames.clear();

    // The list builder writes "ssp." and "agg." as "subsp." and "aggr."; names spelt the
    // short way find their records the same way.
    name = normalizeRankSpellings(squeezeBlanks(name));
    if (name.isEmpty()) {
        hits.clear();
        if (spec.choiceMode == 2)
            showMessage(QStringLiteral("Leeres Datenfeld. Ich kann nichts nachschlagen."),
                        QString());
        return QString();
    }

    TaxonNameParts parts;
    parts.name = name;
    parts.rankCodes = &rankCodes;
    parts.keepMarkers = false;
    parts.abbrevRankWords = request.abbrevRankWords;
    const QString parsed = parseTaxonName(parts);
    // A name of nothing but "cf." words or a '/' suffix names no taxon: searching for the
    // empty pattern would offer the whole list.
    if (parsed.isEmpty()) {
        hits.clear();
        return QString();
    }

    collectHits(parsed, parts.leadingRest, spec);

    QString chosen;
    if (!hits.isEmpty()) {
        for (const int at : std::as_const(hits))
            foundNames.append(spec.fullNames ? records.at(at).taxname : records.at(at).plain);
        foundNames.sort(Qt::CaseSensitive);
        const bool several = foundNames.size() > 1;
        if (!several && spec.choiceMode != 2) {
            chosen = foundNames.first();
        } else if (several && spec.choiceMode == 0) {
            // nobody may choose: nothing fits
        } else if (spec.sameOutput) {
            QString first;
            bool agree = true;
            for (int i = 0; i < foundNames.size() && agree; ++i) {
                const QString output = chosenOutput(foundNames.at(i), spec);
                if (i == 0)
                    first = output;
                else
                    agree = output == first;
            }
            if (agree)
                chosen = foundNames.first();
        } else if (spec.noDialog) {
            answer = AnswerYes;
            return parsed;
        } else {
            chosen = chooseFoundTaxon(answer, foundNames);
            foundNames = chosen.isEmpty() ? QStringList() : QStringList{chosen};
        }
    }

    name = chosenOutput(chosen, spec);
    if (!name.isEmpty() && spec.restoreMarkers)
        name = insertCf(name, parts, spec.fullNames);
    return name;
}

void lomArtDbModel::collectHits(const QString &name, QString &rest, const LookupSpec &spec)
{
    hits.clear();
    if (spec.exactFirst) {
        const int at = rest.isEmpty() ? findRecord(SearchPlain, name, 0)
                                      : findRecord(SearchTaxname, name + Blank + rest, 0);
        if (at >= 0) {
            hits.append(at);
            rest.clear();
            return;
        }
    }
    if (spec.search == 18)
        return;

    // Each pattern step replaces the hits; true when it found any.
    const auto patternStep = [&](const QString &text) {
        hits = findAllRecords(ArtRecord::probe(SearchPattern, text, spec.exactFirst));
        return !hits.isEmpty();
    };
    if (rest.isEmpty()) {
        patternStep(name);
        return;
    }
    static const QStringList aggregateWords = listOrThrow<QString>({QStringLiteral("ag"), QStringLiteral("agg"),
                                                                    QStringLiteral("aggr")});
    if (aggregateWords.contains(rest))
        rest = QStringLiteral("aggr.");
    if (rest == QLatin1String("aggr.") && patternStep(name + Blank + rest))
        return;
    for (const QString &word : {QStringLiteral("subsp."), QStringLiteral("var.")})
        if (patternStep(name + Blank + word + Blank + rest)) {
            rest.clear();
            return;
        }
    static const QStringList subspeciesWords = listOrThrow<QString>({QStringLiteral("su"), QStringLiteral("sub"),
                                                                     QStringLiteral("subs"), QStringLiteral("subsp")});
    static const QStringList varietyWords = listOrThrow<QString>({QStringLiteral("va"), QStringLiteral("var")});
    if (subspeciesWords.contains(rest))
        rest = QStringLiteral("subsp.");
    else if (varietyWords.contains(rest))
        rest = QStringLiteral("var.");
    if ((rest == QLatin1String("subsp.") || rest == QLatin1String("var."))
        && patternStep(name + Blank + rest))
        return;
    patternStep(name);
}

QList<int> lomArtDbModel::findAllRecords(const ArtRecord &probe) const
{
    QList<int> found;
    QList<int> patternPositions;
    if (SpeciesIndex::covers(probe.searchMode)) {
        const PositionTable::Positions candidates =
            index.candidates(probe.searchMode, probe.searchText);
        for (const int *at = candidates.begin; at != candidates.end; ++at)
            if (!candidates.marked || ArtRecord::matches(records.at(*at), probe))
                found.append(*at);
    } else if (probe.searchMode == SearchPattern
               && index.patternCandidates(probe.searchText, patternPositions)) {
        for (const int at : std::as_const(patternPositions))
            if (ArtRecord::matches(records.at(at), probe))
                found.append(at);
    } else {
        for (int i = 0; i < records.size(); ++i)
            if (ArtRecord::matches(records.at(i), probe))
                found.append(i);
    }
    return found;
}

QString lomArtDbModel::acceptedName(const QString &name, bool restore)
{
    int answer = AnswerNo;
    return lookup(name, attributeRequest(23, false, restore), answer);
}

bool lomArtDbModel::layerIsMarked(const QString &name, const QString &marks)
{
    int answer = AnswerNo;
    const int layer = codeValue(lookup(name, attributeRequest(27, false, true), answer));
    if (layer < 0 || layer > 5)
        return false;
    const int at = layer == 0 ? 5 : layer - 1;
    // A mark string too short to hold the layer's mark leaves that layer off.
    return at < marks.size() && marks.at(at) != QLatin1Char('0');
}

bool lomArtDbModel::isInHigherTaxa(int level, const QString &name, const QStringList &list)
{
    for (const QString &taxon : list)
        if (name == taxon + QStringLiteral(" spec."))
            return true;
    // The genus or family is compared as it stands: "cf." or a '/' suffix of the row name
    // put back into it would never equal an entry of the list.
    int answer = AnswerNo;
    const QString taxon = lookup(name, attributeRequest(level == 7 ? 37 : 38, false, false),
                                 answer);
    return !taxon.isEmpty() && list.contains(taxon);
}
