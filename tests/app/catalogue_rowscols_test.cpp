// The shipped catalogue gives each marking, merging, splitting, navigation, sort, row-type and numbering dialog the answers its method reads, in order.
#include <gtest/gtest.h>

#include <memory>

#include <QFile>
#include <QSet>

#include "filefolder.h"
#include "lomchoice.h"
#include "lomsettings.h"
#include "scriptedseam.h"
#include "testpaths.h"
#include "textcatalogue.h"

// Compares dialogs with a table of expected entry counts and then searches the catalogue file
// itself for repeated keys. The first test works through the settings object: it looks up a
// descriptor, gives the lists two sample items, builds the dialog and counts its radios, checks,
// combos, lines and lists. The second reads the file directly, because a lookup returns a single
// text and cannot show that a key had two. The tests share no objects, and the first one loads its
// own texts before it looks anything up.
TEST(CatalogueRowsCols, EveryDialogHasItsEntries)
{
    ScriptedSeam seam;   // a missing key would be reported through it
    lomSettings settings;
    settings.appDir = programDir();
    settings.loadTexts();
    const struct {
        const char *keys;
        const char *inserts;
        // Lines stand before lists here: the ZlSplitKopfTit row ends in 1, 2, which is one line
        // and two lists. Swapped values would still compile.
        int radios, checks, combos, lines, lists;
    } dialogs[] = {
        {"BearbMarkInvertTit,BearbMarkInvertZeilen,BearbMarkInvertSpalten,BearbMarkInvertFelder,"
         "BearbMarkInvertLabel,BearbMarkInvertComplement,BearbMarkInvertCancel,BearbMarkInvertCross",
         "<disable>;<disable>", 19, 0, 0, 0, 0},
        {"ZlMarkTit,ZlMarkLeer,ZlMarkVergleich,ZlMarkSuch,ImnuMarkText,ZlMarkWeitere,ZlMarkRes,ZlMarkOp", "Poa",
         17, 2, 0, 1, 0},
        {"SpMarkTit,SpMarkLeer,SpMarkVergleich,SpMarkSuch,ImnuMarkText,SpMarkWeitere,ImnuWerte,SpMarkOp",
         ";Kategorien", 13, 2, 0, 1, 1},
        {"ArtMarkTit,ArtMarkTax,ArtMarkEig,ArtMarkData", "", 12, 0, 0, 0, 0},
        {"ZlMergeA,mnuMergeComboRA,<setPlus>mnuMergeLine,mnuMergeComboA", "<setRadio 1>", 3, 0, 2, 1, 0},
        {"ZlMergeK,mnuMergeComboRK,<setPlus>mnuMergeLine,mnuMergeComboRD", "", 2, 0, 2, 1, 0},
        {"ISpMerge,mnuMergeLine,<setPlus>mnuMergeComboK,mnuMergeComboA", "", 2, 0, 2, 1, 0},
        {"ZlSplitKopfTit,ZlSplitKopfDummy,ZlSplitKopfDelim,ZlSplitKopfDate,ZlSplitKopfChar,ZlSplitKopfList,"
         "ZlSplitKopfLine,ZlSplitKopfCheck",
         "", 10, 0, 0, 1, 2},
        {"BearbNavigierenTit,BearbNavigierenGanz,BearbNavigierenMark", "", 6, 0, 0, 0, 0},
        {"BearbNavigierenTit,BearbNavigierenGanz,BearbNavigierenNext,BearbNavigierenCombo", "", 6, 0, 1, 0, 0},
        {"ZlSortArtTit,ZlSortArtA,ZlSortArtF,ZlSortArtZ,ZlSortArtN,mnuSortOpt", "", 10, 2, 0, 0, 0},
        {"ZlSortKopfTit,ZlSortKopfBasic,ZlSortKopfData,<setPlus>mnuSortOpt", "", 6, 2, 0, 0, 0},
        {"SpSortTit,SpSortRadio,SpSortArtF,SpSortArtN,mnuSortOpt", "", 6, 2, 0, 0, 0},
        {"ZlTypArtTit,ZlTypArtRadio", "", 2, 0, 0, 0, 0},
        {"ZlTypKopfTit,ZlTypKopfText,ZlTypKopfNum,ZlTypKopfDat,ZlTypKopfBool,ZlTypKopfBase", "", 11, 0, 0, 0, 0},
        {"ZlNrTit,ZlNrKopf,ZlNrMark,mnuGrossKlein", "", 4, 1, 0, 0, 0},
        {"SpNrTit,SpNrRadio", "", 2, 0, 0, 0, 0},
    };
    // The requests store the address of this list, so it is declared outside the loop and lives
    // longer than each of them.
    const QStringList items{QStringLiteral("a"), QStringLiteral("b")};
    for (const auto &d : dialogs) {
        const QString keys = QString::fromLatin1(d.keys);
        ChoiceRequest request;
        request.descriptor = settings.lookupText(TextDialog, keys, QString::fromUtf8(d.inserts));
        ASSERT_FALSE(request.descriptor.isEmpty()) << d.keys;
        for (int i = 0; i < d.lists; ++i)
            request.itemLists[size_t(i)] = &items;
        const std::unique_ptr<lomChoice> dialog(openChoice(request, &settings, nullptr, nullptr, nullptr, nullptr, false));
        // The counts below go through the pointer, so a null dialog ends the test here.
        ASSERT_NE(dialog, nullptr) << d.keys;
        EXPECT_EQ(dialog->entries(RadioKind).size(), d.radios) << d.keys;
        EXPECT_EQ(dialog->entries(CheckKind).size(), d.checks) << d.keys;
        EXPECT_EQ(dialog->entries(ComboKind).size(), d.combos) << d.keys;
        EXPECT_EQ(dialog->entries(LineKind).size(), d.lines) << d.keys;
        EXPECT_EQ(dialog->entries(ListKind).size(), d.lists) << d.keys;
        EXPECT_FALSE(dialog->windowIcon().isNull()) << d.keys;
        // No marker is left over as text.
        EXPECT_FALSE(request.descriptor.contains(QStringLiteral("<insert>"))) << d.keys;
    }
    // The parts of a date and time offered by the split dialog.
    EXPECT_EQ(settings.lookupText(TextDialog, QStringLiteral("ZlSplitKopfEnum")).split(QLatin1Char(',')).size(), 6);
    EXPECT_TRUE(seam.shown.isEmpty());
}

