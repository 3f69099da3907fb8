// Tests of species lists whose records refer to themselves or in a circle: told once on reading, looked up without end.
#include <gtest/gtest.h>

#include <QSet>

#include "lomartdbmodel.h"
#include "lookuprequest.h"
#include "messages.h"
#include "scriptedseam.h"
#include "speciesfixtures.h"

namespace {

const QString Header = QStringLiteral(
    "$ lstaggrsub\t1 subsp.;0 aggr.\n$ taxname\tTaxon_name\ts\n$ plain\tTaxon_plain\ts\n"
    "$ hitax\tHigh_Taxa\ts\n$ status\tStatus\ts\n$ taxnr\tTaxon_ID\ti\n$ rank\tTaxon_rank\ti\n"
    "$ partof\tPart_of\ts\n$ synto\tSynonym_to\ti\n$ layer\tTaxon_layer\ts");
const QString Opening = QStringLiteral(
    "Die Artenliste enthält Taxa, die auf sich selbst verweisen, unmittelbar oder im Kreis:\n");
const QString Closing = QStringLiteral(
    "Solche Verweise werden nur bis zur Wiederholung verfolgt; bitte die Artenliste prüfen.\n");

// A list file of (plain, hitax, status, ID, rank, partof, synto) rows, full name plain + " L.".
QString listText(const QList<QStringList> &rows)
{
    QString text = Header;
    for (const QStringList &r : rows)
        text += QStringLiteral("\n%1 L.\t%1\t%2\t%3\t%4\t%5\t%6\t%7\t3")
                    .arg(r.at(0), r.at(1), r.at(2), r.at(3), r.at(4), r.at(5), r.at(6));
    return text;
}

QString lookupListing(lomArtDbModel &db, const QString &name, int code)
{
    LookupRequest request;
    request.kind = LookupListing;
    request.code = code;
    int answer = AnswerNo;
    return db.lookup(name, request, answer);
}

}   // namespace

