// A small sedge and beech species list with full names, rank codes, layers and trait rows.
#pragma once

#include "lomartdbmodel.h"
#include "scriptedseam.h"
#include "speciesfixtures.h"

// Positions (= taxon IDs) of the records of loadLookupList.
enum LookupRecord {
    CarexFlava,
    FlavaLepidocarpa,
    CarexLepidocarpa,
    FlavaAggr,
    CarexFlacca,
    CarexViridula,
    CarexOederi,
    FagusSylvatica,
    FagusPendula,
    Carex,
    Fagus,
    Cyperaceae,
    Fagaceae,
    HypnumCupressiforme,
    PoaAnnua,
    CarexSerotina
};

// The records of the enum above: a sedge aggregate with a subspecies, synonyms, a beech
// with a variety in another layer, genera, families, a moss and a grass of undefined layer.
inline void loadLookupList(lomArtDbModel &db)
{
    const auto record = [](const char *taxname, const char *plain, const char *hitax,
                           const char *status, int id, const char *rank, const char *partof,
                           const char *synto, const char *layer) {
        return ArtRecord::fromListFields({taxname, plain, hitax, status, QString::number(id),
                                          rank, partof, synto, layer});
    };
    db.setSpeciesList({
        record("Carex flava L.", "Carex flava", "9", "A", 0, "4", "3", "", "3"),
        record("Carex flava subsp. lepidocarpa (Tausch) Lange", "Carex flava subsp. lepidocarpa",
               "9", "A", 1, "3", "0", "", "3"),
        record("Carex lepidocarpa Tausch", "Carex lepidocarpa", "9", "S", 2, "4", "", "1", "3"),
        record("Carex flava aggr.", "Carex flava aggr.", "9", "A", 3, "5", "", "", "3"),
        record("Carex flacca Schreb.", "Carex flacca", "9", "A", 4, "4", "", "", "3"),
        record("Carex viridula Michx.", "Carex viridula", "9", "A", 5, "4", "3", "", "3"),
        record("Carex oederi Retz.", "Carex oederi", "9", "S", 6, "4", "", "5", "3"),
        record("Fagus sylvatica L.", "Fagus sylvatica", "10", "A", 7, "4", "", "", "1"),
        record("Fagus sylvatica var. pendula Loudon", "Fagus sylvatica var. pendula", "10", "A",
               8, "2", "", "", "2"),
        record("Carex L.", "Carex", "11", "A", 9, "7", "", "", "0"),
        record("Fagus L.", "Fagus", "12", "A", 10, "7", "", "", "0"),
        record("Cyperaceae", "Cyperaceae", "", "A", 11, "8", "", "", "0"),
        record("Fagaceae", "Fagaceae", "", "A", 12, "8", "", "", "0"),
        record("Hypnum cupressiforme Hedw.", "Hypnum cupressiforme", "", "A", 13, "4", "", "",
               "4"),
        record("Poa annua L.", "Poa annua", "", "A", 14, "4", "", "", "0"),
        record("Carex serotina Mérat", "Carex serotina", "9", "S", 15, "4", "", "5", "3"),
    });
    db.rankCodes = QStringList{"1 frm.", "1 var.", "1 subsp.", "1 spec.", "0 aggr.",
                               "1 sect.", "9 sensu", "8 cf.", "7 ×"};
    db.setAttrLayTexts({"Schicht;ID;Status;Rang;Synonyme;Teil von",
                        "undefiniert;Baum;Strauch;Kraut;Moos;Flechte"});
}

// Answers the next found-taxa choice: records the names offered, then chooses `row` with
// OK, or cancels for a negative row.
inline void answerFoundTaxa(ScriptedSeam &seam, int row, QStringList *offered = nullptr)
{
    seam.answerChoice([row, offered](const ChoiceRequest &request) {
        const QStringList names = request.itemLists[0] ? *request.itemLists[0] : QStringList();
        if (offered)
            offered->append(names);
        ChoiceResult answers;
        if (row >= 0) {
            answers.resultFlag = 0;
            answers.listSelection = QString(names.size(), QLatin1Char('0'));
            answers.listSelection[row] = QLatin1Char('1');
        }
        return answers;
    });
}

// A look-up request of the kind and code.
inline LookupRequest lookupRequest(int kind, int code, bool restoreMarkers = false,
                                   bool fullNames = false)
{
    LookupRequest request;
    request.kind = kind;
    request.code = code;
    request.restoreMarkers = restoreMarkers;
    request.fullNames = fullNames;
    return request;
}
