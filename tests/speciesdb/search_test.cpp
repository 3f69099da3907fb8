// Tests of the record search: the index answers exactly as a scan of the list would.
#include <gtest/gtest.h>

#include "lomartdbmodel.h"
#include "scriptedseam.h"
#include "speciesfixtures.h"

namespace {

// The first matching record at or after `from` by a plain scan of the list.
int scan(const QList<ArtRecord> &records, const ArtRecord &probe, int from)
{
    // A negative start counts back from the end. With three records, -1 begins at 2 and -2 at 1,
    // while -10 would give -7 and is raised to 0.
    if (from < 0)
        from = std::max(0, int(records.size()) + from);
    // A start at or past the end skips the loop, and so does an empty list; the result is then -1.
    for (int i = from; i < records.size(); ++i)
        if (ArtRecord::matches(records.at(i), probe))
            return i;
    return -1;
}

TEST(FindRecord, FirstInListOrderFromAnyStart)
{
    lomArtDbModel db;
    // Records 0 and 2 are equal in every field and record 1 has the same names in capitals, so the
    // start position alone decides which of the three a name search returns.
    db.setSpeciesList({ArtRecord::fromListFields({"Poa annua L.", "Poa annua", "", "A", "5"}),
                       ArtRecord::fromListFields({"POA ANNUA L.", "POA ANNUA", "", "S", "1"}),
                       ArtRecord::fromListFields({"Poa annua L.", "Poa annua", "", "A", "5"})});
    const ArtRecord plain = ArtRecord::probe(SearchPlain, "poa annua");
    const struct {
        int from;
        // Start 3 is just past the last record and finds nothing, whereas -10 reaches back before
        // the first one and still begins at 0.
        int expected;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, -1}, {99, -1}, {-1, 2}, {-2, 1}, {-10, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(db.findRecord(plain, c.from), c.expected) << c.from;
    // IDs may repeat in a list: records 0 and 2 both have ID 5, and a start at 1 must pass over
    // the first of them.
    EXPECT_EQ(db.findRecord(ArtRecord::probe(SearchTaxnr, "5"), 1), 2);
    EXPECT_EQ(db.findRecord(ArtRecord::probe(SearchTaxname, "poa annua l."), 1), 1);
    // A plain-name search compares the whole name, so the genus alone is no hit.
    EXPECT_EQ(db.findRecord(ArtRecord::probe(SearchPlain, "Poa"), 0), -1);
    EXPECT_EQ(db.findRecord(ArtRecord::probe(SearchStatus, "S"), 0), 1);

    lomArtDbModel empty;
    // With no records there is nothing to count back from, so a negative start must end in -1 too
    // and not in a position.
    EXPECT_EQ(empty.findRecord(plain, 0), -1);
    EXPECT_EQ(empty.findRecord(plain, -1), -1);
}

TEST(FindRecord, IndexAgreesWithAScanOfTheList)
{
    // Names whose case forms differ in length or fold specially, duplicates, empty fields.
    const QStringList names{"Weiß", "WEISS", "weiss", "Äpfel", "äPFEL", "ǅ x", "ǆ x", "Ǆ x",
                            "ſ", "s", "K", "k", "µ", "μ", "", "Poa annua", "poa annua"};
    QList<ArtRecord> records;
    // The remainders make values repeat on purpose: 17 names share the IDs 0 to 4, every third
    // record has no part-of entry, and every even one has no synonym. Record 5 gets "1,1", the
    // same part-of entry twice, which must still count as one hit.
    for (int i = 0; i < names.size(); ++i)
        records.append(ArtRecord::fromListFields({names.at(i) + " L.", names.at(i), "", "A",
                                                  // clang-format off
                                   QString::number(i % 5), "4",
                                   i % 3 == 0 ? QString() : QStringLiteral("%1,%2").arg(i % 4).arg(i % 2),
                                   i % 2 ? QString::number(i % 3) : QString(), "3"}));
    // clang-format on
    lomArtDbModel db;
    db.setSpeciesList(records);

    // Each name is searched in its own form, in both case forms and with the author added, so that
    // full-name and plain-name searches both get texts that hit and texts that miss.
    QStringList texts = names;
    for (const QString &n : names)
        texts << n.toUpper() << n.toLower() << n + " L." << (n + " L.").toUpper();
    // The digits hit IDs, synonyms and single part-of entries. "1,1" is the text of a whole
    // part-of field, and the empty text stands for records whose field is empty.
    texts << "0"
          << "1"
          << "2"
          << "3"
          << "4"
          << "1,1"
          << "";
    for (const int mode : {SearchTaxname, SearchPlain, SearchTaxnr, SearchSynto, SearchPartof})
        for (const QString &text : texts) {
            const ArtRecord probe = ArtRecord::probe(mode, text);
            // The starts run from three before the end to one past the last record, so both edges
            // are covered. The first difference ends the test, as one wrong key would otherwise
            // fail for many starts.
            for (int from = -3; from <= int(records.size()); ++from)
                ASSERT_EQ(db.findRecord(probe, from), scan(records, probe, from))
                    << mode << " '" << text.toStdString() << "' from " << from;
        }
}

TEST(FindRecord, SearchByTextAgreesWithAScanOfTheList)
{
    // Texts whose keys could meet although the texts differ: lone surrogates (their UTF-8
    // is the same replacement character), characters that fold to ASCII, names longer than
    // the look-up's buffer on the stack, non-ASCII IDs.
    const QString longName = QString(300, QLatin1Char('a')) + " b";
    const QStringList texts{QString(QChar(0xD800)), QString(QChar(0xD801)), QString(QChar(0xFFFD)),
                            QString(QChar(0x212A)) + "x", "kx", "KX", "ſ", "s", "S",
                            longName, longName.toUpper(), longName + "c", "Poa annua",
                            "POA ANNUA", "0", "1", "١", "7", ""};
    QList<ArtRecord> records;
    for (int i = 0; i < texts.size(); ++i) {
        const QString &t = texts.at(i);
        // The list has 19 texts, and 7 shares no factor with 19, so each text is used exactly once
        // as the partner: record 0 gets text 3, record 1 gets text 10.
        const QString other = texts.at((i * 7 + 3) % texts.size());
        // Each text stands in the full name, plain name, status, ID and layer, its partner in the
        // higher taxon, rank and synonym, and both in part-of. Every mode thus has odd texts to
        // compare.
        records.append(ArtRecord::fromListFields({t, t, other, t, t, other, t + "," + other,
                                                  other, t}));
    }
    lomArtDbModel db;
    db.setSpeciesList(records);

    for (const int mode : {SearchTaxname, SearchPlain, SearchHitax, SearchStatus, SearchPartof,
                           SearchTaxnr, SearchRank, SearchLayer, SearchSynto, SearchPattern,
                           SearchNothing})
        for (const QString &text : texts) {
            const ArtRecord probe = ArtRecord::probe(mode, text);
            for (int from = -2; from <= int(records.size()); ++from) {
                const int expected = scan(records, probe, from);
                // The call with mode and text and the call with a finished probe must give the
                // same answer, so both are held against one scan.
                ASSERT_EQ(db.findRecord(mode, text, from), expected)
                    << mode << " '" << text.toStdString() << "' from " << from;
                ASSERT_EQ(db.findRecord(probe, from), expected)
                    << mode << " '" << text.toStdString() << "' from " << from;
            }
            // All hits are gathered in list order, because the list returned by findAllRecords is
            // compared with its order.
            QList<int> all;
            for (int i = 0; i < records.size(); ++i)
                if (ArtRecord::matches(records.at(i), probe))
                    all.append(i);
            ASSERT_EQ(db.findAllRecords(probe), all) << mode << " '" << text.toStdString();
        }
}

TEST(FindRecord, NamesIdsSynonymsAndPartsOfHitOnlyWhatTheyName)
{
    // (plain, hitax, status, rank, partof, synto); the ID is the position.
    lomArtDbModel db;
    // Shorter rows are filled up by numberedRecords, with rank 4 and empty fields. Part-of entry
    // 12 in row 3 names no record here, yet a search for it must hit, since only the text is
    // compared.
    db.setSpeciesList(numberedRecords({{"Poa annua", "", "A"},
                                       {"Poa supina", "", "S", "4", "", "0"},
                                       {"Festuca ovina aggr.", "", "A", "5"},
                                       {"Festuca ovina", "", "A", "4", "2,12"},
                                       {"Festuca guestfalica", "", "A", "4", "2"},
                                       {"Poa annua", "", "A"},
                                       {"Poa trivialis", "", "S", "4", "", "0"},
                                       {"Äster alpinus", "", "A"}}));
    const struct {
        int mode;
        const char *text;
        // The expected positions in list order; the first and second of them also serve as the
        // answers expected from findRecord.
        QList<int> all;
    } cases[] = {
        {SearchPlain, "poa annua", {0, 5}},   // a name twice: both, in list order
        {SearchPlain, "POA ANNUA", {0, 5}},
        {SearchPlain, "Poa annu", {}},   // near names are no exact hits
        {SearchPlain, "Poa annua ", {}},
        {SearchPlain, "Poa", {}},
        {SearchPlain, "äSTER ALPINUS", {7}},
        {SearchPlain, "Aster alpinus", {}},
        {SearchTaxname, "poa annua l.", {0, 5}},
        {SearchTaxname, "Poa annua", {}},
        {SearchSynto, "0", {1, 6}},
        {SearchSynto, "00", {}},
        {SearchSynto, "1", {}},
        {SearchSynto, "", {0, 2, 3, 4, 5, 7}},   // the empty key: records without a synonym
        {SearchPartof, "2", {3, 4}},
        {SearchPartof, "12", {3}},
        {SearchPartof, "1", {}},
        {SearchPartof, "2,12", {}},   // entries are searched one by one
        {SearchTaxnr, "3", {3}},
        {SearchTaxnr, "03", {}},
        {SearchTaxnr, " 3", {}},
        {SearchTaxnr, "8", {}},
        {SearchTaxnr, "", {}},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(db.findAllRecords(ArtRecord::probe(c.mode, text)), c.all) << c.mode << " " << c.text;
        // An empty list of hits gives -1 here, the value findRecord returns for no hit.
        EXPECT_EQ(db.findRecord(c.mode, text, 0), c.all.value(0, -1)) << c.mode << " " << c.text;
        // From just after the first hit the next one answers.
        if (!c.all.isEmpty()) {
            // For {0, 5} the start is 1 and the answer 5. For {7} the start is 8, the end of the
            // list, and the answer -1.
            EXPECT_EQ(db.findRecord(c.mode, text, c.all.first() + 1), c.all.value(1, -1))
                << c.mode << " " << c.text;
        }
    }
}

TEST(CollectMatches, AddsEachRecordOnce)
{
    lomArtDbModel db;
    db.setSpeciesList(numberedRecords({{"Poa annua", "", "A", "4"},
                                       {"Poa alpina", "", "A", "4"},
                                       {"Poa spec.", "", "A", "7"}}));
    // With true as the last argument the hits start afresh; with false the new ones are added to
    // those already there.
    db.collectMatches("4", SearchRank, true);
    EXPECT_EQ(db.hits, QList<int>({0, 1}));
    // The pattern fits all three records, but 0 and 1 are already among the hits, so only 2 is
    // added.
    db.collectMatches("Poa", SearchPattern, false);
    EXPECT_EQ(db.hits, QList<int>({0, 1, 2}));
    // An empty text must leave the number of hits at three, without doubling any.
    db.collectMatches("", SearchRank, false);
    EXPECT_EQ(db.hits.size(), 3);
    db.collectMatches("7", SearchRank, true);
    EXPECT_EQ(db.hits, QList<int>({2}));
}

}   // namespace
