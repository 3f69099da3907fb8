// Looking up one name, showing species data, listing the table's species, rewriting all names, the database report.
#include "speciesfixture.h"

namespace {

// The closing message of a name rewrite that met the one unknown name.
QString oneUnknown(const QString &name)
{
    return QStringLiteral("1 unbekannte Taxa angetroffen.\n") + name
           + QStringLiteral("\nDie Liste „Unbekannte Taxa“ nennt alle mit ihrer Zeile.");
}

}   // namespace

TEST_F(SpeciesCommandTest, LookUpOneNameWritesTheChosenName)
{
    table({"T|Ort||a"}, {"A|poa annua||abies alba", "K|Notiz||", "A|Carex nirgendwo||"});
    // Even a single hit is offered.
    answerFoundTaxa(0);
    EXPECT_TRUE(layer->lookUpName({3, 0, 0}));
    EXPECT_EQ(offered, QStringList{"Poa annua"});
    EXPECT_EQ(text(3, 0, 1), QStringLiteral("Poa annua"));
    EXPECT_TRUE(layer->isChanged());

    layer->markSaved();
    EXPECT_FALSE(layer->lookUpName({3, 1, 0}));
    EXPECT_FALSE(layer->lookUpName({3, 2, 0}));
    EXPECT_FALSE(layer->lookUpName({2, 0, 0}));
    answerFoundTaxa(-1);
    EXPECT_FALSE(layer->lookUpName({3, 0, 0}));   // cancelled: no message
    EXPECT_EQ(seam.shownTexts().mid(1, 3), QStringList({"Kein Datenfeld für Arten", "Unbekanntes Taxon: Carex nirgendwo",
                                                        "Kein Datenfeld für Arten"}));
    EXPECT_EQ(seam.shown.size(), 5);   // the last one is the cancelled choice
    EXPECT_FALSE(layer->isChanged());
    EXPECT_EQ(text(3, 0, 1), QStringLiteral("Poa annua"));
}

TEST_F(SpeciesCommandTest, LookUpFromACoverCellWorksOnTheRowsNameAndKeepsTheCover)
{
    table({"T|Ort||a|b"}, {"A|abies alba||poa annua|2", "K|Notiz||x|", "A|Carex nirgendwo||1|"});
    // The cover cell's text is not a name: the row's name is looked up and replaced.
    answerFoundTaxa(0);
    EXPECT_TRUE(layer->lookUpName({4, 0, 0}));
    EXPECT_EQ(offered, QStringList{"Abies alba"});
    EXPECT_EQ(text(3, 0, 1), QStringLiteral("Abies alba"));
    EXPECT_EQ(text(4, 0, 0), QStringLiteral("poa annua"));
    EXPECT_EQ(text(4, 0, 1), QStringLiteral("2"));

    // A cancelled choice (from an empty cover cell), a comment row and an unknown name change nothing.
    layer->markSaved();
    answerFoundTaxa(-1);
    EXPECT_FALSE(layer->lookUpName({4, 0, 1}));
    EXPECT_FALSE(layer->lookUpName({4, 1, 0}));
    EXPECT_FALSE(layer->lookUpName({4, 2, 0}));
    EXPECT_EQ(seam.shownTexts().mid(2), QStringList({"Kein Datenfeld für Arten", "Unbekanntes Taxon: Carex nirgendwo"}));
    EXPECT_FALSE(layer->isChanged());
    EXPECT_EQ(text(4, 1, 0), QStringLiteral("x"));
    EXPECT_EQ(text(4, 2, 0), QStringLiteral("1"));
    EXPECT_EQ(text(3, 2, 1), QStringLiteral("Carex nirgendwo"));

    // The data display reads the row's name too.
    layer->showBaseData({4, 0, 1}, 20, nullptr);
    EXPECT_EQ(layer->shownResultList().lines,
              QStringList({"\tDeutsch\tFrançais", "Abies alba\tWeisstanne\tSapin blanc"}));
}

