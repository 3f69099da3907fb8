// Tests of the attribute and layer name lists and of the heading of chosen items.
#include <gtest/gtest.h>

#include "lomartdbmodel.h"
#include "lomsettings_types.h"
#include "speciesfixtures.h"
#include "textfunctions.h"

namespace {

// Splits two texts at their semicolons into attribute and layer names and builds a tab-separated
// heading from the chosen ones. setAttrLayTexts replaces both lists at each call, and an empty
// text gives one empty name, not an empty list.
TEST(SetAttrLayTexts, SplitsKeepingEmptyParts)
{
    lomArtDbModel db;
    db.setAttrLayTexts({"Wuchsform;ID;Status", "undef;;Strauch"});
    EXPECT_EQ(db.attrNameList, QStringList({"Wuchsform", "ID", "Status"}));
    EXPECT_EQ(db.layerNameList, QStringList({"undef", "", "Strauch"}));
    db.setAttrLayTexts({"", "x"});
    EXPECT_EQ(db.attrNameList, QStringList({""}));
    EXPECT_EQ(db.layerNameList, QStringList({"x"}));
}

TEST(AttrNames, ChosenItemsInHeadingOrder)
{
    lomArtDbModel db;
    db.setAttrLayTexts({"Wuchsform;ID;Status", "undef"});
    db.higherTaxaTitles = QStringList{"Genus", "Familia"};
    db.traitHeaders[lomArtDbModel::traitIndex('Z')] = QStringList{"F", "R", "N"};
    db.traitHeaders[lomArtDbModel::traitIndex('R')] = QStringList{"Kategorie"};
    db.traitHeaders[lomArtDbModel::traitIndex('L')] = QStringList{"Deutsch", "Français"};
    db.traitHeaders[lomArtDbModel::traitIndex('D')] = QStringList{"Jura", "Mittelland"};

    AttrSelection none;
    // With nothing chosen there is no leading tab either.
    EXPECT_EQ(db.attrNames(none, "Gruppen;Bezeichnung"), "");

    AttrSelection chosen;
    chosen.attrItems = bitsFromFlags("101");
    chosen.higherTaxa = bitsFromFlags("01");
    chosen.distribColumns = bitsFromFlags("01");
    chosen.zwColumns = bitsFromFlags("0011");   // bit 3 lies past the three titles
    chosen.redListColumns = bitsFromFlags("1");
    chosen.localColumns = bitsFromFlags("10");
    chosen.scores = bitsFromFlags("111");   // never read
    chosen.resultItems = bitsFromFlags("0011");
    // Each chosen item brings its own tab. Bit 3 of zwColumns has no title but still takes an
    // empty column after "N", and the empty third group gives another before "Nummerierung", which
    // keeps the heading in step with the values.
    EXPECT_EQ(db.attrNames(chosen, "Gruppen;Kategorien;;Nummerierung"),
              "\tWuchsform\tStatus\tFamilia\tDeutsch\tMittelland\tN\t\tKategorie\t\tNummerierung");
}

}   // namespace
