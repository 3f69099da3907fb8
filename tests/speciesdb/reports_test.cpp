// Tests of the field texts, higher taxa, relation closures, taxa of a rank, the database checks
// and the part-of trees.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include <QSet>

#include "lomartdbmodel.h"
#include "scriptedseam.h"
#include "speciesfixtures.h"

// A tree entry in test failure messages.
void PrintTo(const TreeEntry &entry, std::ostream *os)
{
    *os << '{' << entry.position << ", " << entry.depth << (entry.seeAbove ? ", see above}" : "}");
}

namespace {

const QString NoTopLevel =
    QStringLiteral("Fehlerhafte Aggregatsstruktur:\nKein Top-Level-Aggregat vorhanden.");

// A sedge aggregate with a subspecies and a synonym, genus and family records, a record
// with two higher taxa and a member of another genus. Columns:
// plain, hitax, status, rank, partof, synto.
void loadSedges(lomArtDbModel &db)
{
    db.setSpeciesList(numberedRecords({
        {"Carex flava", "5", "A", "4", "3"},                      // 0
        {"Carex flavella", "5", "A", "4", "3"},                   // 1
        {"Carex flava subsp. lepidocarpa", "5", "A", "3", "0"},   // 2
        {"Carex flava aggr.", "5", "A", "5", ""},                 // 3
        {"Carex oederi", "5", "S", "4", "", "0"},                 // 4
        {"Carex spec.", "6", "AAAA", "7"},                        // 5
        {"Cyperaceae spec.", "X", "AAAA", "8"},                   // 6
        {"Juncus spec.", "6", "AAAA", "7"},                       // 7
        {"Juncus effusus", "5,7", "A", "4"},                      // 8
        {"Scirpus sylvaticus", "", "A", "4", "3"},                // 9
    }));
    db.setAttrLayTexts({"", "undef;Baum;Strauch;Kraut"});
}

TEST(FormatField, FieldTextsByCode)
{
    lomArtDbModel db;
    loadSedges(db);
    const ArtRecord &r = db.speciesList.at(2);
    const struct {
        int code;
        const char *expected;
    } cases[] = {
        {16, "Carex flava subsp. lepidocarpa L."},
        {17, "Carex flava subsp. lepidocarpa"},
        {19, "5"},
        {20, "A"},
        {21, "0"},
        {23, "2"},
        {24, "3"},
        {25, "subsp."},
        {26, "3"},
        {27, "Kraut"},
        {28, ""},
        {31, "Carex"},
        {32, "Cyperaceae"},
        {0, ""},
        {30, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(db.formatField(r, c.code), c.expected) << c.code;

    ArtRecord odd = r;
    odd.rank = "13";
    odd.layer = "-1";
    EXPECT_EQ(db.formatField(odd, 25), "");
    EXPECT_EQ(db.formatField(odd, 27), "");
    odd.rank = "x";   // no integer: rank 0
    EXPECT_EQ(db.formatField(odd, 25), "undef.");
}

TEST(FormatField, RecordDisplay)
{
    lomArtDbModel db;
    loadSedges(db);
    EXPECT_EQ(db.formatField(db.speciesList.at(2), 5),
              "Feldname\tWert\nTaxon_ID\t2\nTaxon_name\tCarex flava subsp. lepidocarpa L.\n"
              "Taxon_plain\tCarex flava subsp. lepidocarpa\nTaxon_rank\t3 (subsp.)\n"
              "HiTax\t5 (Carex spec.)  \nStatus\tA\nPart_of\t0 (Carex flava)  \n"
              "Synonym_to\t\nLayer\t3 (Kraut)");

    ArtRecord synonym = db.speciesList.at(4);
    synonym.hitax = "5,99,7";
    synonym.rank = "20";
    EXPECT_EQ(db.formatField(synonym, 5),
              "Feldname\tWert\nTaxon_ID\t4\nTaxon_name\tCarex oederi L.\n"
              "Taxon_plain\tCarex oederi\nTaxon_rank\t20 ()\n"
              "HiTax\t5 (Carex spec.)  7 (Juncus spec.)  \nStatus\tS\nPart_of\t\n"
              "Synonym_to\t0 (Carex flava)  \nLayer\t3 (Kraut)");
}

TEST(AncestorOfRank, WalksUpTheHigherTaxa)
{
    lomArtDbModel db;
    loadSedges(db);
    const auto &list = db.speciesList;
    EXPECT_EQ(db.ancestorOfRank(list.at(0), 7), "Carex");
    EXPECT_EQ(db.ancestorOfRank(list.at(0), 8), "Cyperaceae");
    EXPECT_EQ(db.ancestorOfRank(list.at(5), 8), "Cyperaceae");
    EXPECT_EQ(db.ancestorOfRank(list.at(5), 7), "");   // the family ranks above a genus
    EXPECT_EQ(db.ancestorOfRank(list.at(0), 9), "");   // "X" names no record
    EXPECT_EQ(db.ancestorOfRank(list.at(8), 7), "");   // two IDs name no record
    EXPECT_EQ(db.ancestorOfRank(list.at(9), 7), "");   // no higher taxon
}

TEST(AncestorOfRank, StopsAtACycle)
{
    lomArtDbModel db;
    db.setSpeciesList(numberedRecords({{"Poa annua", "1", "A", "4"},
                                       {"Poa alpina", "2", "A", "4"},
                                       {"Poa spec.", "1", "A", "3"}}));
    EXPECT_EQ(db.ancestorOfRank(db.speciesList.at(0), 7), "");
    EXPECT_EQ(db.formatField(db.speciesList.at(0), 32), "");
}

TEST(CollectRelated, SynonymGroupAndAggregateGroup)
{
    ScriptedSeam seam;
    lomArtDbModel db;
    loadSedges(db);
    db.collectRelated(0, 23, 28);
    EXPECT_EQ(db.hits, QList<int>({0, 4}));
    db.collectRelated(4, 23, 28);
    EXPECT_EQ(db.hits, QList<int>({4, 0}));
    db.collectRelated(0, 23, 21);
    EXPECT_EQ(db.hits, QList<int>({0, 2, 3, 1, 9}));
    db.collectRelated(8, 23, 21);
    EXPECT_EQ(db.hits, QList<int>({8}));
    db.collectRelated(10, 23, 21);
    EXPECT_TRUE(db.hits.isEmpty());
    EXPECT_GT(seam.busyCount, 0);
    EXPECT_EQ(seam.busyDepth, 0);
}

TEST(NameWords, PaddedAndStemmed)
{
    lomArtDbModel db;
    // clang-format off
    db.setSpeciesList(numberedRecords({{"Carex flava"}, {"Carex"}, {"Carex flavus"},
                                       {"Poa alpinum"}, {"Poa arvensis"}, {"Poa acon"},
                                       {"Poa major"}, {"Poa alpine"}, {"Poa repens x"},
                                       {"Poa  annua"}}));
    // clang-format on
    const struct {
        int position;
        bool stem;
        QStringList expected;
    } cases[] = {
        {0, true, {"Carex", "flav", ""}},
        {0, false, {"Carex", "flava", ""}},
        {1, true, {"Carex", "", ""}},
        {2, true, {"Carex", "flav", ""}},
        {3, true, {"Poa", "alpin", ""}},
        {4, true, {"Poa", "arvens", ""}},
        {5, true, {"Poa", "ac", ""}},
        {6, true, {"Poa", "maj", ""}},
        {7, true, {"Poa", "alpin", ""}},
        {8, true, {"Poa", "repens", "x"}},
        {9, false, {"Poa", "", "annua"}},
        {10, false, {"", "", ""}},
        {-1, true, {"", "", ""}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(db.nameWords(c.position, c.stem), c.expected) << c.position;
}

TEST(TaxaOfRank, OneNamePerRecordSorted)
{
    lomArtDbModel db;
    db.setSpeciesList(numberedRecords({{"Poa spec.", "", "A", "7"},
                                       {"Carex spec.", "", "A", "7"},
                                       {"Carex spec.", "", "A", "7"},
                                       {"abies spec.", "", "A", "7"},
                                       {"Poa annua", "", "A", "4"},
                                       {"Zea", "", "A", "x"},
                                       {"Yucca", "", "A", "99999999999"}}));
    EXPECT_EQ(db.taxaOfRank(7), QStringList({"Carex", "Carex", "Poa", "abies"}));
    EXPECT_EQ(db.taxaOfRank(0), QStringList({"Yucca", "Zea"}));
    EXPECT_TRUE(db.taxaOfRank(8).isEmpty());
}

TEST(FindSuspiciousEntries, Synonyms)
{
    lomArtDbModel db;
    db.setSpeciesList(numberedRecords({
        {"Carex flava", "", "A"},   // 0
        {"Pinus montana", "", "S", "4", "", "0"},
        {"Abies alba", "", "A"},   // 2
        {"Abies pectinata", "", "S", "4", "", "2"},
        {"Abies picea", "", "A"},   // 4
        {"Picea abies", "", "S", "4", "", "4"},
        {"Scirpus flava", "", "A"},   // 6
        {"Carex flavus", "", "S", "4", "", "6"},
        {"Poa nemoralis", "", "S", "4", "", "99"},
        {"Poa annua", "", "A", "4", "", ""},   // accepted: no synonym reference
        {"Poa x", "", "S", "4", "", "abc"},
        {"Poa y", "", "S", "4", "", "-1"},
        {"PICEA ABIES", "", "S", "4", "", "4"},   // exchanged, other case
    }));
    ArtDbRequest request;
    request.reportKind = AllSynonyms;
    const QMultiMap<int, int> all = db.findSuspiciousEntries(request);
    EXPECT_EQ(all, (QMultiMap<int, int>{{1, 0}, {3, 2}, {5, 4}, {7, 6}, {8, -1}, {10, -1}, {12, 4}}));
    request.reportKind = SuspiciousSynonyms;
    EXPECT_EQ(db.findSuspiciousEntries(request), (QMultiMap<int, int>{{1, 0}}));
    request.reportKind = 7;
    EXPECT_TRUE(db.findSuspiciousEntries(request).isEmpty());
}

TEST(FindSuspiciousEntries, Aggregates)
{
    lomArtDbModel db;
    db.setSpeciesList(numberedRecords({
        {"Carex flava aggr.", "", "A", "5"},   // 0
        {"Carex flava", "", "A", "4", "0"},
        {"Scirpus flavus", "", "A", "4", "0"},        // another genus
        {"Carex lepidocarpa", "", "A", "4", "0,5"},   // two entries: no aggregate found
        {"Carex oederi", "", "A", "4", "77"},         // points nowhere
        {"Carex empty aggr.", "", "A", "aggr", ""},
        {"Carex full aggr.", "", "A", "aggr", "0"},
    }));
    ArtDbRequest request;
    request.reportKind = AllAggregates;
    EXPECT_EQ(db.findSuspiciousEntries(request),
              (QMultiMap<int, int>{{1, 0}, {2, 0}, {6, 0}}));
    request.reportKind = SuspiciousAggregates;
    EXPECT_EQ(db.findSuspiciousEntries(request), (QMultiMap<int, int>{{2, 0}}));
    request.reportKind = EmptyAggregates;
    EXPECT_EQ(db.findSuspiciousEntries(request), (QMultiMap<int, int>{{5, -1}}));
}

TEST(ArrangeAggregates, TreesOfThePartOfGroup)
{
    ScriptedSeam seam;
    lomArtDbModel db;
    loadSedges(db);
    db.collectRelated(0, 23, 21);
    const QList<TreeEntry> trees = db.arrangeAggregates();
    EXPECT_EQ(trees, (QList<TreeEntry>{{3, 0}, {9, 1}, {1, 1}, {0, 1}, {2, 2}}));

    db.hits = {3, 8, 0};   // two top-level records: two trees with a separator
    EXPECT_EQ(db.arrangeAggregates(), (QList<TreeEntry>{{8, 0}, {-1, -1}, {3, 0}, {0, 1}}));
    db.hits = {3, 99, -1, 0};   // positions outside the list are left out
    EXPECT_EQ(db.arrangeAggregates(), (QList<TreeEntry>{{3, 0}, {0, 1}}));
    EXPECT_TRUE(seam.shownTexts().isEmpty());
}

TEST(ArrangeAggregates, MissingTopLevelRecord)
{
    ScriptedSeam seam;
    lomArtDbModel db;
    loadSedges(db);
    db.hits = {0, 2};
    EXPECT_TRUE(db.arrangeAggregates().isEmpty());
    db.hits.clear();
    EXPECT_TRUE(db.arrangeAggregates().isEmpty());
    EXPECT_EQ(seam.shownTexts(), QStringList({NoTopLevel, NoTopLevel}));
}

TEST(ArrangeAggregates, CyclicPartOfReferencesEnd)
{
    ScriptedSeam seam;
    lomArtDbModel db;
    db.setSpeciesList(numberedRecords({{"Poa aggr.", "", "A", "5", ""},
                                       {"Poa a", "", "A", "4", "0,2"},
                                       {"Poa b", "", "A", "4", "1"},
                                       {"Poa c", "", "A", "4", "3"}}));   // its own part
    db.collectRelated(0, 23, 21);
    EXPECT_EQ(db.hits.size(), 3);
    EXPECT_EQ(db.arrangeAggregates(), (QList<TreeEntry>{{0, 0}, {1, 1}, {2, 2}}));

    PartOfChildren children{{3, 3}, {99, 0}};
    QList<TreeEntry> out;
    ListedRecords listed;
    db.collectSubtree(3, 4, children, out, listed);
    EXPECT_EQ(out, (QList<TreeEntry>{{3, 4}}));
    db.collectSubtree(7, 0, children, out, listed);   // no such record
    db.collectSubtree(-1, 0, children, out, listed);
    EXPECT_EQ(out.size(), 1);
}

TEST(ArrangeAggregates, RecordsSharingAnIdAreShownOnceEach)
{
    // A damaged list: the aggregate and thirty parts all carry the ID 7, each part of 7.
    // Expanding every part again under every other would never end.
    ScriptedSeam seam;
    QList<ArtRecord> records{ArtRecord::fromListFields({"Poa aggr.", "Poa aggr.", "", "A", "7", "5", "", "", "3"})};
    for (int i = 0; i < 30; ++i)
        records.append(ArtRecord::fromListFields({"Poa x", "Poa x", "", "A", "7", "4", "7", "", "3"}));
    lomArtDbModel db;
    db.setSpeciesList(records);
    for (int i = 0; i < records.size(); ++i)
        db.hits.append(i);
    const QList<TreeEntry> trees = db.arrangeAggregates();
    ASSERT_EQ(trees.size(), records.size());
    EXPECT_EQ(trees.first(), (TreeEntry{0, 0}));
    QSet<int> parts;
    for (qsizetype i = 1; i < trees.size(); ++i) {
        EXPECT_EQ(trees.at(i), (TreeEntry{trees.at(i).position, 1}));
        parts.insert(trees.at(i).position);
    }
    EXPECT_EQ(parts.size(), 30);
    EXPECT_FALSE(parts.contains(0));
}

// Part-of groups with many paths through few records, as (plain, hitax, status, rank,
// partof) rows whose taxon IDs are their positions; record 0 is the aggregate of each.
// A clique: every part is part of the aggregate and of every other part.
QList<QStringList> cliqueRows(int size)
{
    QList<QStringList> rows{{"Poa aggr.", "", "A", "5", ""}};
    for (int i = 1; i < size; ++i) {
        QStringList parents{"0"};
        for (int j = 1; j < size; ++j)
            if (j != i)
                parents.append(QString::number(j));
        rows.append({QStringLiteral("Poa c%1").arg(i), "", "A", "4", parents.join(',')});
    }
    return rows;
}

// A chain: every part after the first is part of the two records before it.
QList<QStringList> chainRows(int size)
{
    QList<QStringList> rows{{"Poa aggr.", "", "A", "5", ""}, {"Poa c1", "", "A", "4", "0"}};
    for (int i = 2; i < size; ++i)
        rows.append({QStringLiteral("Poa c%1").arg(i), "", "A", "4", QStringLiteral("%1,%2").arg(i - 1).arg(i - 2)});
    return rows;
}

// Layers of two below the aggregate, each record part of both records of the layer above.
QList<QStringList> layerRows(int size)
{
    QList<QStringList> rows{{"Poa aggr.", "", "A", "5", ""}};
    for (int i = 1; i < size; ++i) {
        const int above = (i + 1) / 2 - 1;   // the layer above: records 2 above - 1 and 2 above
        rows.append({QStringLiteral("Poa c%1").arg(i), "", "A", "4",
                     above == 0 ? QStringLiteral("0") : QStringLiteral("%1,%2").arg(2 * above - 1).arg(2 * above)});
    }
    return rows;
}

TEST(ArrangeAggregates, EachRecordOnceWhateverTheNumberOfPaths)
{
    // Following every path, these groups gave 986,410, 121,392 and 131,071 entries.
    const struct {
        const char *name;
        QList<QStringList> rows;
        bool circles;
    } cases[] = {
        {"clique of 10", cliqueRows(10), true},
        {"chain of 24", chainRows(24), false},
        {"33 in layers of two", layerRows(33), false},
        {"2001 in layers of two", layerRows(2001), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSeam seam;
        lomArtDbModel db;
        db.setSpeciesList(numberedRecords(c.rows));
        QSet<QPair<int, int>> relations;   // (aggregate, part)
        for (int i = 0; i < c.rows.size(); ++i)
            for (const QString &parent : c.rows.at(i).at(4).split(',', Qt::SkipEmptyParts))
                relations.insert({parent.toInt(), i});
        db.collectRelated(0, SearchTaxnr, SearchPartof);
        const QList<TreeEntry> trees = db.arrangeAggregates();

        // Each record is listed in full once; every other entry refers to it under another
        // of its aggregates, and each entry stands under one of its own aggregates.
        QList<int> listed;
        QList<int> path;   // the records listed in full above, one per depth
        QSet<QPair<int, int>> shown;
        for (const TreeEntry &entry : trees) {
            ASSERT_GE(entry.depth, 0);
            ASSERT_LE(entry.depth, path.size());
            path.resize(entry.depth);
            if (entry.depth > 0) {
                const QPair<int, int> relation{path.last(), entry.position};
                EXPECT_TRUE(relations.contains(relation)) << relation.first << " > " << relation.second;
                EXPECT_FALSE(shown.contains(relation)) << relation.first << " > " << relation.second;
                shown.insert(relation);
            }
            if (!entry.seeAbove) {
                listed.append(entry.position);
                path.append(entry.position);
            }
        }
        std::sort(listed.begin(), listed.end());
        QList<int> all(c.rows.size());
        std::iota(all.begin(), all.end(), 0);
        EXPECT_EQ(listed, all);
        // Without circles every relation shows; in a circle the references back up the path
        // are left out, as they would lead round it again.
        if (!c.circles) {
            EXPECT_EQ(shown, relations);
        }
        EXPECT_LE(trees.size(), 1 + relations.size());
        EXPECT_TRUE(seam.shownTexts().isEmpty());
    }
}

TEST(ArrangeAggregates, AnAggregateNamedTwiceHoldsItsPartOnce)
{
    lomArtDbModel db;
    db.setSpeciesList(numberedRecords({{"Poa aggr.", "", "A", "5", ""}, {"Poa alpina", "", "A", "4", "0,0"}}));
    db.hits = {0, 1, 0};   // and a record given twice is one tree
    EXPECT_EQ(db.arrangeAggregates(), (QList<TreeEntry>{{0, 0}, {1, 1}}));
}

TEST(ArrangeAggregates, DeepChainDoesNotExhaustTheStack)
{
    QList<QStringList> rows{{"Poa aggr.", "", "A", "5", ""}};
    for (int i = 1; i < 200000; ++i)
        rows.append({"Poa x", "", "A", "4", QString::number(i - 1)});
    lomArtDbModel db;
    db.setSpeciesList(numberedRecords(rows));
    PartOfChildren children;
    for (int i = 1; i < rows.size(); ++i)
        children.insert(i - 1, i);
    QList<TreeEntry> out;
    ListedRecords listed;
    db.collectSubtree(0, 0, children, out, listed);
    ASSERT_EQ(out.size(), rows.size());
    EXPECT_EQ(out.last(), (TreeEntry{int(rows.size()) - 1, int(rows.size()) - 1}));
}

}   // namespace
