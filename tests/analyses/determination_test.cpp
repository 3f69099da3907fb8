// Tests of the determination of relevés against a reference table and its summaries per unit.
#include "analysisfixture.h"
#include "cancellingseam.h"
#include "filerequest.h"
#include "lomartdbmodel.h"
#include "lomrese.h"
#include "lookuprequest.h"
#include "messages.h"
#include "scriptedseam.h"
#include "similaritycommand.h"
#include "testpaths.h"
#include "../table/synonymfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include <QFile>
#include <QtAlgorithms>
#include <QMessageBox>

namespace {

// Relevé 0 equals reference 0; relevé 1 holds only Poa annua.
const QStringList OpenKopf{QStringLiteral("T|Nr||1|2")};
const QStringList OpenArt{QStringLiteral("A|Carex flava||10|"), QStringLiteral("A|Poa annua||20|50"),
                          QStringLiteral("A|Juncus effusus||5|")};
// Units U1 (references 0, 1) and U2 (reference 2).
const QStringList RefKopf{QStringLiteral("T|Einheit||U1|U1|U2"), QStringLiteral("I|Code||11|12|21")};
const QStringList RefArt{QStringLiteral("A|Carex flava||10|30|"), QStringLiteral("A|Poa annua||20||5"),
                         QStringLiteral("A|Juncus effusus||5||"), QStringLiteral("A|Dactylis glomerata|||40|")};

// Jaccard of relevé 0: 1, 0.25, 1/3; of relevé 1: 1/3, 0, 1.
struct Determination {
    AnalysisTable open{OpenKopf, OpenArt};
    AnalysisTable reference{RefKopf, RefArt};
    SimilarityRequest request;
    Determination()
    {
        request.mode = SimilarityDetermine;
        request.reference = &reference.doc;
        request.indexBits = JaccardIndex;
        request.releveTransform.inputKind = CoverCodeKind::Percent;
        request.releveTransform.outputKind = CoverCodeKind::Percent;
        request.referenceTransform = request.releveTransform;
    }
    // The header rows written after the open table's own one.
    QStringList run()
    {
        ScriptedSeam seam;
        runSimilarity(open.doc, nullptr, &open.settings, request, 0, nullptr);
        EXPECT_EQ(seam.busyDepth, 0);
        return kopfRows(open.doc).mid(1);
    }
};

const QString Third = QStringLiteral("0.3333333333");

}   // namespace

TEST(Determination, RankedListsShowReferenceRowsFromMinIndexOn)
{
    Determination d;
    d.request.ranks = 2;
    d.request.minIndex = 0.5;
    d.request.referenceRows = QBitArray(2, true);
    const QStringList expected{
        "C||||",
        "T|Jaccard-Index|||",
        "T|Rang 1|||",
        "I|Laufnummer Referenz||1|3",
        "F|Index-Wert||1|1",
        "T|Einheit||U1|U2",
        "I|Code||11|21",
        "C||||",
        "T|Jaccard-Index|||",
        "T|Rang 2|||",
        "I|Laufnummer Referenz||3|1",
        "F|Index-Wert||" + Third + "|" + Third,
        "T|Einheit|||",
        "I|Code|||",
    };
    EXPECT_EQ(d.run(), expected);
    EXPECT_EQ(d.request.resultsPerReleve, 2);
    EXPECT_EQ(artRows(d.open.doc).size(), 3);
}

TEST(Determination, WithoutRanksOneRowPerReferenceAboveMinIndex)
{
    Determination d;
    d.request.ranks = 0;
    d.request.minIndex = 0.3;
    d.request.indexBits = JaccardIndex | ShareOfReference;
    d.request.referenceRows = QBitArray(2, true);
    // Reference 1 never exceeds 0.3 by Jaccard (0.25, 0); by "Anteil an Referenz" it
    // reaches 0.5 for relevé 0 and 0 for relevé 1, which stays empty.
    const QStringList expected{
        "C||||",
        "T|Jaccard-Index|||",
        "F|U1 11||1|" + Third,
        "F|U2 21||" + Third + "|1",
        "C||||",
        "T|Anteil an Referenz|||",
        "F|U1 11||1|" + Third,
        "F|U2 21||1|1",
        "F|U1 12||0.5|",
    };
    EXPECT_EQ(d.run(), expected);
}

TEST(Determination, NumberedUnitListsCountAndAverageTheBestMatches)
{
    Determination d;
    d.request.ranks = 3;
    d.request.places = 2;
    d.request.countPerUnit = true;
    d.request.meanPerUnit = true;
    // Relevé 0: U1 twice (1, 0.25), U2 once (1/3); relevé 1: U1 twice (1/3, 0), U2 once (1).
    const QStringList expected{
        "C||||",
        "C|Summarische Auswertung|||",
        "C||||",
        "C|Anzahl Zuordnungen pro Einheit|||",
        "C||||",
        "I|1. Anzahl||2|2",
        "T|1. Einheit||U1|U1",
        "I|2. Anzahl||1|1",
        "T|2. Einheit||U2|U2",
        "C||||",
        "C|Gemittelte Index-Werte pro Einheit|||",
        "C||||",
        "F|1. Gemittelter Index||0.4166666667|" + Third,
        "T|1. Einheit||U1|U2",
        "F|2. Gemittelter Index||0.1111111111|0.1111111111",
        "T|2. Einheit||U2|U1",
    };
    EXPECT_EQ(d.run(), expected);
}

