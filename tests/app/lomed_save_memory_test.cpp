// Saving, exporting and importing with memory short: one message, word for word, and the table and the files as they were.
#include "analysesfixture.h"
#include "failingallocation.h"

#include <string>

using SaveMemory = AnalysisWindow;

// "Speichern" under a budget doubling from 1 KB until it gets through: each stopped save
// shows one message, and that message is either the writer's (the file not written, the
// file of that name as it was, the table unchanged) or the boundary's; the file is byte for
// byte the one before and the table counts as unchanged. The table is small: its save gets
// through well below the megabytes a big table's pieces take.
TEST_F(SaveMemory, AStoppedSaveTellsOnceThatTableAndFileAreAsTheyWere)
{
    const QByteArray fileBefore = FileFolder::read(tablePath);
    ASSERT_FALSE(fileBefore.isEmpty());
    ASSERT_FALSE(changed());
    const QString writerMessage = QStringLiteral("Fehler: ich konnte Datei ") + tablePath
                                  + QStringLiteral(" nicht schreiben.\nDer Arbeitsspeicher reicht nicht aus.\n"
                                                   "Eine Datei dieses Namens ist geblieben, wie sie war. "
                                                   "Die Tabelle ist unverändert.");
    const QString boundaryMessage =
        QStringLiteral("„Speichern“ wurde abgebrochen: Der Arbeitsspeicher reichte nicht aus.\nDie Tabelle ist unverändert.");
    bool through = false;
    int writerStops = 0;
    std::size_t budget = 1024;
    for (; budget <= (std::size_t(64) << 20) && !through; budget *= 2) {
        SCOPED_TRACE("budget " + std::to_string(budget));
        const qsizetype shown = seam.shown.size();
        limitAllocations(budget);
        trigger("actionSpeichern");
        through = !allocationFailed();
        if (through)
            break;
        const QStringList texts = seam.shownTexts().mid(shown);
        ASSERT_EQ(texts.size(), 1) << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(texts.first() == writerMessage || texts.first() == boundaryMessage) << texts.first().toStdString();
        writerStops += texts.first() == writerMessage;
        EXPECT_EQ(FileFolder::read(tablePath), fileBefore);
        EXPECT_FALSE(changed());
    }
    EXPECT_TRUE(through);
    EXPECT_GT(writerStops, 0);
    EXPECT_LE(budget, std::size_t(1) << 20);
    EXPECT_FALSE(changed());
}

// "Export" under a budget armed once its file is named, doubling from 1 KB until it gets
// through: each stopped export shows one message, the writer's (the file not written) or the
// boundary's, never the writer's and then the boundary's for the window's work after it; no
// file is left under the name, and the table counts as unchanged.
TEST_F(SaveMemory, AStoppedExportTellsOnceAndLeavesNoFile)
{
    // Every block of the heap, Qt's texts and lists too, as a machine short of memory refuses them.
    const CountedAllocations everyBlock = heapCallsRefusable() ? CountedAllocations::EveryBlock : CountedAllocations::Objects;
    const QString path = dir.path(QStringLiteral("fuer_kollegen.txt"));
    const QString writerMessage = QStringLiteral("Fehler: ich konnte Datei ") + path
                                  + QStringLiteral(" nicht schreiben.\nDer Arbeitsspeicher reicht nicht aus.\n"
                                                   "Eine Datei dieses Namens ist geblieben, wie sie war. "
                                                   "Die Tabelle ist unverändert.");
    const QString boundaryMessage =
        QStringLiteral("„Export“ wurde abgebrochen: Der Arbeitsspeicher reichte nicht aus.\nDie Tabelle ist unverändert.");
    bool through = false;
    int writerStops = 0;
    std::size_t budget = 1024;
    for (; budget <= (std::size_t(64) << 20) && !through; budget *= 2) {
        SCOPED_TRACE("budget " + std::to_string(budget));
        const qsizetype shown = seam.shown.size();
        seam.answerDialog(answerChoice({}));
        seam.answerFile(path, [budget, everyBlock] { limitAllocations(budget, everyBlock); });
        trigger("actionExport");
        through = !allocationFailed();
        if (through)
            break;
        seam.dropAnswers();
        const QStringList texts = seam.shownTexts().mid(shown + 2);   // after the two dialogs
        ASSERT_EQ(texts.size(), 1) << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(texts.first() == writerMessage || texts.first() == boundaryMessage) << texts.first().toStdString();
        writerStops += texts.first() == writerMessage;
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_FALSE(changed());
    }
    EXPECT_TRUE(through);
    EXPECT_GT(writerStops, 0);
    EXPECT_TRUE(FileFolder::read(path).contains("Fagus sylvatica"));
    EXPECT_FALSE(changed());
}

// "Import" the same way: each stopped import shows one message, the reader's (the file not
// read) or the boundary's. Where it says the table is unchanged, it is the one before and
// counts as unchanged; where the stop came after the new table took the old one's place, it
// says the table may be changed, and the table counts as changed.
TEST_F(SaveMemory, AStoppedImportTellsOnceWhatBecameOfTheTable)
{
    const CountedAllocations everyBlock = heapCallsRefusable() ? CountedAllocations::EveryBlock : CountedAllocations::Objects;
    const QString path = dir.write(QStringLiteral("von_kollegen.txt"), QString::fromLatin1(FileFolder::read(tablePath)));
    // The table as "Speichern" writes it.
    const auto savedTable = [this] {
        trigger("actionSpeichern");
        return FileFolder::read(tablePath);
    };
    const QByteArray before = savedTable();
    const QString fileNotRead = QStringLiteral(" zu lesen. Sie wird nicht gelesen.");
    bool through = false;
    int unchangedStops = 0;
    for (std::size_t budget = 1024; budget <= (std::size_t(64) << 20) && !through; budget *= 2) {
        SCOPED_TRACE("budget " + std::to_string(budget));
        const qsizetype shown = seam.shown.size();
        seam.answerDialog(answerChoice({}));
        seam.answerFile(path, [budget, everyBlock] { limitAllocations(budget, everyBlock); });
        trigger("actionImport");
        through = !allocationFailed();
        if (through)
            break;
        seam.dropAnswers();
        const QStringList texts = seam.shownTexts().mid(shown + 2);   // after the two dialogs
        ASSERT_EQ(texts.size(), 1) << texts.join(QLatin1Char('|')).toStdString();
        const QString &told = texts.first();
        if (told.contains(QStringLiteral("Die Tabelle ist unverändert.")) || told.contains(fileNotRead)) {
            ++unchangedStops;
            EXPECT_FALSE(changed());
            EXPECT_EQ(savedTable(), before);
        } else {
            EXPECT_TRUE(told.contains(QStringLiteral("Die Tabelle ist vielleicht teilweise verändert"))) << told.toStdString();
            EXPECT_TRUE(changed());
            SetUp();
        }
    }
    EXPECT_TRUE(through);
    EXPECT_GT(unchangedStops, 2);
}
