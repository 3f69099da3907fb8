// The shipped catalogue gives each import, export, append, link, split and file-editing dialog the answers its method reads, in order.
#include <gtest/gtest.h>

#include <memory>

#include <QComboBox>

#include "choiceanswer.h"
#include "lomchoice.h"
#include "lomsettings.h"
#include "scriptedseam.h"
#include "testpaths.h"
#include "textcatalogue.h"

// Builds dialogs from key lists and compares what they contain with what the code for files
// expects. The first test counts the entries of each kind and wants an icon on every dialog in its
// table. The other two look at the choices for text files: one searches the looked-up text for the
// word that stands for the double quote, the other passes each delimiter item through
// readTextFileOptions and compares the resulting characters. Each test loads the texts into its
// own settings, so none depends on another having run.
TEST(CatalogueFileio, EveryFileDialogHasItsEntries)
{
    ScriptedSeam seam;   // a missing key would be reported through it
    lomSettings settings;
    settings.appDir = programDir();
    settings.loadTexts();
    // Starts with a comma because it is appended to a key list that already ends in a key.
    const QString textOptions = QStringLiteral(",DateiImportCode,mnuDateiDelim,mnuDateiTextDelim");
    const struct {
        QString keys;
        // combos counts boxes, not items. The DateienBearbTit row has 0 everywhere, so its dialog
        // must have no entry of these four kinds and still be built with an icon.
        int radios, checks, combos, lists;
    } dialogs[] = {
        {QStringLiteral("DateiImportTit,DateiImportOld,DateiImportFormat,DateiImportClip") + textOptions, 4, 2, 3, 0},
        {QStringLiteral("DateiExportTit,DateiExportOld,DateiExportFormat,DateiExportClip,DateiExportCode,"
                        "mnuDateiDelim,mnuDateiTextDelim"),
         4, 2, 3, 0},
        {QStringLiteral("DateiAnfuegenTit,DateiAnfuegenRadio,DateiAnfuegenCheck"), 2, 3, 0, 0},
        {QStringLiteral("DateienBearbTit,DateienBearbRadio"), 0, 0, 0, 0},
        {QStringLiteral("DateiVerknuepfenTit,DateiVerknuepfenRadio,DateiVerknuepfenTabelle,DateiVerknuepfenOp,"
                        "DateiVerknuepfenFile"),
         2, 1, 1, 2},
        {QStringLiteral("DateiAufteilenTit,DateiAufteilenRadio,mnuGrossKlein,DateiAufteilenList"), 3, 1, 2, 1},
        {QStringLiteral("DateiWiederOeffnenTit,DateiWiederOeffnenTool,DateiWiederOeffnenList"), 0, 0, 0, 1},
    };
    const QStringList items{QStringLiteral("a"), QStringLiteral("b")};
    for (const auto &d : dialogs) {
        ChoiceRequest request;
        request.descriptor = settings.lookupText(TextDialog, d.keys);
        ASSERT_FALSE(request.descriptor.isEmpty()) << d.keys.toStdString();
        // Only as many slots are filled as the row has lists: for the DateiVerknuepfenTit row
        // these are slots 0 and 1.
        for (int i = 0; i < d.lists; ++i)
            request.itemLists[size_t(i)] = &items;
        const std::unique_ptr<lomChoice> dialog(openChoice(request, &settings, nullptr, nullptr, nullptr, nullptr, false));
        ASSERT_NE(dialog, nullptr) << d.keys.toStdString();
        EXPECT_EQ(dialog->entries(RadioKind).size(), d.radios) << d.keys.toStdString();
        EXPECT_EQ(dialog->entries(CheckKind).size(), d.checks) << d.keys.toStdString();
        EXPECT_EQ(dialog->entries(ComboKind).size(), d.combos) << d.keys.toStdString();
        EXPECT_EQ(dialog->entries(ListKind).size(), d.lists) << d.keys.toStdString();
        EXPECT_FALSE(dialog->windowIcon().isNull()) << d.keys.toStdString();
    }
    EXPECT_TRUE(seam.shown.isEmpty());
}

TEST(CatalogueFileio, QualifierChoicesNameCharactersTheImportCanUse)
{
    lomSettings settings;
    settings.appDir = programDir();
    settings.loadTexts();
    // The catalogue drops double quotes: the double quote is offered under its word.
    const QString qualifiers = settings.lookupText(TextDialog, QStringLiteral("mnuDateiTextDelim"));
    // The comma before DQ shows that it begins an item and is not the first one.
    EXPECT_TRUE(qualifiers.contains(QStringLiteral(",DQ (")));
}

TEST(CatalogueFileio, DelimiterChoicesOfferTabSemicolonCommaAndNone)
{
    ScriptedSeam seam;
    lomSettings settings;
    settings.appDir = programDir();
    settings.loadTexts();
    ChoiceRequest request;
    request.descriptor = settings.lookupText(TextDialog, QStringLiteral("DateiImportTit,DateiImportCode,mnuDateiDelim"));
    const std::unique_ptr<lomChoice> dialog(openChoice(request, &settings, nullptr, nullptr, nullptr, nullptr, false));
    ASSERT_NE(dialog, nullptr);
    // The delimiter box is fetched by index 1 below, so both boxes must exist.
    ASSERT_EQ(dialog->entries(ComboKind).size(), 2);
    // Each offered item as the import reads it.
    auto *combo = entryWidget<QComboBox>(*dialog, ComboKind, 1);
    QStringList delimiters;
    for (int i = 0; i < combo->count(); ++i) {
        ChoiceResult answers;
        // Box 0 stays at its first item while i runs through the delimiters; indexes and texts are
        // given in the same box order.
        answers.comboIndexes = {0, i};
        answers.comboTexts = {QStringLiteral("UTF-8"), combo->itemText(i)};
        delimiters << readTextFileOptions(answers).delimiter;
    }
    // An empty QString stands for no delimiter and also equals a null one. Further items and the
    // order are not checked.
    for (const QString &wanted : {QStringLiteral("\t"), QStringLiteral(";"), QStringLiteral(","), QString()})
        EXPECT_TRUE(delimiters.contains(wanted)) << wanted.toStdString();
}
