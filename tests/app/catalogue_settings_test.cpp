// The shipped catalogue gives each settings and external-statistics dialog the entries its method reads, in order, and the version text.
#include <gtest/gtest.h>

#include <memory>
#include <new>

#include "lomchoice.h"
#include "failingallocation.h"
#include "lomsettings.h"
#include "memoryrefusal.h"
#include "scriptedseam.h"
#include "testpaths.h"
#include "textcatalogue.h"

TEST(CatalogueSettings, EverySettingsDialogHasItsEntries)
{
    ScriptedSeam seam;   // a missing key would be reported through it
    lomSettings settings;
    settings.appDir = programDir();
    settings.loadTexts();
    const struct {
        QString keys;
        QString insert;
        int radios, checks, buttons, butLabs;
        QStringList functions;   // the value and action buttons' functions and arguments, in order
    } dialogs[] = {
        {QStringLiteral("EinstEditorTit,EinstEditorTool,EinstEditorKey,EinstEditorReset,EinstEditorFont,EinstEditorDim"),
         {},
         0,
         0,
         4,
         4,
         {"DOEINSTEDITOR mainToolBar", "DOEINSTEDITOR toolBars", "DOEINSTEDITOR KeyMouse", "DORESET EditorSettings",
          "DOFONT tbCellFont", "DOFONT tbHeaderFont", "DOSIZE tbCellDim", "DOSIZE tbHeaderDim"}},
        {QStringLiteral("EinstSpracheTit,EinstSpracheRadio"), QStringLiteral("<setRadio 2>"), 5, 0, 0, 0, {}},
        // clang-format off
        {QStringLiteral("EinstUmgTit,EinstUmgFiles,EinstUmgTax,EinstUmgFilter,EinstUmgReset"), {}, 0, 0, 1, 5,
         {"DORESET DbSettings", "DODBSETUP SpecList", "DODBSETUP ZwList", "DODBSETUP RedList", "DODBSETUP LocalList",
          "DODBSETUP DistribList"}},
        // clang-format on
        {QStringLiteral("dlgDeckCodeTit,dlgDeckCodeRadio"), QStringLiteral("<setRadio 3>"), 6, 0, 0, 0, {}},
        // The heads: 4 boxes for header rows, 6 for species rows, 2 and 4 for the columns
        // and 6 result fields: one box per character that the heads read.
        {QStringLiteral("IdlgEinstRandTit,dlgEinstRandZlK,dlgEinstRandZlA,dlgEinstRandReset,dlgEinstRandSpK,"
                        "dlgEinstRandSpA,dlgEinstRandResK,dlgEinstRandResA"),
         QStringLiteral("<setChecks 1100110000101000000000000000000>"),
         0,
         22,
         1,
         0,
         {"DORESET BorderSettings"}},
        {QStringLiteral("ModExtTit,ModExtRun,ModExtRes,ModExtSetup"), {}, 6, 0, 0, 0, {}},
    };
    for (const auto &d : dialogs) {
        ChoiceRequest request;
        request.descriptor = settings.lookupText(TextDialog, d.keys, d.insert);
        ASSERT_FALSE(request.descriptor.isEmpty()) << d.keys.toStdString();
        EXPECT_FALSE(request.descriptor.contains(QStringLiteral("<insert>"))) << d.keys.toStdString();
        const std::unique_ptr<lomChoice> dialog(openChoice(request, &settings, nullptr, nullptr, nullptr, nullptr, false));
        ASSERT_NE(dialog, nullptr) << d.keys.toStdString();
        EXPECT_EQ(dialog->entries(RadioKind).size(), d.radios) << d.keys.toStdString();
        EXPECT_EQ(dialog->entries(CheckKind).size(), d.checks) << d.keys.toStdString();
        EXPECT_EQ(dialog->entries(ButtonKind).size(), d.buttons) << d.keys.toStdString();
        EXPECT_EQ(dialog->entries(ButLabKind).size(), d.butLabs) << d.keys.toStdString();
        QStringList functions;
        for (ChoiceKind kind : {ButtonKind, ButLabKind})
            for (const ChoiceEntry &entry : dialog->entries(kind))
                functions << entry.functions[1] + QLatin1Char(' ') + entry.arguments[1];
        EXPECT_EQ(functions, d.functions) << d.keys.toStdString();
        EXPECT_FALSE(dialog->windowIcon().isNull()) << d.keys.toStdString();
    }
    EXPECT_TRUE(seam.shown.isEmpty());
    EXPECT_FALSE(settings.lookupText(TextMessage, QStringLiteral("hlpVersion")).isEmpty());
}