TEST(CircularReferences, ToldOnceWhenTheListIsRead)
{
    const struct {
        const char *name;
        QList<QStringList> rows;
        QString lines;   // the lines between opening and closing; "" for no message
    } cases[] = {
        {"a well-formed aggregate with a synonym",
         {{"Poa aggr.", "", "A", "0", "5", "", ""},
          {"Poa alpina", "", "A", "1", "4", "0", ""},
          {"Poa vivipara", "", "S", "2", "4", "", "1"}},
         ""},
        {"records without an ID, referring to nothing",
         {{"Poa annua", "", "A", "", "4", "", ""}, {"Poa alpina", "", "A", "", "4", "", ""}},
         ""},
        {"part of itself",
         {{"Poa aggr.", "", "A", "0", "5", "", ""}, {"Poa alpina", "", "A", "1", "4", "0,1", ""}},
         "„Teil von“: 1 Taxon, zum Beispiel Taxon-ID 1 (Poa alpina)\n"},
        {"part of each other",
         {{"Poa aggr.", "", "A", "0", "5", "", ""},
          {"Poa alpina", "", "A", "1", "4", "0,2", ""},
          {"Poa annua", "", "A", "2", "4", "1", ""}},
         "„Teil von“: 2 Taxa, zum Beispiel Taxon-ID 1 (Poa alpina)\n"},
        {"records sharing an ID, part of it",
         {{"Poa aggr.", "", "A", "4", "5", "", ""}, {"Poa alpina", "", "A", "4", "4", "4", ""}},
         "„Teil von“: 2 Taxa, zum Beispiel Taxon-ID 4 (Poa aggr.)\n"},
        {"synonyms of each other, higher taxa in a circle",
         {{"Poa annua", "1", "A", "0", "4", "", ""},
          {"Poa spec.", "2", "A", "1", "7", "", ""},
          {"Poaceae", "1", "A", "2", "8", "", ""},
          {"Poa alpina", "", "S", "3", "4", "", "4"},
          {"Poa vivipara", "", "S", "4", "4", "", "3"}},
         "„Synonym von“: 2 Taxa, zum Beispiel Taxon-ID 3 (Poa alpina)\n"
         "höheres Taxon: 2 Taxa, zum Beispiel Taxon-ID 1 (Poa spec.)\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSeam seam;
        FileFolder folder;
        const QString path = folder.write("list.txt", listText(c.rows));
        lomArtDbModel db;
        ASSERT_TRUE(db.readSpeciesList(path));
        EXPECT_EQ(db.speciesList.size(), c.rows.size());
        const QStringList expected =
            c.lines.isEmpty() ? QStringList() : QStringList{Opening + c.lines + Closing + path};
        EXPECT_EQ(seam.shownTexts(), expected);
        // The look-ups that walk these references end, and say nothing more.
        for (const QStringList &row : c.rows)
            for (const int code : {14, 16, 17, 22})
                lookupListing(db, row.at(0), code);
        EXPECT_EQ(seam.shownTexts(), expected);
    }
}

TEST(CircularReferences, AggregateTreesStopWhereTheyWouldRepeat)
{
    ScriptedSeam seam;
    FileFolder folder;
    lomArtDbModel db;
    db.readSpeciesList(folder.write("list.txt", listText({{"Poa aggr.", "", "A", "0", "5", "", ""},
                                                          {"Poa alpina", "", "A", "1", "4", "0,1", ""},
                                                          {"Poa annua", "", "A", "2", "4", "1,2", ""},
                                                          {"Poa vivipara", "", "S", "3", "4", "", "1"}})));
    // Poa alpina is part of itself and of the aggregate, Poa annua of itself and of Poa alpina:
    // each is shown once, with its synonym, below what it is part of.
    EXPECT_EQ(lookupListing(db, "Poa annua", 17),
              "Status\tName\tIndex\tRang\tTeil_von"
              "\nA\tPoa aggr.\t0\t5 (aggr.)\t"
              "\n    A\t    Poa alpina\t1\t    4 (spec.)\t0,1"
              "\n\t    = Poa vivipara\t3"
              "\n        A\t        Poa annua\t2\t        4 (spec.)\t1,2");
    EXPECT_EQ(seam.shownTexts().size(), 1);
}

TEST(CircularReferences, RecordsSharingOneIdAreListedOnceWithTheirSynonyms)
{
    // A damaged list: every record carries the ID 4; three are top-level aggregates, the
    // others name 4 (themselves) as their aggregate, every third of them is also a synonym.
    const int records = 60;
    QList<QStringList> rows;
    int synonyms = 0;
    for (int i = 0; i < records; ++i) {
        const bool top = i < 3;
        const bool synonym = !top && i % 3 == 0;
        synonyms += synonym;
        rows.append({QStringLiteral("Poa n%1").arg(i), "", synonym ? "S" : "A", "4",
                     top ? "5" : "4", top ? "" : "4", synonym ? "4" : ""});
    }
    ScriptedSeam seam;
    FileFolder folder;
    lomArtDbModel db;
    db.readSpeciesList(folder.write("list.txt", listText(rows)));
    EXPECT_EQ(seam.shownTexts().size(), 1);

    const QStringList lines = lookupListing(db, "Poa n0", 17).split('\n');
    // Each record's synonym group is the whole list: every entry is followed by all synonyms.
    // The parts of the ID are listed once, under the first aggregate; the other two
    // aggregates share the ID and so its parts, which are not listed again.
    const int parts = records - 3;
    ASSERT_EQ(lines.size(), 1 + (1 + parts) * (1 + synonyms) + 2 * (1 + 1 + synonyms));
    QSet<QString> partsListed;
    int trees = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.isEmpty())
            continue;
        if (line.startsWith('\t')) {   // a synonym of the entry above
            EXPECT_TRUE(line.trimmed().startsWith("= ") && line.endsWith("\t4")) << line.toStdString();
            continue;
        }
        if (!line.startsWith(' ')) {
            ++trees;
            EXPECT_TRUE(line.contains("\t5 (aggr.)\t")) << line.toStdString();
        } else {
            EXPECT_EQ(trees, 1) << line.toStdString();
            partsListed.insert(line.section('\t', 1, 1).trimmed());
        }
    }
    EXPECT_EQ(trees, 3);
    EXPECT_EQ(partsListed.size(), parts);
    EXPECT_EQ(seam.shownTexts().size(), 1);
}

TEST(CircularReferences, TheWalkToARankEndsInACircleOfHigherTaxa)
{
    ScriptedSeam seam;
    FileFolder folder;
    lomArtDbModel db;
    // Poa annua below the circle 1 -> 2 -> 3 -> 1 of ranks 5, 5, 6; Poa alpina its own
    // higher taxon.
    ASSERT_TRUE(db.readSpeciesList(folder.write("list.txt", listText({{"Poa annua", "1", "A", "0", "4", "", ""},
                                                                      {"Poa spec.", "2", "A", "1", "5", "", ""},
                                                                      {"Poa sect.", "3", "A", "2", "5", "", ""},
                                                                      {"Poa subg.", "1", "A", "3", "6", "", ""},
                                                                      {"Poa alpina", "4", "A", "4", "4", "", ""}}))));
    const auto &list = db.speciesList;
    EXPECT_EQ(db.ancestorOfRank(list.at(0), 6), "Poa");   // found on the way round
    EXPECT_EQ(db.ancestorOfRank(list.at(0), 7), "");      // never found: the walk ends
    EXPECT_EQ(db.ancestorOfRank(list.at(1), 8), "");
    EXPECT_EQ(db.ancestorOfRank(list.at(4), 5), "");
}