TEST(Determination, MinCountLeavesPlacesEmptyButNotTheOneRowPerUnitLayout)
{
    Determination numbered;
    numbered.request.ranks = 3;
    numbered.request.places = 2;
    numbered.request.minCount = 2;
    numbered.request.countPerUnit = true;
    const QStringList rows = numbered.run();
    EXPECT_EQ(rows.mid(5), QStringList({"I|1. Anzahl||2|2", "T|1. Einheit||U1|U1", "T|2. Anzahl|||",
                                        "T|2. Einheit|||"}));

    Determination perUnit;
    perUnit.request.ranks = 3;
    perUnit.request.places = -1;
    perUnit.request.minCount = 2;
    perUnit.request.minIndex = 0.3;   // relevé 0 keeps U1 (1) and U2; relevé 1 keeps U2 and U1 (1/3)
    perUnit.request.countPerUnit = true;
    EXPECT_EQ(perUnit.run().mid(5), QStringList({"I|U2||1|1", "I|U1||1|1"}));
}

TEST(Determination, CfRowsLeaveTheComparisonButStayInTheTable)
{
    Determination d;
    d.open.doc.setCellText({3, 0, 1}, QStringLiteral("Carex cf. flava"));
    d.open.doc.setCellText({3, 2, 1}, QStringLiteral("Juncus cf effusus"));
    d.reference.doc.setCellText({3, 2, 1}, QStringLiteral("Juncus cf effusus"));
    d.open.settings.setValue(QStringLiteral("0,3,3,3,1,0,0,0,1,2,4,8,10"), d.open.settings.DetCodeSettings);
    d.request.indexBits = ShareOfReleve;
    d.request.ranks = 1;
    // Relevé 0 keeps Poa annua and "Juncus cf effusus", both shared with reference 0.
    EXPECT_EQ(d.run().value(4), QStringLiteral("F|Index-Wert||1|1"));
    EXPECT_EQ(d.open.doc.getCellText({3, 0, 1}), QStringLiteral("Carex cf. flava"));
    EXPECT_EQ(d.open.doc.artRowCount(), 3);
}

TEST(Determination, NamesAreComparedByTheirAcceptedNames)
{
    lomArtDbModel db;
    loadSynonymList(db);
    for (const QString &settingsText : {QStringLiteral("0,3,3,3,0,2,2,0,1,2,4,8,10"),
                                        QStringLiteral("0,3,3,3,0,0,0,0,1,2,4,8,10")}) {
        const bool lookUp = settingsText.contains(QStringLiteral(",2,2,"));
        SCOPED_TRACE(lookUp);
        Determination d;
        d.open.settings.setValue(settingsText, d.open.settings.DetCodeSettings);
        d.open.doc.setCellText({3, 0, 1}, QStringLiteral("Carex oederi"));
        d.reference.doc.setCellText({3, 0, 1}, QStringLiteral("Carex viridula"));
        d.request.indexBits = ShareOfReleve;
        ScriptedSeam seam;
        runSimilarity(d.open.doc, &db, &d.open.settings, d.request, 0, nullptr);
        // With the look-up the synonym matches reference 0 in full; without it two of three species.
        EXPECT_EQ(kopfRows(d.open.doc).value(5),
                  lookUp ? QStringLiteral("F|Index-Wert||1|1") : QStringLiteral("F|Index-Wert||0.6666666667|1"));
        EXPECT_EQ(d.open.doc.getCellText({3, 0, 1}), QStringLiteral("Carex oederi"));   // the open table keeps its names
    }
}

// Without the species list the names are compared as the parser normalises them: authors
// go, but an infraspecific epithet without a rank word keeps its taxon apart.
// R: x <- rbind(rel = c(20, 10, 0), ref = c(20, 0, 10))   # Poa, Festuca ovina duriuscula, F. ovina
//    1 - vegdist(x, "jaccard", binary = TRUE)   # 1/3
//    1 - vegdist(x, "bray", binary = TRUE)      # 0.5
//    1 - vegdist(x, "bray")                     # 2/3
TEST(Determination, InfraspecificEpithetsWithoutRankWordStayApartWithoutTheLookUp)
{
    AnalysisTable open{{"T|Nr||1"}, {"A|Poa annua||20", "A|Festuca ovina duriuscula Hack.||10"}};
    AnalysisTable reference{{"T|Einheit||U1"}, {"A|Poa annua L.||20", "A|Festuca ovina||10"}};
    open.settings.setValue(QStringLiteral("0,3,3,3,0,0,0,0,1,2,4,8,10"), open.settings.DetCodeSettings);
    SimilarityRequest request;
    request.mode = SimilarityDetermine;
    request.reference = &reference.doc;
    request.indexBits = JaccardIndex | SoerensenIndex | BrayCurtisIndex;
    request.ranks = 0;
    request.releveTransform.inputKind = CoverCodeKind::Percent;
    request.releveTransform.outputKind = CoverCodeKind::Percent;
    request.referenceTransform = request.releveTransform;
    ScriptedSeam seam;
    runSimilarity(open.doc, nullptr, &open.settings, request, 0, nullptr);
    const QStringList rows = kopfRows(open.doc).mid(1);
    EXPECT_EQ(rows, QStringList({"C|||", "T|Jaccard-Index||", "F|U1||" + Third, "C|||", "T|Soerensen-Index||",
                                 "F|U1||0.5", "C|||", "T|Bray-Curtis||", "F|U1||0.6666666667"}));
}