TEST_F(SpeciesCommandTest, SpeciesDataShownUnderTheTitleOfItsFieldCode)
{
    table({"T|Ort||a"}, {"A|Poa annua||", "K|Notiz||", "A|Carex nirgendwo||"});
    const struct {
        int code;
        const char *title;
        // clang-format off
    } cases[] = {{14, "Datensatz"}, {22, "Synonyme"}, {16, "Aggregat"}, {17, "Aggregat mit Synonymen"},
                 {18, "Zeigerwerte"}, {19, "Rote Liste"}, {20, "Lokalnamen"}, {21, "Verbreitungsangaben"},
                 {7, ""}};
    // clang-format on
    for (const auto &c : cases) {
        layer->forgetShownResultList();
        layer->showBaseData({3, 0, 0}, c.code, nullptr);
        EXPECT_EQ(layer->shownResultList().title, QString::fromUtf8(c.title)) << c.code;
        EXPECT_FALSE(layer->shownResultList().lines.isEmpty()) << c.code;
    }
    layer->showBaseData({3, 0, 0}, 20, nullptr);
    EXPECT_EQ(layer->shownResultList().lines,
              QStringList({"\tDeutsch\tFrançais", "Poa annua\tEinjähriges Rispengras\t"}));
    EXPECT_TRUE(seam.shown.isEmpty());

    layer->forgetShownResultList();
    layer->showBaseData({3, 1, 0}, 14, nullptr);
    layer->showBaseData({3, 2, 0}, 14, nullptr);
    EXPECT_EQ(seam.shownTexts(), QStringList({"Kein Datenfeld für Arten", "Unbekanntes Taxon: Carex nirgendwo"}));
    EXPECT_TRUE(layer->shownResultList().lines.isEmpty());
    EXPECT_FALSE(layer->isChanged());
}

TEST_F(SpeciesCommandTest, SpeciesListingInItsThreeForms)
{
    table({"T|Ort||Bern|Thun|Biel", "T|Jahr||2020|2021|2022"},
          {"A|Poa annua||1||2", "K|Notiz||x||", "A|Abies alba||||3", "A|Carex nirgendwo||+|r|"});
    settings.displaySelection.attrItems = QBitArray(6);
    settings.displaySelection.attrItems.setBit(2);   // status
    layer->setCheckOptionBits(0);

    // Cover form: the cursor's column; rows with an empty cell there are left out.
    QStringList lines;
    layer->listSpecies({4, 0, 0}, lines);
    EXPECT_EQ(lines, QStringList({"Deckung\tArtname\tStatus", "1\tPoa annua\tA", "x\tNotiz\t",
                                  "+\tCarex nirgendwo\t"}));

    // Column form: two marked columns, labels from the marked header rows.
    layer->markColumn({2, 0, 1}, true, false);
    layer->markColumn({2, 0, 2}, false, true);
    lines.clear();
    layer->listSpecies({4, 0, 0}, lines);
    EXPECT_EQ(lines, QStringList({"Frequenz\tThun\tBiel\tArtname\tStatus", "1\t\t2\tPoa annua\tA",
                                  "1\t\t3\tAbies alba\tA", "1\tr\t\tCarex nirgendwo\t"}));
    buf().markLine('k', 0, true);
    buf().markLine('k', 1, true);
    buf().markLine('a', 2, true);
    lines.clear();
    layer->listSpecies({4, 0, 0}, lines);
    EXPECT_EQ(lines, QStringList({"Frequenz\tThun,2021\tBiel,2022\tArtname\tStatus",
                                  "1\t\t3\tAbies alba\tA"}));

    // Frequency form from a row head: every row, whatever its type, with the chosen
    // row-result field after the database items.
    buf().unmarkLines('a');
    settings.displaySelection.resultItems = QBitArray(6);
    settings.displaySelection.resultItems.setBit(0);   // groups
    put(3, 2, 2, QStringLiteral("Wald;;;;;"));
    lines.clear();
    layer->listSpecies({3, 0, 0}, lines);
    EXPECT_EQ(lines, QStringList({"Frequenz\tArtname\tStatus\t<Groups>", "2\tPoa annua\tA\t",
                                  "0\tNotiz\t\t", "1\tAbies alba\tA\tWald",
                                  "2\tCarex nirgendwo\t\t"}));
}

TEST_F(SpeciesCommandTest, AbbreviationsOfTheMarkedOrAllNames)
{
    table({"T|Ort||a"}, {"A|Abies alba||", "A|Poa||", "K|Notiz dazu||", "A|||", "A|Carex flava aggr.||"});
    seam.answerText(QStringLiteral("4 4"));
    layer->editSpeciesNames(8);
    EXPECT_EQ(names(), QStringList({"Abie alba", "Poa", "Notiz dazu", "", "Care flav aggr."}));
    EXPECT_TRUE(layer->isChanged());
    EXPECT_EQ(seam.shownTexts().last(), oneUnknown(QStringLiteral("Poa")));

    // Only the marked rows; a length below 1 keeps the word instead of wiping the name.
    table({"T|Ort||a"}, {"A|Abies alba||", "A|Poa annua||"});
    buf().markLine('a', 1, true);
    seam.answerText(QStringLiteral("0 2"));
    layer->editSpeciesNames(8);
    EXPECT_EQ(names(), QStringList({"Abies alba", "Poa an"}));

    // Cancel stops before anything is written or marked modified.
    layer->markSaved();
    seam.answerText(QStringLiteral("1 1"), false);
    layer->editSpeciesNames(8);
    EXPECT_EQ(names(), QStringList({"Abies alba", "Poa an"}));
    EXPECT_FALSE(layer->isChanged());
    EXPECT_EQ(seam.shown.size(), 4);   // the three questions and the count of the first run
}

