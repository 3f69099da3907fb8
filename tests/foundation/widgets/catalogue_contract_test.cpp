// The shipped catalogue holds every key the program looks up, and every icon it names loads.
#include <QRegularExpression>

#include "icons.h"
#include "lomsettings.h"
#include "scriptedseam.h"
#include "sharedconstants_settings.h"
#include "startupobjects.h"
#include "testpaths.h"
#include "textcatalogue.h"

namespace {

// Checks the shipped catalogue and the compiled-in icons against the keys and names used in the
// code. The fixture loads the catalogue before each test; the tests look texts up through
// lomSettings, split them at semicolons or search them for an icon tag, and pass the icon names on
// to expectIcon. The menu keys come from the SharedConstants lists below and follow changes there.
// The message and dialog keys are written out in the tests, so a new key in the program has to be
// added there by hand.
const QString *const menuKeyLists[] = {
    &SharedConstants::MenuKeysDatei, &SharedConstants::MenuKeysBearbeiten,
    &SharedConstants::MenuKeysZeilen, &SharedConstants::MenuKeysSpalten,
    &SharedConstants::MenuKeysBasisdaten, &SharedConstants::MenuKeysBerechnen,
    &SharedConstants::MenuKeysArten, &SharedConstants::MenuKeysZeigerwerte,
    &SharedConstants::MenuKeysModule, &SharedConstants::MenuKeysEinstellungen,
    &SharedConstants::MenuKeysHilfe};

// googletest builds a new fixture object for each test, so each one has its own settings and a
// freshly loaded catalogue.
class ShippedCatalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder must be set before loadTexts, which is given no path of its own.
        settings.appDir = programDir();
        settings.loadTexts();
        // A failed assertion in SetUp keeps the test body from running, so a catalogue that was
        // not found gives this one message instead of a failure for every key.
        ASSERT_FALSE(settings.menuTexts.isEmpty()) << "no catalogue in " << programDir().toStdString();
    }
    // Fails when the icon is not compiled in or shows nothing.
    static void expectIcon(const QString &name, const QString &where)
    {
        const QIcon icon = loadIcon(name);
        EXPECT_FALSE(icon.isNull()) << name.toStdString() << " (" << where.toStdString() << ")";
        // An icon object can be non-null and still have no picture to draw, so a pixmap is
        // requested as well.
        EXPECT_FALSE(icon.pixmap(24, 24).isNull()) << name.toStdString();
    }
    lomSettings settings;
};

}   // namespace

TEST_F(ShippedCatalogue, EveryMenuKeyHasTextTooltipAndIcon)
{
    int proposed = 0;
    for (const QString *list : menuKeyLists) {
        // The first key of each list names the menu itself, the others its entries; hence the
        // separate check of keys.at(0) and the loop starting at 1.
        const QStringList keys = list->split(QLatin1Char(','));
        // Splitting an empty text still yields one empty part, so at(0) is valid even for a
        // missing key, and the check then fails as it should.
        EXPECT_FALSE(settings.lookupText(TextMenu, keys.at(0)).split(QLatin1Char(';')).at(0).isEmpty())
            << keys.at(0).toStdString();
        for (int i = 1; i < keys.size(); ++i) {
            const QStringList parts = settings.lookupText(TextMenu, keys.at(i)).split(QLatin1Char(';'));
            // An entry's text has four parts: caption, tooltip, icon name and a flag of 0 or 1.
            // The assertion guards the accesses by index below; a semicolon too many inside a
            // caption or tooltip fails here as well.
            ASSERT_EQ(parts.size(), 4) << keys.at(i).toStdString();
            EXPECT_FALSE(parts.at(0).isEmpty()) << keys.at(i).toStdString();
            EXPECT_FALSE(parts.at(1).isEmpty()) << keys.at(i).toStdString();
            expectIcon(parts.at(2), keys.at(i));
            EXPECT_TRUE(parts.at(3) == QLatin1String("0") || parts.at(3) == QLatin1String("1"));
            // The comparison adds 1 for each entry flagged "1", which the main toolbar offers by
            // default.
            proposed += parts.at(3) == QLatin1String("1");
        }
    }
    EXPECT_GT(proposed, 0);   // the default main toolbar is not empty
}

