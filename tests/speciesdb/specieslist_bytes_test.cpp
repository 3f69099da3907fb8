// The species list and trait tables read from files of other encodings, line ends or no text at all.
#include <gtest/gtest.h>

#include "filefolder.h"
#include "lomartdbmodel.h"
#include "scriptedseam.h"
#include "speciesfixtures.h"
#include "textbytes.h"


TEST(SpeciesFilesBytes, ALatin1TraitTableWithOldMacLineEndsKeepsItsNames)
{
    ScriptedSeam seam;
    FileFolder folder;
    lomArtDbModel db;
    const QString path = folder.write(QStringLiteral("rote.txt"), "Taxon\tGef\xE4hrdung\rPoa annua\tgef\xE4hrdet\rCarex flava\tVU\r");
    ASSERT_TRUE(db.readTraitTable('R', path));
    const int r = lomArtDbModel::traitIndex('R');
    EXPECT_EQ(db.traitHeaders[r], QStringList{QStringLiteral("Gefährdung")});
    EXPECT_EQ(db.traitKeys[r], QStringList({QStringLiteral("Poa annua"), QStringLiteral("Carex flava")}));
    EXPECT_EQ(db.traitRows[r].first().last(), QStringLiteral("gefährdet"));
    EXPECT_EQ(seam.shownTexts(), QStringList{notUtf8Message(path)});
}

TEST(SpeciesFilesBytes, AProgramChosenAsSpeciesListChangesNothing)
{
    ScriptedSeam seam;
    FileFolder folder;
    lomArtDbModel db;
    db.setSpeciesList(numberedRecords({{"Poa annua"}}));
    const QString path = folder.write(QStringLiteral("programm.exe"), QByteArray("MZ\x90\0\x03\0\0\0", 8));
    EXPECT_FALSE(db.readSpeciesList(path));
    EXPECT_EQ(db.speciesList.size(), 1);
    EXPECT_FALSE(db.readTraitTable('Z', path));
    EXPECT_EQ(seam.shownTexts(), QStringList({notTextMessage(path), notTextMessage(path)}));
}