TEST_F(SpeciesCommandTest, AuthorsRemovedAndAdded)
{
    table({"T|Ort||a"}, {"A|Poa annua L.||", "A|Carex nirgendwo Auct.||", "A|Abies alba||"});
    layer->editSpeciesNames(6);
    // A name the list does not know keeps its words: they may name an infraspecific taxon.
    EXPECT_EQ(names(), QStringList({"Poa annua", "Carex nirgendwo Auct.", "Abies alba"}));
    EXPECT_EQ(seam.shownTexts(), QStringList{oneUnknown(QStringLiteral("Carex nirgendwo Auct."))});

    layer->editSpeciesNames(7);
    EXPECT_EQ(names(), QStringList({"Poa annua L.", "Carex nirgendwo Auct.", "Abies alba Mill."}));
    EXPECT_EQ(seam.shownTexts().last(), oneUnknown(QStringLiteral("Carex nirgendwo Auct.")));
}

// Rewrites never lose a word: blanks are squeezed before splitting, rank words spelt the
// short way are read as rank words, and a name the list does not know keeps its words.
TEST_F(SpeciesCommandTest, NameRewritesKeepRankWordsAndUnknownNames)
{
    const QStringList input{"Carex  flava", "Carex flava agg.", "Carex flava ssp. lepidocarpa",
                            "Poa alpina minor", "cf. Carex flava L.", "Carex flava  subsp. lepidocarpa  (Tausch) Lange"};
    const struct {
        int mode;
        QStringList expected;
    } cases[] = {
        // clang-format off
        {6, {"Carex flava", "Carex flava aggr.", "Carex flava subsp. lepidocarpa", "Poa alpina minor",
             "cf. Carex flava", "Carex flava subsp. lepidocarpa"}},
        {8, {"Care flav", "Care flav aggr.", "Care flav subsp. lepidocarpa", "Poa alpi minor", "cf. Care flav",
             "Care flav subsp. lepidocarpa"}},
        // clang-format on
    };
    for (const auto &c : cases) {
        QStringList rows;
        for (const QString &name : input)
            rows << "A|" + name + "||";
        table({"T|Ort||a"}, rows);
        if (c.mode == 8)
            seam.answerText(QStringLiteral("4 4"));
        layer->editSpeciesNames(c.mode);
        EXPECT_EQ(names(), c.expected) << c.mode;
        EXPECT_EQ(seam.shownTexts().last(), oneUnknown(QStringLiteral("Poa alpina minor"))) << c.mode;
    }
}

TEST_F(SpeciesCommandTest, LocalNamesFromTheChosenColumn)
{
    table({"T|Ort||a"}, {"A|Poa annua||", "A|Abies alba||", "A|Carex flava||", "A|Carex lepidocarpa||",
                         "A|Festuca ovina||"});
    answerLocalColumn(1);   // Français
    layer->editSpeciesNames(5);
    EXPECT_EQ(names(), QStringList({"Poa annua", "Sapin blanc", "Carex flava", "Carex lepidocarpa",
                                    "Festuca ovina"}));
    // Poa annua has no French name, the two sedges no row; Festuca ovina's synonym
    // points nowhere, so it is not found.
    EXPECT_EQ(seam.shownTexts().last(),
              oneUnknown(QStringLiteral("Festuca ovina")) + QStringLiteral("\n3 Arten ohne (Lokal-) Namen."));

    table({"T|Ort||a"}, {"A|Poa annua||", "A|Abies alba||"});
    answerLocalColumn(0);
    layer->editSpeciesNames(5);
    EXPECT_EQ(names(), QStringList({"Einjähriges Rispengras", "Weisstanne"}));

    // Cancelled: nothing written, not marked modified, no message.
    table({"T|Ort||a"}, {"A|Poa annua||"});
    layer->markSaved();
    const int shown = int(seam.shown.size());
    answerLocalColumn(-1);
    layer->editSpeciesNames(5);
    EXPECT_EQ(names(), QStringList{"Poa annua"});
    EXPECT_FALSE(layer->isChanged());
    EXPECT_EQ(seam.shown.size(), shown + 1);
}

