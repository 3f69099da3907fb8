// The species list and trait tables read from files of other encodings, line ends or no text at all.
#include <gtest/gtest.h>

#include "childprocess.h"
#include "filefolder.h"
#include "lomartdbmodel.h"
#include "scriptedseam.h"
#include "speciesfixtures.h"
#include "textbytes.h"
#include "textfiles.h"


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

// A list the reader refuses is reported once, by the reader, with the reason; the database
// stays empty and the trait tables are read.
TEST(SpeciesFilesBytes, AListTheReaderRefusesIsReportedOnceWithItsReason)
{
    FileFolder folder;
    const QString zw = folder.write(QStringLiteral("zw.txt"), "Taxon\tF\nPoa annua\t3");
    const QString program = folder.write(QStringLiteral("programm.exe"), QByteArray("MZ\x90\0\x03\0\0\0", 8));
    const qint64 size = std::max(qint64(64) << 30, readLimit(FileKind::Data) + 1);
    const QString huge = folder.sparse(QStringLiteral("riesig.txt"), size);
    const struct {
        const char *name;
        QString path;
        QString message;
    } cases[] = {
        {"a program", program, notTextMessage(program)},
        {"too large", huge, tooLargeMessage(huge, size, readLimit(FileKind::Data))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSeam seam;
        lomArtDbModel db(c.path, zw, zw, zw, zw, {QStringLiteral("a;b"), QStringLiteral("c;d")});
        EXPECT_TRUE(db.speciesList.isEmpty());
        EXPECT_EQ(seam.shownTexts(), QStringList{c.message});
        EXPECT_EQ(db.traitKeys[lomArtDbModel::traitIndex('Z')], QStringList{QStringLiteral("Poa annua")});
    }
}

// With 48 MB of address space left, a list of 400,000 records (15 MB, the list of its
// records alone more than 64 MB) cannot be read: the user is told once, and the database
// stays empty.
TEST(SpeciesFilesBytes, AListTooBigForTheMemoryLeftIsToldAndLeavesTheDatabaseEmpty)
{
    if (!MemoryCanBeLimited)
        GTEST_SKIP() << "the address sanitizer's allocator cannot be made to run out of memory";
    FileFolder folder;
    QByteArray text = "$ taxname\tName\n";
    for (int i = 0; i < 400000; ++i)
        text += "Art " + QByteArray::number(i) + " L.\tArt " + QByteArray::number(i) + "\t\tA\t"
                + QByteArray::number(i) + "\t4\t\t\t3\n";
    const QString path = folder.write(QStringLiteral("gross.txt"), text);
    const ChildReport child = runInChild([] { return limitMemory(48 << 20); }, [&] {
        ScriptedInteraction quiet;
        setInteraction(&quiet);
        lomArtDbModel db;
        const bool read = db.readSpeciesList(path);
        setInteraction(nullptr);
        return (QString::number(read) + QLatin1Char(' ') + QString::number(db.speciesList.size()) + QLatin1Char('\n')
                + quiet.shownTexts().join(QLatin1Char('\n')))
            .toUtf8(); });
    ASSERT_TRUE(child.finished);
    ASSERT_TRUE(child.prepared);
    EXPECT_EQ(QString::fromUtf8(child.text), QStringLiteral("0 0\n") + noMemoryMessage(path, text.size()));
}