TEST(CatalogueRowsCols, NoKeyIsGivenTwice)
{
    // The later of two entries would silently replace the earlier one's text.
    const QString catalogue = readText(programDir() + QStringLiteral("/lomarixDlg.$ms"));
    // Without text the loop would find no repeated key and the test would pass without having
    // checked a line.
    ASSERT_FALSE(catalogue.isEmpty());
    QSet<QString> seen;
    // Collects every repetition so that one run names them all; a key that occurs three times is
    // listed twice.
    QStringList twice;
    for (const QString &line : catalogue.split(QLatin1Char('\n'))) {
        const QStringList parts = line.split(QLatin1Char(';'));
        // Lines with fewer than three semicolons have no fourth part after the key and are passed
        // over, as are those that start with #.
        if (parts.size() < 4 || line.startsWith(QLatin1Char('#')))
            continue;
        // The first three parts form the key: a;b;c;text gives a;b;c. Semicolons in the text only
        // add parts behind them, and a carriage return at the line end stays in the last part, so
        // neither changes the key.
        const QString key = parts.mid(0, 3).join(QLatin1Char(';'));
        if (seen.contains(key))
            twice << key;
        seen.insert(key);
    }
    EXPECT_TRUE(twice.isEmpty()) << twice.join(QStringLiteral(", ")).toStdString();
}