// The closing message names the first five unknown names once each; the list window holds
// every one with its row, as the row heads count it, ready to be copied.
TEST_F(SpeciesCommandTest, UnknownNamesAreNamedAndListedWithTheirRows)
{
    QStringList rows{"A|Abies alba||"};
    for (const char *name : {"Fooia una", "Fooia duo", "Fooia una", "Fooia tres", "Fooia quattuor", "Fooia quinque",
                             "Fooia sex"})
        rows << QStringLiteral("A|") + QString::fromLatin1(name) + QStringLiteral("||");
    table({"T|Ort||a"}, rows);
    layer->editSpeciesNames(7);
    EXPECT_EQ(seam.shownTexts().last(),
              QStringLiteral("7 unbekannte Taxa angetroffen.\n"
                             "Fooia una, Fooia duo, Fooia tres, Fooia quattuor, Fooia quinque, …\n"
                             "Die Liste „Unbekannte Taxa“ nennt alle mit ihrer Zeile."));
    EXPECT_EQ(layer->shownResultList().title, QStringLiteral("Unbekannte Taxa"));
    EXPECT_EQ(layer->shownResultList().lines,
              QStringList({"Zeile\tArtname", "2\tFooia una", "3\tFooia duo", "4\tFooia una", "5\tFooia tres",
                           "6\tFooia quattuor", "7\tFooia quinque", "8\tFooia sex"}));

    // Every name known: no message and no list.
    table({"T|Ort||a"}, {"A|Abies alba||"});
    layer->forgetShownResultList();
    seam.shown.clear();
    layer->editSpeciesNames(7);
    EXPECT_TRUE(seam.shown.isEmpty());
    EXPECT_TRUE(layer->shownResultList().title.isEmpty());
}

// Author rewrites that change no name (none to remove, every one there, or unknown to the
// list) leave the table as it was: not changed, nothing to undo.
TEST_F(SpeciesCommandTest, AuthorRewritesThatChangeNoNameLeaveTheTableUnchanged)
{
    const struct {
        int mode;
        QStringList names;
    } cases[] = {
        {CheckModeRemoveAuthors, {"Poa annua", "Carex nirgendwo Auct.", "Abies alba"}},
        {CheckModeAddAuthors, {"Poa annua L.", "Carex nirgendwo Auct.", "Abies alba Mill."}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        QStringList rows;
        for (const QString &name : c.names)
            rows << "A|" + name + "||1";
        table({"T|Ort||a"}, rows);
        layer->markSaved();
        const qsizetype undoBefore = layer->undoEntries().size();
        layer->editSpeciesNames(c.mode);
        EXPECT_EQ(names(), c.names);
        EXPECT_FALSE(layer->isChanged());
        EXPECT_EQ(layer->undoEntries().size(), undoBefore);
    }
}

TEST_F(SpeciesCommandTest, NameRewritesOfATableWithoutSpeciesRows)
{
    table({"T|Ort||a"}, {"K|Notiz||"});
    layer->editSpeciesNames(6);
    EXPECT_TRUE(seam.shown.isEmpty());
    // No name was rewritten: the table is as it was, and the save question does not ask.
    EXPECT_FALSE(layer->isChanged());
    EXPECT_EQ(names(), QStringList{"Notiz"});
}

TEST_F(SpeciesCommandTest, DatabaseReportOfSynonymsAndAggregates)
{
    ArtDbRequest request;
    request.action = 4;
    request.reportKind = AllSynonyms;
    layer->reportArtDb(request, nullptr);
    EXPECT_EQ(layer->shownResultList().title, QStringLiteral("Synonyme"));
    EXPECT_EQ(layer->shownResultList().lines,
              QStringList({"Synonym\tBasonym", "Carex lepidocarpa\tCarex flava subsp. lepidocarpa",
                           "Festuca ovina\t---"}));

    request.reportKind = AllAggregates;
    EXPECT_EQ(layer->reportArtDb(request, nullptr).size(), 2);
    EXPECT_EQ(layer->shownResultList().title, QStringLiteral("Eingeschlossene Taxa"));
    EXPECT_EQ(layer->shownResultList().lines,
              QStringList({"Taxon\tpartOf", "Carex flava\tCarex flava aggr.",
                           "Carex flava subsp. lepidocarpa\tCarex flava"}));

    request.reportKind = 7;   // no report kind
    layer->forgetShownResultList();
    EXPECT_TRUE(layer->reportArtDb(request, nullptr).isEmpty());
    EXPECT_EQ(seam.shownTexts(), QStringList{"Keine verdächtigen Einträge gefunden."});
    EXPECT_TRUE(layer->shownResultList().lines.isEmpty());
}