namespace {

// The rows a determination without ranks wrote from header row `firstRow` on: by index bit
// and row label (the reference relevé), the relevés' cells read as numbers (-1 for an empty one).
QMap<QPair<int, QString>, QList<double>> valueRows(const LomBuf &doc, int firstRow)
{
    QMap<QPair<int, QString>, QList<double>> rows;
    int bit = 0;
    for (int r = firstRow; r < doc.kopfRowCount(); ++r) {
        const QString label = doc.getCellText({KopfHeadArea, r, 1});
        if (doc.getCellText({KopfHeadArea, r, 0}) == QLatin1String("T")) {
            for (int b : SimilarityIndexBits)
                if (LomRese::indexName(b) == label)
                    bit = b;
            continue;
        }
        if (doc.getCellText({KopfHeadArea, r, 0}) != QLatin1String("F"))
            continue;
        QList<double> values;
        for (int c = 0; c < doc.columnCount(); ++c) {
            const QString text = doc.getCellText({KopfDataArea, r, c});
            values.append(text.isEmpty() ? -1 : text.toDouble());
        }
        rows.insert({bit, label}, values);
    }
    return rows;
}

// A determination of every value (no ranks, minIndex -1) of the relevés against the
// reference; the cover code of both is `coverKind`.
SimilarityRequest everyValue(LomBuf &reference, int indexBits, int coverKind = CoverCodeKind::Percent)
{
    SimilarityRequest request;
    request.mode = SimilarityDetermine;
    request.reference = &reference;
    request.indexBits = indexBits;
    request.ranks = 0;
    request.minIndex = -1;
    request.releveTransform.inputKind = coverKind;
    request.releveTransform.outputKind = CoverCodeKind::Percent;
    request.referenceTransform = request.releveTransform;
    return request;
}

// Compares the rows of valueRows with R's values of each index bit and reference label;
// names the first few values that differ and counts them all.
void expectValues(const QMap<QPair<int, QString>, QList<double>> &rows,
                  const QMap<QPair<int, QString>, QList<double>> &expected)
{
    EXPECT_EQ(rows.keys(), expected.keys());
    int differing = 0;
    int compared = 0;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QList<double> written = rows.value(it.key());
        ASSERT_EQ(written.size(), it.value().size()) << it.key().second.toStdString();
        for (int c = 0; c < written.size(); ++c, ++compared) {
            if (std::abs(written.at(c) - it.value().at(c)) <= 1e-9)
                continue;
            if (++differing <= 5)
                ADD_FAILURE() << LomRese::indexName(it.key().first).toStdString() << ", reference "
                              << it.key().second.toStdString() << ", relevé " << c << ": " << written.at(c)
                              << " instead of " << it.value().at(c);
        }
    }
    EXPECT_EQ(differing, 0) << "of " << compared;
}

}   // namespace

// With the look-up on (the default), a name that the species list does not hold, or holds
// as several taxa, is compared as without the look-up: without its authors. A synonym the
// list holds stands for its accepted name; "Festuca ovina duriuscula" stays another taxon.
// R: x <- rbind(rel = c(30, 20, 10, 5, 0), r0 = c(30, 20, 10, 5, 0), r1 = c(0, 20, 0, 0, 10))
//    # Carex viridula, Agrostis rupestris, Festuca ovina, Poa annua, Festuca ovina duriuscula
//    1 - vegdist(x, "jaccard", binary = TRUE)   # rel-r0 1, rel-r1 0.2
//    1 - vegdist(x, "bray")                     # rel-r0 1, rel-r1 0.421052631578947
TEST(Determination, NamesWithAuthorsThatTheListLacksAreComparedWithoutThem)
{
    lomArtDbModel db;
    loadSynonymList(db);
    // "Festuca ovina" names two taxa of the list.
    QList<ArtRecord> records = db.speciesList;
    records << ArtRecord::fromListFields({"Festuca ovina aggr.", "Festuca ovina aggr.", "", "A", "4", "5", "", "", "3"})
            << ArtRecord::fromListFields(
                   {"Festuca ovina L. subsp. ovina", "Festuca ovina subsp. ovina", "", "A", "5", "3", "4", "", "3"});
    db.setSpeciesList(records);
    int answer = 0;
    LookupRequest accepted;
    accepted.kind = LookupNameService;
    accepted.code = LookupAcceptedName;
    db.lookup(QStringLiteral("Festuca ovina L."), accepted, answer);
    ASSERT_EQ(answer, AnswerYes);
    db.lookup(QStringLiteral("Agrostis rupestris All."), accepted, answer);
    ASSERT_EQ(answer, AnswerNo);

    AnalysisTable open{{"T|Nr||1"},
                       {"A|Carex oederi Retz.||30", "A|Agrostis rupestris All.||20", "A|Festuca ovina L.||10",
                        "A|Poa annua L.||5"}};
    AnalysisTable reference{{"T|Einheit||r0|r1"},
                            {"A|Carex viridula||30|", "A|Agrostis rupestris||20|20", "A|Festuca ovina||10|",
                             "A|Poa annua||5|", "A|Festuca ovina duriuscula|||10"}};
    SimilarityRequest request = everyValue(reference.doc, JaccardIndex | BrayCurtisIndex);
    ScriptedSeam seam;
    runSimilarity(open.doc, &db, &open.settings, request, 0, nullptr);
    expectValues(valueRows(open.doc, 1), {{{JaccardIndex, "r0"}, {1}},
                                          {{JaccardIndex, "r1"}, {0.2}},
                                          {{BrayCurtisIndex, "r0"}, {1}},
                                          {{BrayCurtisIndex, "r1"}, {0.421052631578947}}});
    EXPECT_EQ(open.doc.getCellText({ArtHeadArea, 1, 1}), QStringLiteral("Agrostis rupestris All."));   // the table keeps its names
}

