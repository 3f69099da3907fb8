// The shipped catalogue gives the graphs' symbol dialog the entries its code reads, in order.
#include <gtest/gtest.h>

#include "choiceplan.h"
#include "lomsettings.h"
#include "scriptedseam.h"
#include "testpaths.h"
#include "textcatalogue.h"

TEST(GraphsCatalogue, SymbolDialogOffersTheFourShapesTheColourTheNumbersAndAPreview)
{
    ScriptedSeam seam;   // a missing key would show "Unbekannter Dialog"
    lomSettings settings;
    settings.appDir = programDir();
    settings.loadTexts();
    const QString descriptor = settings.lookupText(
        TextDialog, QStringLiteral("GraphSymbTit,GraphSymbForm,GraphSymbFarbe,GraphSymbReset,"
                                   "GraphSymbEigen,GraphSymbLabel"));
    ASSERT_FALSE(descriptor.isEmpty());
    const ChoicePlan plan = planChoice(descriptor);
    QStringList radios;
    QStringList butLabs;
    QStringList buttons;
    int labels = 0;
    for (const GroupSpec &group : plan.groups) {
        for (const EntrySpec &entry : group.entries) {
            if (group.kind == RadioKind)
                radios << entry.text;
            else if (group.kind == ButLabKind)
                butLabs << entry.functions[1] + QLatin1Char(' ') + entry.arguments[1];
            else if (group.kind == ButtonKind)
                buttons << entry.functions[1] + QLatin1Char(' ') + entry.arguments[1];
            else if (group.kind == LabelKind)
                ++labels;
        }
    }
    // The radios choose rectangle, ellipse, triangle and cross in this order.
    EXPECT_EQ(radios, (QStringList{"Quadrat", "Kreis", "Dreieck", "Kreuz"}));
    EXPECT_EQ(butLabs, (QStringList{"DOCOLOR symbColor", "DONUM symbRot", "DONUM symbPen",
                                    "DONUM symbRatio", "DONUM symbSize"}));
    EXPECT_EQ(buttons, QStringList{"DORESET SymbolSetting"});
    EXPECT_EQ(labels, 1);   // the preview
}
