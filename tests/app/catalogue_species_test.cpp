// The shipped catalogue gives the species and base-data dialogs the answers their code reads, in its order.
#include <gtest/gtest.h>

#include "choiceplan.h"
#include "lommenuactions.h"
#include "lomsettings.h"
#include "scriptedseam.h"
#include "testpaths.h"
#include "textcatalogue.h"

namespace {

// Counts what a dialog descriptor plans, so that the tests can compare numbers and orders without
// opening a dialog. The counts run over all groups together, not per group.
struct Shape {
    int radios = 0;
    int checks = 0;
    int combos = 0;
    int lines = 0;
    QStringList butLabKeys;     // the keys of the value buttons, in order
    QList<bool> checkEnabled;   // per check box
};

Shape shapeOf(const QString &descriptor)
{
    Shape shape;
    const ChoicePlan plan = planChoice(descriptor);
    for (const GroupSpec &group : plan.groups) {
        for (const EntrySpec &entry : group.entries) {
            switch (group.kind) {
            case RadioKind: ++shape.radios; break;
            case CheckKind:
                ++shape.checks;
                // Grows in step with checks, so an index into this list is the box's position over
                // the whole dialog.
                shape.checkEnabled << !entry.disabled;
                break;
            // An entry that lists no combo boxes still counts as one; an entry that lists three
            // counts as three.
            case ComboKind: shape.combos += qMax(1, int(entry.comboBoxes.size())); break;
            case LineKind: ++shape.lines; break;
            case ButLabKind:
                // The first argument that isn't empty is taken as the key. The inner break ends
                // only this loop, and an entry with nothing but empty arguments adds no key.
                for (const QString &argument : entry.arguments)
                    if (!argument.isEmpty()) {
                        shape.butLabKeys << argument;
                        break;
                    }
                break;
            default: break;
            }
        }
    }
    return shape;
}

class SpeciesCatalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings.appDir = programDir();
        settings.loadTexts();
        // A fatal failure here keeps the test body from running, so a missing catalogue shows up
        // once and not as a row of wrong counts.
        ASSERT_FALSE(settings.menuTexts.isEmpty()) << "no catalogue in " << programDir().toStdString();
    }
    Shape shape(const char *keys) const
    {
        // The whole comma-separated list is handed over as one key. An empty answer is reported
        // with that list, and the test still goes on to plan it.
        const QString descriptor = settings.lookupText(TextDialog, QString::fromUtf8(keys));
        EXPECT_FALSE(descriptor.isEmpty()) << keys;
        return shapeOf(descriptor);
    }
    ScriptedSeam seam;   // a missing key would show "Unbekannter Dialog"
    lomSettings settings;
};

}   // namespace

TEST_F(SpeciesCatalogue, RadioDialogsOfferTheChoicesTheirCodeMaps)
{
    const struct {
        const char *keys;
        // An exact count, or -1 where the dialog only has to offer at least one radio button.
        int radios;
    } dialogs[] = {
        {"BasBereinTit,BasBereinPrf,BasBereinNom,BasBereinDatei,BasBereinErr,BasBereinTax", 4},
        {"BasAnzeigenTit,BasAnzeigenRadio", 8},
        {"ModArtDbTit,ModArtDbQuery,ModArtDbSel,ModArtDbBuild,ModArtDbAna", 5},
        {"BasAbfragenTit,BasAbfragenRadio", -1},
        {"ArtZusatzTit,ArtZusatzSetzen,ArtZusatzZyklisch", -1},
    };
    for (const auto &d : dialogs) {
        const Shape s = shape(d.keys);
        if (d.radios < 0) {
            EXPECT_GT(s.radios, 0) << d.keys;
        } else {
            EXPECT_EQ(s.radios, d.radios) << d.keys;
        }
    }
    // This descriptor comes from the menu code instead of the catalogue, so it bypasses shape()
    // and its look-up.
    EXPECT_EQ(shapeOf(lomMenuActions::synonymDescriptor()).radios, 5);
}

// The check options are stored as three choice positions and then one character per
// check box; the command layer reads the boxes 0, 2, 5, 7 and 8 (characters 3, 5, 8,
// 10 and 11) and the first choice (full names).
TEST_F(SpeciesCatalogue, CheckOptionsHoldThreeChoicesAndTheBoxesAtTheirPositions)
{
    const Shape s = shape("mnuPrfTit,mnuPrfKopf,mnuPrfArten,mnuPrfAuct,mnuPrfOp,mnuPrfFenster,mnuPrfData,"
                          "mnuPrfDeck,mnuPrfFilt,mnuPrfReset");
    // These three put box 0 at character 3; one combo box more or less would shift every box's
    // character.
    EXPECT_EQ(s.combos, 3);
    ASSERT_EQ(s.checks, 9);
    EXPECT_EQ(s.checkEnabled, QList<bool>({true, false, true, false, false, true, false, true, true}));
    EXPECT_EQ(s.radios, 0);
    EXPECT_EQ(s.lines, 0);
}

TEST_F(SpeciesCatalogue, EnvironmentDialogChoosesTheFiveDatabaseFiles)
{
    const Shape s = shape("EinstUmgTit,EinstUmgFiles,EinstUmgTax,EinstUmgFilter,EinstUmgReset");
    // List equality also checks order and length, so swapped, extra or missing buttons fail.
    EXPECT_EQ(s.butLabKeys,
              QStringList({"SpecList", "ZwList", "RedList", "LocalList", "DistribList"}));
}