TEST_F(ShippedCatalogue, EveryMessageKeyOfTheCodeIsThere)
{
    ScriptedSeam seam;   // a missing key must not show anything either
    // The six cover code kinds are looked up by number, so this covers the step from kind to key
    // as well as the text stored for it.
    for (int kind = 0; kind < 6; ++kind)
        EXPECT_FALSE(settings.getCoverCodeName(kind).isEmpty()) << kind;
    // A message lookup returns an empty text for a missing key and reports nothing, so only the
    // check for an empty result reveals the gap.
    for (const char *key : {"txtTabelle", "txtDeckCode", "txtZlSpaltenweise", "txtEinzelneZl", "txtZwBere"})
        EXPECT_FALSE(settings.lookupText(TextMessage, QString::fromUtf8(key)).isEmpty()) << key;
    // The captions and status lines of the find and replace dialogs.
    for (const char *key :
         {"fndFind", "fndFindReplace", "fndSearchText", "fndSearchFor", "fndReplace", "fndStatus",
          "fndSearchmodus", "fndWholeWord", "fndIgnoreCase", "fndDirection", "fndUp", "fndDown",
          "fndContinue", "fndReplAndForward", "fndReplaceAll", "fndFinish", "fndFromEditor",
          "fndWholeTable", "fndSelectCells", "fndSelectRows", "fndSelectColumns", "fndFlagCells",
          "fndFlagRows", "fndFlagColumns", "fndReady", "fndSearching", "fndFound", "fndNoMatch",
          "fndNotFound", "fndHits", "fndRows", "fndColumns", "fndReplacedS", "fndReplacedM"})
        EXPECT_FALSE(settings.lookupText(TextMessage, QString::fromUtf8(key)).isEmpty()) << key;
    const QStringList attrLay = settings.getAttrLayTexts();
    // Guards the two accesses by index that follow.
    ASSERT_EQ(attrLay.size(), 2);
    EXPECT_EQ(attrLay.at(0).split(QLatin1Char(';')).size(), 6);   // one name per attribute item
    EXPECT_EQ(attrLay.at(1).split(QLatin1Char(';')).size(), 6);   // one name per layer code
    // Two parts are enough here, where the entries of the menu lists need exactly four.
    EXPECT_GE(settings.lookupText(TextMenu, QStringLiteral("DatenInteraktivPruefen"))
                  .split(QLatin1Char(';'))
                  .size(),
              2);   // the check icon's tooltip
    EXPECT_TRUE(seam.shown.isEmpty());
}

TEST_F(ShippedCatalogue, EveryIconTheCodeNamesLoads)
{
    using namespace SharedConstants;
    // The constants are listed by address, so the names tested are the ones the program uses, even
    // after a constant changes.
    for (const QString *name : {&WindowIconName, &IconZoom, &IconZoomIn, &IconZoomOut,
                                &IconVariablenEinrichten, &IconArtenEinrichten, &IconBiplotFaktor,
                                &IconBiplotVektor, &IconEinstellungenEinlesen})
        expectIcon(*name, QStringLiteral("IconNames"));
    // Captures everything between "<icon " and the next ">", which is the bare icon name.
    const QRegularExpression iconTag(QStringLiteral("<icon ([^>]*)>"));
    for (const QString *descriptor :
         {&StartupConstants::DescZeigerwertDateien, &StartupConstants::DescDatenbankAngaben,
          &StartupConstants::DescGeometrischeDaten, &StartupConstants::DescExterneDatenbank,
          &StartupConstants::DescEingabehilfen}) {
        const QRegularExpressionMatch match = iconTag.match(*descriptor);
        // These descriptors are fixed in the code and must each name an icon, whereas the dialog
        // texts of the catalogue may do without one.
        ASSERT_TRUE(match.hasMatch());
        expectIcon(match.captured(1), QStringLiteral("fixed descriptor"));
    }
    // One name carries the ending .png and the others do not; loadIcon has to cope with both
    // forms.
    for (const char *name : {"DatenInteraktivPruefen", "Suchen", "Ersetzen", "Zazurududo.png",
                             "ZeilenSummarisch", "SpaltenSummarisch", "ZeigerwerteBerechnen"})
        expectIcon(QString::fromUtf8(name), QStringLiteral("window, check and dialog icons"));
}