// A citation's year goes with its author: "Abies alba Mill., 1768" is "Abies alba", in the
// botanical and the zoological form, with the look-up off and for names the list lacks.
// R: x <- rbind(rel = c(30, 20, 10), r0 = c(30, 20, 10), r1 = c(0, 20, 0))
//    # Abies alba, Sylvia atricapilla, Parus major
//    1 - vegdist(x, "jaccard", binary = TRUE)   # rel-r0 1, rel-r1 1/3
TEST(Determination, NamesWithAnAuthorAndAYearAreComparedWithoutThem)
{
    lomArtDbModel db;
    loadSynonymList(db);   // holds none of these names
    for (const QString &settingsText : {QStringLiteral("0,3,3,3,0,2,2,0,1,2,4,8,10"),
                                        QStringLiteral("0,3,3,3,0,0,0,0,1,2,4,8,10")}) {
        SCOPED_TRACE(settingsText.toStdString());
        AnalysisTable open{{"T|Nr||1"},
                           {"A|Abies alba Mill., 1768||30", "A|Sylvia atricapilla (Linnaeus, 1758)||20",
                            "A|Parus major Linnaeus 1758||10"}};
        AnalysisTable reference{{"T|Einheit||r0|r1"},
                                {"A|Abies alba Mill.||30|", "A|Sylvia atricapilla||20|20", "A|Parus major (L.)||10|"}};
        open.settings.setValue(settingsText, open.settings.DetCodeSettings);
        SimilarityRequest request = everyValue(reference.doc, JaccardIndex);
        ScriptedSeam seam;
        runSimilarity(open.doc, &db, &open.settings, request, 0, nullptr);
        expectValues(valueRows(open.doc, 1), {{{JaccardIndex, "r0"}, {1}}, {{JaccardIndex, "r1"}, {1.0 / 3}}});
    }
}

// "cf." marks an uncertain determination. With the look-up on, a name the species list holds
// stands for its accepted name, "cf." or not: "Fagus cf. sylvatica" is compared as "Fagus
// sylvatica". Without the look-up, and with it for a name the list does not hold, "cf." keeps
// the name apart from the certain one wherever it stands.
// R: x <- rbind(rel = c(20, 10, 0), ref = c(20, 0, 10))   # Poa annua, the relevé's Fagus, Fagus sylvatica
//    1 - vegdist(x, "jaccard", binary = TRUE)           # 1/3; the same Fagus: 1
TEST(Determination, CfStaysApartUnlessTheListHoldsTheName)
{
    lomArtDbModel db;
    loadSynonymList(db);   // holds Poa annua, no Fagus
    lomArtDbModel withFagus;
    loadSynonymList(withFagus);
    QList<ArtRecord> records = withFagus.speciesList;
    records << ArtRecord::fromListFields({"Fagus sylvatica L.", "Fagus sylvatica", "", "A", "4", "4", "", "", "1"});
    withFagus.setSpeciesList(records);
    const struct {
        const char *name;
        double jaccard;
    } names[] = {
        {"Fagus sylvatica cf.", 1.0 / 3},
        {"Fagus sylvatica L. cf.", 1.0 / 3},
        {"Fagus cf. sylvatica", 1.0 / 3},
        {"cf. Fagus sylvatica", 1.0 / 3},
        {"Fagus sylvatica L.", 1},
        {"Fagus sylvatica cfx", 1.0 / 3},
    };
    const struct {
        const char *what;
        const char *detCode;
        lomArtDbModel *list;
    } modes[] = {
        {"look-up off", "0,3,3,3,0,0,0,0,1,2,4,8,10", &db},
        {"look-up on, Fagus not in the list", "0,3,3,3,0,2,2,0,1,2,4,8,10", &db},
        {"look-up on, Fagus in the list", "0,3,3,3,0,2,2,0,1,2,4,8,10", &withFagus},
    };
    for (const auto &mode : modes) {
        for (const auto &c : names) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << mode.what);
            AnalysisTable open{{"T|Nr||1"}, {"A|Poa annua||20", QStringLiteral("A|%1||10").arg(QString::fromUtf8(c.name))}};
            AnalysisTable reference{{"T|Einheit||r0"}, {"A|Poa annua L.||20", "A|Fagus sylvatica||10"}};
            open.settings.setValue(QString::fromLatin1(mode.detCode), open.settings.DetCodeSettings);
            SimilarityRequest request = everyValue(reference.doc, JaccardIndex);
            ScriptedSeam seam;
            runSimilarity(open.doc, mode.list, &open.settings, request, 0, nullptr);
            const double expected = mode.list == &withFagus ? 1.0 : c.jaccard;
            expectValues(valueRows(open.doc, 1), {{{JaccardIndex, "r0"}, {expected}}});
        }
    }
}

