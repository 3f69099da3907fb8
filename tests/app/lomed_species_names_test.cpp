// Species names from the window: look-up, base data, the list of occurring species and the name rewrites.
#include "choiceanswer.h"
#include "lomed_species_fixture.h"

#include <functional>

#include "lomsettings.h"
#include "lomtablemodel.h"

namespace {

using SpeciesNames = SpeciesWindowTest;

// All three rows share one table, so a name written by one case stays there for the next. Each
// case works on a row of its own, which keeps the cases independent.
TEST_F(SpeciesNames, LookUpOffersTheFoundNameAndWritesTheChoice)
{
    open({"Carex flava agg.|1|", "Oxalis acet|1|", "Fooia barii|1|"});
    const QStringList sedges{"Carex flava", "Carex flava aggr.", "Carex flava subsp. lepidocarpa"};
    const struct {
        int row;
        QStringList offered;   // empty: nothing found
        int chosen;
        QString result;
    } cases[] = {
        // The look-up offers every name of the species, even a single one.
        {0, sedges, 1, QStringLiteral("Carex flava aggr.")},
        {1, {"Oxalis acetosella"}, 0, QStringLiteral("Oxalis acetosella")},
        {2, {}, 0, QStringLiteral("Fooia barii")},
    };
    for (const auto &c : cases) {
        cursorTo(3, c.row, 1);
        // The answer has to be queued before the action runs, because the dialog opens inside
        // trigger(). For the unknown name no list opens, so none is queued: a leftover answer
        // would wait for some later dialog.
        if (!c.offered.isEmpty())
            answerList(c.chosen);
        trigger("actionNachschlagen");
        if (!c.offered.isEmpty()) {
            EXPECT_EQ(offered, c.offered) << c.row;
        } else {
            // For a name not found, result is the text already in the cell, so it serves both as
            // the end of the message and as proof that the cell stayed as it was.
            EXPECT_EQ(seam.shownTexts().last(), QStringLiteral("Unbekanntes Taxon: ") + c.result);
        }
        EXPECT_EQ(names().at(c.row), c.result);
        // names() reads with false as first argument, this call with true, the text the panes
        // show. Both must carry the chosen name.
        EXPECT_EQ(window->bufInterface->getCellText(true, RlomCell{3, c.row, 1}), c.result);
    }
}

// The kind is picked by radio button and the resulting window is then found by its title. Each
// case has a title of its own, so windows left from earlier cases do not disturb the count of one.
TEST_F(SpeciesNames, BaseDataOfTheCurrentSpeciesInAWindowOfItsKind)
{
    open({"Fagus sylvatica|1|", "Carex lepidocarpa|1|"});
    const struct {
        int row;
        int radio;
        QString title;
        // A piece of text traceable to the fixture's tables. "Fagus sylvatica", 3, 4 is its row of
        // indicator values F and R. For Carex lepidocarpa the species list gives 1 as Synonym_to,
        // and Taxon_ID 1 is Carex flava subsp. lepidocarpa.
        QString contains;
    } cases[] = {
        {0, 4, QStringLiteral("Zeigerwerte"), QStringLiteral("Fagus sylvatica\t3\t4")},
        {0, 6, QStringLiteral("Lokalnamen"), QStringLiteral("Buche")},
        {1, 1, QStringLiteral("Synonyme"), QStringLiteral("Carex flava subsp. lepidocarpa")},
        {0, 0, QStringLiteral("Datensatz"), QStringLiteral("Fagus sylvatica L.")},
    };
    for (const auto &c : cases) {
        cursorTo(3, c.row, 1);
        answerRadio(c.radio);
        trigger("actionBasisdaten_anzeigen");
        const QList<lomTable *> shown = tableWindows(c.title);
        ASSERT_EQ(shown.size(), 1) << c.title.toStdString();
        EXPECT_TRUE(shown.first()->listText().contains(c.contains)) << shown.first()->listText().toStdString();
        EXPECT_TRUE(shown.first()->isVisible());
    }
    // Cancelled: no further window.
    answerRadio(-1);
    // Counted just before the action, so the check does not depend on how many windows the cases
    // above have left.
    const int windows = window->findChildren<lomTable *>().size();
    trigger("actionBasisdaten_anzeigen");
    EXPECT_EQ(window->findChildren<lomTable *>().size(), windows);
}

TEST_F(SpeciesNames, ListOfOccurringSpeciesIsOneWindowRefilled)
{
    open({"Fagus sylvatica|1|", "Oxalis acetosella|2|+", "Carex flava||"});
    // One bit for each value column. The fixture's indicator table has two, F and R, and with both
    // set the line of Oxalis acetosella carries 3 and 2.
    window->settings.displaySelection.zwColumns = QBitArray(2, true);
    cursorTo(3, 0, 1);
    trigger("actionArten_auflisten");
    const QString title = QStringLiteral("Liste der vorkommenden Arten");
    ASSERT_EQ(tableWindows(title).size(), 1);
    lomTable *list = tableWindows(title).first();
    EXPECT_TRUE(window->speciesListOpen);
    EXPECT_EQ(list->model()->rowCount(), 4);   // the titles and three species
    EXPECT_TRUE(list->listText().contains(QStringLiteral("Oxalis acetosella\t3\t2")));

    // From a cover cell of the second column: the covers of that column, empty ones left
    // out. The open list follows the cursor.
    cursorTo(4, 0, 1);
    // Compares pointers, not titles: the window must be the same one with new contents, not a
    // replacement.
    EXPECT_EQ(tableWindows(title), QList<lomTable *>{list});
    // The second column holds nothing, + and nothing, which leaves the title line and Oxalis
    // acetosella.
    EXPECT_EQ(list->model()->rowCount(), 2);
    EXPECT_TRUE(list->listText().contains(QStringLiteral("+\tOxalis acetosella")));
    // ... and the marks: with a marked column the column form.
    window->bufInterface->markColumn(RlomCell{4, 0, 0}, true, false);
    window->paintMarks();
    // Oxalis acetosella has 2 in the marked first column and + in the second, where the cursor
    // still stands. The 2 shows that the mark takes precedence over the cursor.
    EXPECT_TRUE(list->listText().contains(QStringLiteral("1\t2\tOxalis acetosella")));
    window->bufInterface->markColumn(RlomCell{4, 0, 0}, false, true);
    trigger("actionArten_auflisten");
    EXPECT_EQ(tableWindows(title), QList<lomTable *>{list});

    // Closed and asked for again: a window of its own, still only one.
    list->close();
    EXPECT_FALSE(window->speciesListOpen);
    trigger("actionArten_auflisten");
    // Searched by title again, since the old pointer is of no use once its window has been closed.
    EXPECT_EQ(tableWindows(title).size(), 1);
    EXPECT_TRUE(window->speciesListOpen);
}

// Compares the list kept up to date by the window with one computed from scratch after each step.
// The steps build on each other: changed covers and marks stay in force for the following ones, so
// their order matters.
TEST_F(SpeciesNames, TheOpenListAlwaysShowsWhatAFreshListingShows)
{
    open({"Fagus sylvatica|1|", "Oxalis acetosella|2|+", "Carex flava||3", "Poa alpina|r|"});
    window->settings.displaySelection.zwColumns = QBitArray(2, true);
    cursorTo(3, 0, 1);
    trigger("actionArten_auflisten");
    // value(0) yields a null pointer for an empty result, where first() would not be allowed, so
    // the assertion below can report a missing window.
    lomTable *list = tableWindows(QStringLiteral("Liste der vorkommenden Arten")).value(0);
    ASSERT_NE(list, nullptr);
    // The listing for the current cursor and marks, computed anew into a window of its own.
    const auto fresh = [this] {
        QStringList lines;
        window->bufInterface->listSpecies(window->currentCell, lines);
        TableRequest request;
        request.rowLabelColumn = -1;
        request.headerLine = 0;
        request.lines = &lines;
        // The table has no parent and lives just for this statement. It is therefore never among
        // the window's children, and the final check for a single list still holds.
        return lomTable(request, nullptr).listText();
    };
    const struct {
        const char *step;
        std::function<void()> apply;
    } steps[] = {
        {"along the names", [this] { cursorTo(3, 2, 1); }},
        {"a cover changed, then along the names",
         [this] {
             QString cover = QStringLiteral("2");
             // Written straight into the buffer, with the cursor staying among the names. Carex
             // flava had a cover in R2 alone and now occurs in two relevés, so a list refilled
             // just on a change of area would be out of date.
             window->bufInterface->setCellText(false, RlomCell{4, 2, 0}, cover, 0);
             cursorTo(3, 1, 1);
         }},
        {"into a relevé", [this] { cursorTo(4, 0, 0); }},
        {"down the relevé", [this] { cursorTo(4, 3, 0); }},
        {"into the next relevé", [this] { cursorTo(4, 3, 1); }},
        {"a species row marked by its head", [this] { window->trackSelection3(1); }},
        {"a column marked by its head", [this] { window->trackSelection4(1); }},
        {"a cover changed in the marked column",
         [this] {
             // Oxalis acetosella goes from + to r in R2. The number of occurrences stays the same,
             // so the list must notice the cover itself.
             QString cover = QStringLiteral("r");
             window->bufInterface->setCellText(false, RlomCell{4, 1, 1}, cover, 0);
             cursorTo(4, 0, 1);
         }},
        {"marks cleared, back on the names",
         [this] {
             window->bufInterface->clearMarks();
             window->paintMarks();
             cursorTo(3, 3, 1);
         }},
    };
    for (const auto &s : steps) {
        s.apply();
        // fresh() runs after the step and so sees the same cursor and marks as the open list.
        EXPECT_EQ(list->listText().toStdString(), fresh().toStdString()) << s.step;
    }
    EXPECT_EQ(tableWindows(QStringLiteral("Liste der vorkommenden Arten")), QList<lomTable *>{list});
}

TEST_F(SpeciesNames, ListingContentsAreChosenInTheirDialog)
{
    open({"Fagus sylvatica|1|"});
    window->settings.displaySelection.zwColumns = QBitArray(2, true);
    // Reset ("Nichts wählen") and OK: nothing but the names.
    seam.answerDialog([](QDialog &d) {
        auto &choice = static_cast<lomChoice &>(d);
        // The reset button leaves the dialog open, so OK must follow to store the emptied
        // selection.
        entryWidget<QPushButton>(choice, ButtonKind)->click();
        choice.onOkButtonClicked();
        return choice.result();
    });
    trigger("actionInhalte_f_r_Auflistung_der_Arten");
    EXPECT_EQ(window->settings.displaySelection.zwColumns.count(true), 0);
    cursorTo(3, 0, 1);
    trigger("actionArten_auflisten");
    // The first line holds the column titles; with both bits cleared no title of an indicator
    // value may remain.
    EXPECT_EQ(tableWindows(QStringLiteral("Liste der vorkommenden Arten")).first()->listText().split('\n').first(),
              QStringLiteral("Frequenz\tArtname"));

    // Cancelled: the selection stays.
    window->settings.displaySelection.zwColumns = QBitArray(2, true);
    answerRadio(-1);
    trigger("actionInhalte_f_r_Auflistung_der_Arten");
    EXPECT_EQ(window->settings.displaySelection.zwColumns.count(true), 2);
}

TEST_F(SpeciesNames, NameRewritesOfTheWholeTable)
{
    const QStringList table{"Carex  flava L.|1|", "Carex flava agg.|1|", "Carex flava ssp. lepidocarpa Lange|1|",
                            "Poa alpina minor|1|", "Fagus sylvatica|1|"};
    // The part of the message shared by the four rewrites, as the same single name is unknown to
    // the list each time.
    const QString unknownPoa = QStringLiteral("1 unbekannte Taxa angetroffen.\nPoa alpina minor\n"
                                              "Die Liste „Unbekannte Taxa“ nennt alle mit ihrer Zeile.");
    const struct {
        const char *action;
        QStringList expected;
        // The counts cover the five rows: for the local names one is replaced by Buche, one is
        // unknown and the three Carex rows have no entry in the table of local names. The unknown
        // name is not counted among those three.
        QString message;
    } cases[] = {
        {"actionAutoren_entfernen",
         {"Carex flava", "Carex flava aggr.", "Carex flava subsp. lepidocarpa", "Poa alpina minor", "Fagus sylvatica"},
         unknownPoa},
        {"actionAutoren_erg_nzen",
         {"Carex flava L.", "Carex flava aggr.", "Carex flava subsp. lepidocarpa (Tausch) Lange",
          "Poa alpina minor", "Fagus sylvatica L."},
         unknownPoa},
        {"actionK_rzel_f_r_Artnamen",
         {"Care flav", "Care flav aggr.", "Care flav subsp. lepidocarpa", "Poa alpi minor", "Fagu sylv"},
         unknownPoa},
        {"actionLokalnamen_einsetzen",
         {"Carex  flava L.", "Carex flava agg.", "Carex flava ssp. lepidocarpa Lange", "Poa alpina minor", "Buche"},
         unknownPoa + QStringLiteral("\n3 Arten ohne (Lokal-) Namen.")},
    };
    for (const auto &c : cases) {
        // Opened anew for each case, because a rewrite alters the names the next one has to start
        // from.
        open(table);
        // Four letters each for the first two words: Carex flava becomes Care flav. Rank words and
        // the epithet after them stay whole, as in Care flav subsp. lepidocarpa.
        if (QByteArray(c.action) == "actionK_rzel_f_r_Artnamen")
            seam.answerText(QStringLiteral("4 4"));
        if (QByteArray(c.action) == "actionLokalnamen_einsetzen")
            seam.answerDialog([](QDialog &d) {
                auto &choice = static_cast<lomChoice &>(d);
                // The first entry stands for the column Deutsch, hence Buche and not Hêtre.
                entryWidget<QComboBox>(choice, ComboKind)->setCurrentIndex(0);
                choice.okButton()->click();
                return choice.result();
            });
        trigger(c.action);
        EXPECT_EQ(names(), c.expected) << c.action;
        EXPECT_EQ(seam.shownTexts().last(), c.message) << c.action;
        // The panes show what the table holds.
        EXPECT_EQ(window->bufInterface->getCellText(true, RlomCell{3, 0, 1}), c.expected.first()) << c.action;
    }
}

// "Autoren entfernen" on names without authors, and "Autoren ergänzen" on names that have
// theirs, change no name: the table stays as it was, the save question does not ask, and
// nothing is there to undo. A name the list does not know keeps its words and changes nothing
// either.
TEST_F(SpeciesNames, AuthorRewritesThatChangeNoNameLeaveTheTableUnchanged)
{
    const struct {
        const char *action;
        QStringList names;
    } cases[] = {
        {"actionAutoren_entfernen", {"Fagus sylvatica", "Poa alpina minor"}},
        {"actionAutoren_erg_nzen", {"Fagus sylvatica L.", "Poa alpina minor"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        QStringList rows;
        for (const QString &name : c.names)
            rows << name + QStringLiteral("|1|");
        open(rows);
        // A table that already counted as changed after opening would make the checks below
        // meaningless, so the test stops here in that case.
        ASSERT_FALSE(changed());
        const qsizetype undoBefore = window->bufInterface->undoEntries().size();
        trigger(c.action);
        EXPECT_EQ(names(), c.names);
        EXPECT_FALSE(changed());
        // changed() asks whether the window would put the save question, this asks the buffer
        // itself.
        EXPECT_FALSE(window->bufInterface->isChanged());
        EXPECT_EQ(window->bufInterface->undoEntries().size(), undoBefore);
    }
}

}   // namespace