TEST(CatalogueSettings, TheInsertedPresetsReachTheDialogs)
{
    lomSettings settings;
    settings.appDir = programDir();
    settings.loadTexts();
    const struct {
        QString keys;
        QString insert;
        int radio;   // the radio checked when the dialog opens
    } dialogs[] = {
        {QStringLiteral("EinstSpracheTit,EinstSpracheRadio"), QStringLiteral("<setRadio 3>"), 3},
        {QStringLiteral("dlgDeckCodeTit,dlgDeckCodeRadio"), QStringLiteral("<setRadio 4>"), 4},
        {QStringLiteral("ModExtTit,ModExtRun,ModExtRes,ModExtSetup"), {}, 0},
    };
    for (const auto &d : dialogs) {
        ChoiceRequest request;
        request.descriptor = settings.lookupText(TextDialog, d.keys, d.insert);
        const std::unique_ptr<lomChoice> dialog(openChoice(request, &settings, nullptr, nullptr, nullptr, nullptr, false));
        ASSERT_NE(dialog, nullptr);
        dialog->collectResults();
        EXPECT_EQ(dialog->radioIndex, d.radio) << d.keys.toStdString();
    }
    // The heads dialog opens with the boxes of the setting.
    ChoiceRequest request;
    request.descriptor = settings.lookupText(
        TextDialog,
        QStringLiteral("IdlgEinstRandTit,dlgEinstRandZlK,dlgEinstRandZlA,dlgEinstRandReset,dlgEinstRandSpK,"
                       "dlgEinstRandSpA,dlgEinstRandResK,dlgEinstRandResA"),
        QStringLiteral("<setChecks 0101000000000000010000000000000000>"));
    const std::unique_ptr<lomChoice> dialog(openChoice(request, &settings, nullptr, nullptr, nullptr, nullptr, false));
    dialog->collectResults();
    EXPECT_EQ(dialog->checkString, QStringLiteral("0202000000000000020000"));
}

// Reading the catalogue again (the language change) with one of its allocations failing, at
// points spread over the whole reading: a stopped reading leaves the texts in use as they were,
// so that the next dialog still finds its texts.
TEST(CatalogueSettings, AReadingMemoryStoppedLeavesTheTextsInUse)
{
    ScriptedSeam seam;
    lomSettings settings;
    settings.appDir = programDir();
    settings.loadTexts();
    const QString radios = settings.lookupText(TextDialog, QStringLiteral("EinstSpracheRadio"));
    const QString version = settings.lookupText(TextMessage, QStringLiteral("hlpVersion"));
    ASSERT_FALSE(radios.isEmpty());
    watchAllocations(CountedAllocations::EveryBlock);
    settings.loadTexts();
    const long total = countedAllocations();
    allocationFailed();
    ASSERT_GT(total, 100);
    int stopped = 0;
    for (long k = 1; k < 32; ++k) {
        const long n = total * k / 32;
        SCOPED_TRACE(testing::Message() << "allocation " << n << " of " << total);
        failAllocation(n, CountedAllocations::EveryBlock);
        try {
            const ShortagesThrown thrown;
            settings.loadTexts();
        } catch (const std::bad_alloc &) {
            ++stopped;
        }
        allocationFailed();
        EXPECT_EQ(settings.lookupText(TextDialog, QStringLiteral("EinstSpracheRadio")), radios);
        EXPECT_EQ(settings.lookupText(TextMessage, QStringLiteral("hlpVersion")), version);
    }
    EXPECT_GE(stopped, 16);
    EXPECT_TRUE(seam.shown.isEmpty()) << seam.shownTexts().join(u'\n').toStdString();
}