TEST_F(ShippedCatalogue, EveryDialogKeyOfTheCodeIsThere)
{
    ScriptedSeam seam;   // a missing key would show "Unbekannter Dialog: …"
    const QRegularExpression iconTag(QStringLiteral("<icon ([^>]*)>"));
    // Each entry is a complete key list as passed to one lookup, <setPlus> included. Adjacent
    // string literals are joined by the compiler, so a list running over several lines needs the
    // comma inside the quotes at each break, and two lists need one outside. If the inner comma is
    // lost, two keys merge into one unknown key; if the outer one is lost, two lists merge into
    // one.
    for (const char *keys :
         {"mnuWuchsTit,mnuWuchsCheck",
          "ZlTypKopfTitChk,ZlTypKopfTextChk,ZlTypKopfNumChk,ZlTypKopfDatChk,ZlTypKopfBoolChk,"
          "ZlTypKopfBaseChk",
          "ZlTypArtTitChk,ZlTypArtRadioChk", "dlgLomProvideTit,dlgLomProvideStrat",
          "dlgLomProvideTit,dlgLomProvideData,dlgLomProvideVars,dlgLomProvideTreat,dlgLomProvideID,"
          "<setPlus>dlgLomProvideWeight,dlgLomProvideMode,ImnuTransFormel",
          "DateiAltTit,DateiAltLabel,DateiAltRadio,DateiAltHinweis",
          "DateiInEinzelnTit,DateiInEinzelnKopf,DateiInEinzelnArten,DateiInEinzelnAuswahl,"
          "DateiInEinzelnTreat,DateiInEinzelnZus,DateiInEinzelnDeck,DateiInEinzelnLabel",
          "IdlgLomSize", "IdlgLomRange",
          "BearbFelderEntfTit,BearbFelderEntfInhalt,BearbFelderEntfRadio",
          "BearbFelderHinzuTit,BearbFelderHinzuRadio",
          "BearbFeldinhalteTit,BearbFeldinhalteText,BearbFeldinhalteBuch,BearbFeldinhalteSys",
          "BearbLoeschenMenuTit,BearbLoeschenMenuZlSp,BearbLoeschenMenuFelder",
          "DateiWiederOeffnenTit,DateiWiederOeffnenTool,DateiWiederOeffnenList",
          "SpHinzuWegTit,SpHinzuWegIns,SpHinzuWegDel", "ZlHinzuWegTit,ZlHinzuWegIns,ZlHinzuWegDel",
          "DetCodesTit,DetCodesCombo",
          "DetPunkteTit,DetPunkteScale,DetPunkteOp,DetPunkteDom,DetPunkteReset,DetKennWeight,"
          "DetPunkteLabel",
          "DateiImportCode,mnuDateiDelim,mnuDateiTextDelim",
          "ModArtDbImportTit,ModArtDbImportData,ModArtDbImportCheck,ModArtDbImportAssign,"
          "ModArtDbImportLabel",
          "ArtDisplayTit,ArtDisplayTax,ArtDisplayReset,ArtDisplayZW",
          "ArtDisplayAttrTit,ArtDisplayAttrTax,ArtDisplayReset,ArtDisplayAttrZW",
          "IdlgLomStatsTit,dlgLomOpMean,dlgLomOpQuant,dlgLomOpSum,dlgLomOpAnzahl",
          "IdlgLomStatsTit,dlgLomStatsMean,dlgLomStatsDev,dlgLomStatsSE",
          "dlgLomStatsGewichtZW,dlgLomStatsGewichtCombo,ImnuTransFormel", "dlgLomStatsGewicht",
          "dlgLomStatsQuant", "dlgLomStatsZw,dlgLomStatsInvers", "dlgLomStatsSum", "dlgLomStatsOpt",
          "dlgLomStatsLegend"}) {
        const QString descriptor = settings.lookupText(TextDialog, QString::fromUtf8(keys));
        // One missing key empties the whole joined text, so this single check covers every key of
        // the list.
        EXPECT_FALSE(descriptor.isEmpty()) << keys;
        const QRegularExpressionMatch match = iconTag.match(descriptor);
        // The icon is optional here, and only the first icon tag of the joined text is tested.
        if (match.hasMatch())
            expectIcon(match.captured(1), QString::fromUtf8(keys));
    }
    // Covers all lists at once: a single message from any of the lookups above makes it fail.
    EXPECT_TRUE(seam.shown.isEmpty());
}
