// Fuzz checks of the species database's readers: the compiled species list and the trait tables.
#include "fuzztargets.h"

#include "fuzzsupport.h"
#include "lomartdbmodel.h"
#include "lookuprequest.h"
#include "messages.h"
#include "taxonname.h"

// Reads the bytes as the species list and looks its first names up, as the typed cell
// write, the name services and the trait look-ups do.
QString checkSpeciesListInput(const QByteArray &input)
{
    QuietInteraction seam;
    InputOptions options(input);
    const QString path = writeScratchFile(QStringLiteral("specieslist.txt"), input);
    if (path.isEmpty())
        return QStringLiteral("cannot write the input file");
    lomArtDbModel db;
    if (!db.readSpeciesList(path))
        return db.speciesList.isEmpty() ? QString() : QStringLiteral("a list not read left records");
    const int codes[] = {17, 7, 22, 3};
    for (qsizetype i = 0; i < std::min<qsizetype>(db.speciesList.size(), 8); ++i) {
        const ArtRecord &record = db.speciesList.at(i);
        for (const QString &name : {record.plain, record.taxname}) {
            LookupRequest request;
            request.kind = 1 + options.pick(5);
            request.code = codes[options.pick(4)];
            request.fullNames = options.pick(2) == 1;
            request.restoreMarkers = options.pick(2) == 1;
            request.abbrevRankWords = options.pick(2) == 1;
            int answer = AnswerNo;
            db.lookup(name, request, answer);
            if (answer != AnswerNo && answer != AnswerYes && answer != AnswerCancel)
                return QStringLiteral("a look-up answered %1").arg(answer);
            TaxonNameParts parts;
            parts.name = name;
            parts.rankCodes = &db.rankCodes;
            parts.keepMarkers = options.pick(2) == 1;
            parseTaxonName(parts);
        }
    }
    return QString();
}

// Reads the bytes as the trait table of the first byte's kind and takes the row of its
// first keys: one text and one value per column title.
QString checkTraitTableInput(const QByteArray &input)
{
    QuietInteraction seam;
    InputOptions options(input);
    const QChar kinds[] = {QLatin1Char('Z'), QLatin1Char('R'), QLatin1Char('L'), QLatin1Char('D')};
    const QChar kind = kinds[options.pick(4)];
    const QString path = writeScratchFile(QStringLiteral("traits.txt"), input);
    if (path.isEmpty())
        return QStringLiteral("cannot write the input file");
    lomArtDbModel db;
    if (!db.readTraitTable(kind, path))
        return QString();
    const int k = lomArtDbModel::traitIndex(kind);
    if (db.traitKeys[k].size() != db.traitRows[k].size())
        return QStringLiteral("keys and rows differ in number");
    const qsizetype columns = db.traitHeaders[k].size();
    for (qsizetype i = 0; i < std::min<qsizetype>(db.traitKeys[k].size(), 16); ++i) {
        if (db.traitRows[k].at(i).value(0) != db.traitKeys[k].at(i))
            return QStringLiteral("a key is not the first cell of its row");
        const TraitValues values = db.traitRow(kind, db.traitKeys[k].at(i), options.pick(2) == 1);
        if (values.texts.size() != values.values.size())
            return QStringLiteral("texts and values differ in number");
        if (columns > 0 && values.texts.size() != columns)
            return QStringLiteral("a trait row of %1 entries for %2 column titles").arg(values.texts.size()).arg(columns);
    }
    return QString();
}