// The rows of one name in one relevé ("Carex flava L." and "Carex flava": one name without
// its authors) merge by the cover code in force, not by the size of the numbers:
// percentages by independent overlap, a percentage above 100 covering the whole plot;
// counts (plain numbers) by their sum; entries of the text code stay a presence.
// R: ov <- function(c) 100 * (1 - prod(1 - pmin(c, 100) / 100))
//    ref <- rbind(r0 = c(80, 10), r1 = c(110, 10))           # Carex flava, Poa annua
//    x <- rbind(c(ov(c(60, 50)), 10), c(ov(c(101, 9)), 10), ref)
//    1 - as.matrix(vegdist(x, "bray"))[1:2, 3:4]              # 1, 0.857142857142857 / 0.9, 0.956521739130435
//    x <- rbind(c(sum(c(60, 50)), 10), c(sum(c(101, 9)), 10), ref)
//    1 - as.matrix(vegdist(x, "bray"))[1:2, 3:4]              # 0.857142857142857, 1 / the same
//    x <- rbind(rel = c(1, 1), r0 = c(1, 1), r1 = c(1, 0))   # present, by the text code
//    1 - vegdist(x, "bray", binary = TRUE)                    # 1, 0.666666666666667
TEST(Determination, RowsOfOneNameMergeByTheCoverCodeInForce)
{
    const QStringList numbers{"A|Carex flava L.||60|101", "A|Carex flava||50|9", "A|Poa annua||10|10"};
    const QStringList referenceNumbers{"A|Carex flava||80|110", "A|Poa annua||10|10"};
    const QStringList texts{"A|Carex flava L.||x", "A|Carex flava||y", "A|Poa annua||x"};
    const QStringList referenceTexts{"A|Carex flava||x|x", "A|Poa annua||x|"};
    const struct {
        const char *what;
        int coverKind;
        const QStringList *releves, *references;
        QList<double> r0, r1;
    } cases[] = {
        {"percent: overlap", CoverCodeKind::Percent, &numbers, &referenceNumbers, {1, 0.9}, {0.857142857142857, 0.956521739130435}},
        {"numbers: sum", CoverCodeKind::Num, &numbers, &referenceNumbers, {0.857142857142857, 0.857142857142857}, {1, 1}},
        {"text: presence", CoverCodeKind::Text, &texts, &referenceTexts, {1}, {2.0 / 3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        AnalysisTable open{{c.releves == &texts ? "T|Nr||1" : "T|Nr||1|2"}, *c.releves, c.coverKind};
        AnalysisTable reference{{"T|Einheit||r0|r1"}, *c.references, c.coverKind};
        open.settings.setValue(QStringLiteral("0,3,3,3,0,0,0,0,1,2,4,8,10"), open.settings.DetCodeSettings);
        SimilarityRequest request = everyValue(reference.doc, BrayCurtisIndex, c.coverKind);
        ScriptedSeam seam;
        runSimilarity(open.doc, nullptr, &open.settings, request, 0, nullptr);
        expectValues(valueRows(open.doc, 1), {{{BrayCurtisIndex, "r0"}, c.r0}, {{BrayCurtisIndex, "r1"}, c.r1}});
    }
}

// The 75 alpine relevés of ade4's aravo, written once with the species' full names (authors
// included) and once with their short names, compared with the default settings and the
// program's species list (which holds 20 of the 82 species): each relevé scores 1 against
// itself, and every value of Jaccard and Bray-Curtis equals 1 - vegdist of
// fixtures/aravo.R (vegdist(x, "jaccard", binary = TRUE), vegdist(x, "bray")).
TEST(Determination, AlpineRelevesWithFullNamesEqualThemselvesWithShortNames)
{
    const QString folder = sourceDir() + QStringLiteral("/tests/analyses/fixtures/");
    lomArtDbModel db;
    ASSERT_TRUE(db.readSpeciesList(sourceDir() + QStringLiteral("/data/DB/SpeciesListCH.txt")));
    lomSettings settings;
    settings.deckCode = CoverCodeKind::Percent;
    LomBuf open(&settings, &db);
    LomBuf reference(&settings, &db);
    for (auto [doc, name] : {std::pair{&open, "aravo_full.tab"}, {&reference, "aravo_short.tab"}}) {
        FileRequest file;
        file.name = folder + QLatin1String(name);
        file.mode = OpenTable;
        ASSERT_TRUE(doc->readFile(&file)) << name;
    }
    ASSERT_EQ(open.columnCount(), 75);
    ASSERT_EQ(open.artRowCount(), 82);
    SimilarityRequest request = everyValue(reference, JaccardIndex | BrayCurtisIndex);
    ScriptedSeam seam;
    runSimilarity(open, &db, &settings, request, 0, nullptr);

    QMap<QPair<int, QString>, QList<double>> expected;
    QFile file(folder + QStringLiteral("aravo_expected.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    // The relevés' values against each reference relevé: R's lines hold a relevé's values
    // against all, and the matrix is symmetric.
    QMap<int, int> lineOfBit;
    while (!file.atEnd()) {
        const QStringList f = QString::fromUtf8(file.readLine()).trimmed().split(QLatin1Char('\t'));
        ASSERT_EQ(f.size(), 76);
        const int bit = f.first().toInt();
        const QString label = reference.getCellText({KopfDataArea, 0, lineOfBit[bit]++});
        QList<double> values;
        for (int c = 1; c < f.size(); ++c)
            values.append(f.at(c).toDouble());
        expected.insert({bit, label}, values);
    }
    ASSERT_EQ(expected.size(), 2 * 75);
    const auto rows = valueRows(open, 1);
    expectValues(rows, expected);
    int selfScores = 0;
    for (int c = 0; c < 75; ++c)
        selfScores += rows.value({JaccardIndex, open.getCellText({KopfDataArea, 0, c})}).value(c) == 1.0;
    EXPECT_EQ(selfScores, 75);
}

namespace {

// The values a determination without ranks wrote, by index bit, relevé and reference
// column (the rows labelled by the reference's row Code, 11 for column 0).
QMap<std::tuple<int, int, int>, double> writtenValues(const LomBuf &doc, int firstRow)
{
    QMap<std::tuple<int, int, int>, double> values;
    int bit = 0;
    for (int r = firstRow; r < doc.kopfRowCount(); ++r) {
        const QString label = doc.getCellText({1, r, 1});
        if (doc.getCellText({1, r, 0}) == QLatin1String("T")) {
            for (int b : SimilarityIndexBits)
                if (LomRese::indexName(b) == label)
                    bit = b;
            continue;
        }
        if (doc.getCellText({1, r, 0}) != QLatin1String("F"))
            continue;
        const int reference = label.section(QLatin1Char(' '), 1).toInt() - 11;
        for (int c = 0; c < doc.columnCount(); ++c)
            values.insert({bit, c, reference}, doc.getCellText({2, r, c}).toDouble());
    }
    return values;
}

// The six indices that vegan computes, as written by fixtures/determination20.R.
constexpr int VeganIndices =
    JaccardIndex | ShareOfReleve | ShareOfReference | SoerensenIndex | BrayCurtisIndex | VanDerMaarelIndex;

// The 20 relevés of fixtures/determination20_releves.tab determined against the 6 reference
// relevés of fixtures/determination20_reference.tab, and the values R wrote for them.
struct TwentyReleves {
    const QString folder = sourceDir() + QStringLiteral("/tests/analyses/fixtures/");
    lomSettings settings;
    LomBuf open{&settings, nullptr};
    LomBuf reference{&settings, nullptr};
    SimilarityRequest request;
    int firstRow = 0;

    TwentyReleves(int indexBits, int ranks)
    {
        settings.deckCode = CoverCodeKind::Percent;
        settings.setValue(QStringLiteral("0,3,3,3,0,0,0,0,1,2,4,8,10"), settings.DetCodeSettings);
        for (auto [doc, name] : {std::pair{&open, "determination20_releves.tab"}, {&reference, "determination20_reference.tab"}}) {
            FileRequest file;
            file.name = folder + QLatin1String(name);
            file.mode = OpenTable;
            EXPECT_TRUE(doc->readFile(&file)) << name;
        }
        request.mode = SimilarityDetermine;
        request.reference = &reference;
        request.indexBits = indexBits;
        request.ranks = ranks;
        request.minIndex = -1;   // every value, zeros included
        request.referenceRows = QBitArray(2, false);
        request.referenceRows.setBit(1);
        request.releveTransform.inputKind = CoverCodeKind::Percent;
        request.releveTransform.outputKind = CoverCodeKind::Percent;
        request.referenceTransform = request.releveTransform;
    }

    void run()
    {
        ScriptedSeam seam;
        firstRow = open.kopfRowCount();
        runSimilarity(open, nullptr, &settings, request, 0, nullptr);
    }

    // R's values of determination20_expected.txt by index bit, relevé and reference column.
    QMap<std::tuple<int, int, int>, double> expected() const
    {
        QMap<std::tuple<int, int, int>, double> values;
        QFile file(folder + QStringLiteral("determination20_expected.txt"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        file.readLine();   // the heading
        while (!file.atEnd()) {
            const QStringList f = QString::fromUtf8(file.readLine()).trimmed().split(QLatin1Char('\t'));
            EXPECT_EQ(f.size(), 4);
            values.insert({f.value(0).toInt(), f.value(1).toInt(), f.value(2).toInt()}, f.value(3).toDouble());
        }
        return values;
    }
};

// Compares the values a determination without ranks wrote with R's values of the indices
// in indexBits; the number compared.
int compareWithR(const QMap<std::tuple<int, int, int>, double> &written,
                 const QMap<std::tuple<int, int, int>, double> &expected, int indexBits)
{
    int compared = 0;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const auto [bit, releve, column] = it.key();
        if (!(indexBits & bit))
            continue;
        const std::string where = std::to_string(bit) + " " + std::to_string(releve) + " " + std::to_string(column);
        EXPECT_TRUE(written.contains(it.key())) << where;
        EXPECT_NEAR(written.value(it.key()), it.value(), 1e-9) << where;
        ++compared;
    }
    return compared;
}

}   // namespace

// 20 relevés against 6 reference relevés, every value of six indices, compared with the
// values fixtures/determination20.R wrote by vegan's vegdist and designdist: names without
// their authors, the rows of one name in one relevé merged by independent overlap
// (Fagus sylvatica twice in the relevés, Abies alba twice in the reference).
TEST(Determination, TwentyRelevesAgreeWithVeganOnTheMergedTable)
{
    TwentyReleves t(VeganIndices, 0);
    ASSERT_EQ(t.open.columnCount(), 20);
    t.run();
    const auto written = writtenValues(t.open, t.firstRow);
    const int compared = compareWithR(written, t.expected(), VeganIndices);
    EXPECT_EQ(compared, 6 * 20 * 6);
    EXPECT_EQ(written.size(), compared);
}

// An index asked alone adds up only the sums it reads: each of the six alone gives R's values
// of fixtures/determination20.R (vegdist and designdist as there).
TEST(Determination, EachIndexAskedAloneAgreesWithVegan)
{
    for (int bit : SimilarityIndexBits) {
        if (!(VeganIndices & bit))
            continue;
        SCOPED_TRACE(LomRese::indexName(bit).toStdString());
        TwentyReleves t(bit, 0);
        t.run();
        const auto written = writtenValues(t.open, t.firstRow);
        EXPECT_EQ(compareWithR(written, t.expected(), bit), 20 * 6);
        EXPECT_EQ(written.size(), 20 * 6);
    }
}

// With one rank, each relevé's "Index-Wert" is the largest of its values in
// fixtures/determination20_expected.txt (R: apply(indices[[k]], 1, max)).
TEST(Determination, TheFirstRankIsTheLargestValueOfVegan)
{
    for (int bits : {int(VeganIndices), int(BrayCurtisIndex), int(JaccardIndex | VanDerMaarelIndex)}) {
        SCOPED_TRACE(bits);
        TwentyReleves t(bits, 1);
        t.run();
        QMap<QPair<int, int>, double> largest;
        const auto expected = t.expected();
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QPair<int, int> key(std::get<0>(it.key()), std::get<1>(it.key()));
            largest[key] = std::max(largest.value(key, -1.0), it.value());
        }
        int bit = 0;
        int compared = 0;
        for (int r = t.firstRow; r < t.open.kopfRowCount(); ++r) {
            const QString label = t.open.getCellText({1, r, 1});
            for (int b : SimilarityIndexBits)
                if (LomRese::indexName(b) == label)
                    bit = b;
            if (label != QLatin1String("Index-Wert"))
                continue;
            ASSERT_TRUE(bits & bit) << label.toStdString();
            for (int c = 0; c < 20; ++c) {
                EXPECT_NEAR(t.open.getCellText({2, r, c}).toDouble(), largest.value({bit, c}), 1e-9) << bit << " " << c;
                ++compared;
            }
        }
        EXPECT_EQ(compared, 20 * qPopulationCount(quint32(bits)));
    }
}

TEST(Determination, InvalidReferenceCoversAskBeforeBrayCurtis)
{
    Determination d;
    d.reference.doc.setCellText({4, 3, 1}, QStringLiteral("viel"));
    d.request.indexBits = BrayCurtisIndex;
    ScriptedSeam seam;
    seam.answerButton(QMessageBox::No);
    runSimilarity(d.open.doc, nullptr, &d.open.settings, d.request, 0, nullptr);
    EXPECT_EQ(kopfRows(d.open.doc), OpenKopf);
    ASSERT_FALSE(seam.shownTexts().isEmpty());
    EXPECT_TRUE(seam.shownTexts().first().startsWith(QStringLiteral("Die Referenz enthält ungültige Deckungen.")));
}

TEST(Determination, InvalidReleveCoversAreReportedOnce)
{
    Determination d;
    d.open.doc.setCellText({4, 0, 1}, QStringLiteral("viel"));
    ScriptedSeam seam;
    runSimilarity(d.open.doc, nullptr, &d.open.settings, d.request, 0, nullptr);
    ASSERT_EQ(seam.shownTexts().size(), 1);
    EXPECT_TRUE(seam.shownTexts().first().startsWith(QStringLiteral("1 mal eine ungültige Deckung")));
    EXPECT_EQ(d.open.doc.kopfRowCount(), 1 + 6);   // one ranked block with the unit row
}

// The steps tell nobody (no seam is installed: a question would stop the test program).
// An invalid entry reads as absent and counts at every cell that holds it.
TEST(Determination, StepsCountInvalidCoversWithoutTellingAnyone)
{
    Determination d;
    d.reference.doc.setCellText({4, 3, 1}, QStringLiteral("viel"));   // Dactylis in reference 1
    d.reference.doc.setCellText({4, 0, 2}, QStringLiteral("viel"));   // Carex in reference 2
    d.open.doc.setCellText({4, 0, 1}, QStringLiteral("viel"));        // Carex in relevé 1
    d.request.indexBits = BrayCurtisIndex | JaccardIndex;
    LomRese rese(&d.open.doc, nullptr, &d.open.settings);
    LomRese::InvalidCoverCounts invalid;
    invalid.reference = invalid.releves = -1;
    ASSERT_TRUE(rese.readForDetermination(d.request, nullptr, false, invalid));
    EXPECT_EQ(invalid.reference, 2);
    EXPECT_EQ(invalid.releves, 1);
    ASSERT_TRUE(rese.computeDetermination(d.request, nullptr));
    // Relevé 0 equals reference 0; relevé 1, Poa annua alone, equals reference 2.
    QList<QPair<int, int>> best;
    for (const SimilarityResult &r : rese.results)
        if (r.index == JaccardIndex)
            best.append({r.releveColumn, r.referenceColumn});
    EXPECT_EQ(best, (QList<QPair<int, int>>{{0, 0}, {1, 2}}));
    // The ranked lists are written by their own step.
    EXPECT_EQ(kopfRows(d.open.doc), OpenKopf);
}

TEST(Determination, TheAnswerToInvalidReferenceCoversDecides)
{
    const QString question = QStringLiteral(
        "Die Referenz enthält ungültige Deckungen.\nIch habe 1 mal solche angetroffen.\n"
        " Der Deckungscode ist vielleicht nicht richtig eingestellt.");
    const struct {
        const char *what;
        int indexBits;
        int answer;   // 0: nothing asked
        bool written;
    } cases[] = {
        {"yes goes on", VanDerMaarelIndex, QMessageBox::Yes, true},
        {"cancel stops", BrayCurtisIndex, QMessageBox::Cancel, false},
        {"Jaccard asks nothing", JaccardIndex, 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Determination d;
        d.reference.doc.setCellText({4, 3, 1}, QStringLiteral("viel"));
        d.open.doc.setCellText({4, 0, 1}, QStringLiteral("viel"));
        d.request.indexBits = c.indexBits;
        ScriptedSeam seam;
        if (c.answer)
            seam.answerButton(c.answer);
        runSimilarity(d.open.doc, nullptr, &d.open.settings, d.request, 0, nullptr);
        QStringList expected;
        if (c.answer) {
            ASSERT_FALSE(seam.shown.isEmpty());
            EXPECT_EQ(seam.shown.first().kind, QStringLiteral("question"));
            EXPECT_EQ(seam.shown.first().detail, QStringLiteral("Trotzdem weiter?"));
            expected << question;
        }
        // The relevés' invalid entry is reported after the computation, once.
        if (c.written)
            expected << QStringLiteral("1 mal eine ungültige Deckung angetroffen.\nIst der Deckungscode richtig eingestellt?");
        EXPECT_EQ(seam.shownTexts(), expected);
        EXPECT_EQ(d.open.doc.kopfRowCount() > 1, c.written);
        EXPECT_EQ(seam.pendingAnswers(), 0);
    }
}

TEST(Determination, NoIndexOrEmptyReferenceWritesOnlyTheSummaryFrame)
{
    for (bool emptyReference : {false, true}) {
        SCOPED_TRACE(emptyReference);
        Determination d;
        if (emptyReference)
            fillTable(d.reference.doc, {}, {});
        else
            d.request.indexBits = 0;
        d.request.countPerUnit = true;
        d.request.places = 1;
        EXPECT_EQ(d.run(), QStringList({"C||||", "C|Summarische Auswertung|||", "C||||",
                                        "C|Anzahl Zuordnungen pro Einheit|||", "C||||", "T|1. Anzahl|||",
                                        emptyReference ? "T|1. |||" : "T|1. Einheit|||"}));
    }
}

TEST(SimilarityCommand, ModesWithoutOutputLeaveTheTable)
{
    for (int mode : {0, 2, 4, 5, 6}) {
        Determination d;
        d.request.mode = mode;
        EXPECT_EQ(d.run(), QStringList());
    }
}

TEST(Determination, CancelWhileDeterminingLeavesTheTable)
{
    // Two relevés, three references, two indices. The computation asks for Cancel at the start
    // and the end of each of its steps (the ranking; or the reference filed by column, the
    // rows' room and the rows) and about every 20 ms between. Cancel at each of those asks in
    // turn stops it there with nothing written.
    for (int ranks : {1, 0}) {
        for (int threads : {1, 3}) {
            SCOPED_TRACE(testing::Message() << "ranks " << ranks << ", " << threads << " threads");
            const int asks = cancelAtEveryAsk(QStringLiteral("Bestimmen ..."), [&](CancellingSeam &seam) {
                Determination d;
                d.request.ranks = ranks;
                d.request.indexBits = JaccardIndex | BrayCurtisIndex;
                LomRese rese(&d.open.doc, nullptr, &d.open.settings);
                LomRese::InvalidCoverCounts invalid;
                EXPECT_TRUE(rese.readForDetermination(d.request, nullptr, false, invalid, threads));
                const bool done = rese.computeDetermination(d.request, nullptr, threads);
                if (!done) {
                    EXPECT_EQ(kopfRows(d.open.doc), OpenKopf);
                    EXPECT_EQ(seam.progress.size(), 2);
                    EXPECT_EQ(seam.progress.value(1).label, QStringLiteral("Bestimmen ..."));
                    EXPECT_TRUE(seam.shown.isEmpty());
                    EXPECT_EQ(seam.busyDepth, 0);
                }
                return done;
            });
            EXPECT_GE(asks, ranks > 0 ? 2 : 6);
        }
    }
    // Never cancelled, the same run through the command writes both indices.
    Determination d;
    d.request.ranks = 0;
    d.request.indexBits = JaccardIndex | BrayCurtisIndex;
    CancellingSeam seam(QStringLiteral("Bestimmen ..."), 1000);
    runSimilarity(d.open.doc, nullptr, &d.open.settings, d.request, 0, nullptr);
    EXPECT_GT(d.open.doc.kopfRowCount(), 1 + 2 * 2);
}

// Reading asks for Cancel in each of its steps: after the names, in the reading of the
// reference's and of the relevés' species on the worker threads, and, for the ranking, in
// the filing of the relevés' entries by relevé. Cancel at each ask stops it there, the open
// table unchanged. The reading asks once more after the relevés' entries are filed by
// species, work that follows the last ask of their reading: a Cancel pressed meanwhile is not
// lost. A run can only ask more often than the floors counted here (a timed poll of a slow
// item), never less.
TEST(Determination, CancelWhileReadingLeavesTheTable)
{
    for (int ranks : {1, 0}) {
        for (int threads : {1, 3}) {
            SCOPED_TRACE(testing::Message() << "ranks " << ranks << ", " << threads << " threads");
            const QString label = QStringLiteral("Daten einlesen und abgleichen ...");
            const int asks = cancelAtEveryAsk(label, [&](CancellingSeam &seam) {
                Determination d;
                d.request.ranks = ranks;
                LomRese rese(&d.open.doc, nullptr, &d.open.settings);
                LomRese::InvalidCoverCounts invalid;
                const bool done = rese.readForDetermination(d.request, nullptr, false, invalid, threads);
                if (!done) {
                    EXPECT_EQ(kopfRows(d.open.doc), OpenKopf);
                    EXPECT_EQ(artRows(d.open.doc), OpenArt);
                    EXPECT_EQ(seam.progress.size(), 1);
                    EXPECT_TRUE(seam.shown.isEmpty());
                    EXPECT_EQ(seam.busyDepth, 0);
                }
                return done;
            });
            EXPECT_GE(asks, ranks > 0 ? 16 : 12);
        }
    }
}
