// Saving the table with memory short: one message, word for word, and the table and the file as they were.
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
