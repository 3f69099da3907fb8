// Saving, exporting and importing with memory short: one message, word for word, and the table and the files as they were.
#include "analysesfixture.h"
#include "failingallocation.h"

#include <functional>
#include <string>

namespace {

class SaveMemory : public AnalysisWindow {
protected:
    // The writer's message for a file it could not write for want of memory.
    static QString writerMessage(const QString &path)
    {
        return QStringLiteral("Fehler: ich konnte Datei ") + path
               + QStringLiteral(" nicht schreiben.\nDer Arbeitsspeicher reicht nicht aus.\n"
                                "Eine Datei dieses Namens ist geblieben, wie sie war. Die Tabelle ist unverändert.");
    }
    // The boundary's message for a command memory stopped before it changed the table.
    static QString boundaryMessage(const char *command)
    {
        return QStringLiteral("„") + QString::fromUtf8(command)
               + QStringLiteral("“ wurde abgebrochen: Der Arbeitsspeicher reichte nicht aus.\nDie Tabelle ist unverändert.");
    }

    // Runs `run` (which arms the budget it is given and triggers the command) under budgets
    // doubling from 1 KB until a run gets through; each stopped run must show exactly one
    // message, which goes to `stopped`. Gives the budget that got through, 0 where none did
    // up to 64 MB.
    std::size_t throughBudget(const std::function<void(std::size_t)> &run,
                              const std::function<void(const QString &)> &stopped)
    {
        for (std::size_t budget = 1024; budget <= (std::size_t(64) << 20); budget *= 2) {
            SCOPED_TRACE("budget " + std::to_string(budget));
            const qsizetype shown = seam.shown.size();
            run(budget);
            if (!allocationFailed())
                return budget;
            seam.dropAnswers();
            QStringList messages;
            for (qsizetype i = shown; i < seam.shown.size(); ++i)
                if (seam.shown.at(i).kind == QStringLiteral("message"))
                    messages.append(seam.shown.at(i).text);
            EXPECT_EQ(messages.size(), 1) << messages.join(QLatin1Char('|')).toStdString();
            if (messages.size() == 1)
                stopped(messages.first());
        }
        return 0;
    }

    // A run of the file command of `action` on its default options, with the file `path`: the
    // budget is armed once the file is named, over every block.
    std::function<void(std::size_t)> armedAtItsFile(const char *action, const QString &path)
    {
        return [this, action, path](std::size_t budget) {
            seam.answerDialog(answerChoice({}));
            seam.answerFile(path, [budget] { limitAllocations(budget, everyBlock()); });
            trigger(action);
        };
    }

    // Every block of the heap, Qt's texts and lists too, as a machine short of memory refuses them.
    static CountedAllocations everyBlock()
    {
        return heapCallsRefusable() ? CountedAllocations::EveryBlock : CountedAllocations::Objects;
    }
};

}   // namespace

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
    int writerStops = 0;
    const std::size_t through = throughBudget(
        [this](std::size_t budget) {
            limitAllocations(budget);
            trigger("actionSpeichern");
        },
        [&](const QString &told) {
            EXPECT_TRUE(told == writerMessage(tablePath) || told == boundaryMessage("Speichern")) << told.toStdString();
            writerStops += told == writerMessage(tablePath);
            EXPECT_EQ(FileFolder::read(tablePath), fileBefore);
            EXPECT_FALSE(changed());
        });
    EXPECT_GT(through, 0u);
    EXPECT_LE(through, std::size_t(1) << 20);
    EXPECT_GT(writerStops, 0);
    EXPECT_FALSE(changed());
}

// "Export" under a budget armed once its file is named: each stopped export shows one
// message, the writer's (the file not written) or the boundary's, never the writer's and then
// the boundary's for the window's work after it; no file is left under the name, and the
// table counts as unchanged.
TEST_F(SaveMemory, AStoppedExportTellsOnceAndLeavesNoFile)
{
    const QString path = dir.path(QStringLiteral("fuer_kollegen.txt"));
    int writerStops = 0;
    const std::size_t through = throughBudget(
        armedAtItsFile("actionExport", path),
        [&](const QString &told) {
            EXPECT_TRUE(told == writerMessage(path) || told == boundaryMessage("Export")) << told.toStdString();
            writerStops += told == writerMessage(path);
            EXPECT_FALSE(QFile::exists(path));
            EXPECT_FALSE(changed());
        });
    EXPECT_GT(through, 0u);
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
    const QString path = dir.write(QStringLiteral("von_kollegen.txt"), QString::fromLatin1(FileFolder::read(tablePath)));
    // The table as "Speichern" writes it.
    const auto savedTable = [this] {
        trigger("actionSpeichern");
        return FileFolder::read(tablePath);
    };
    const QByteArray before = savedTable();
    int unchangedStops = 0;
    const std::size_t through = throughBudget(
        armedAtItsFile("actionImport", path),
        [&](const QString &told) {
            if (told.contains(QStringLiteral("Die Tabelle ist unverändert."))
                || told.contains(QStringLiteral(" zu lesen. Sie wird nicht gelesen."))) {
                ++unchangedStops;
                EXPECT_FALSE(changed());
                EXPECT_EQ(savedTable(), before);
            } else {
                EXPECT_TRUE(told.contains(QStringLiteral("Die Tabelle ist vielleicht teilweise verändert")))
                    << told.toStdString();
                EXPECT_TRUE(changed());
                SetUp();
            }
        });
    EXPECT_GT(through, 0u);
    // Under the sanitizers only the program's objects can be refused: fewer stops, two of them
    // before the new table takes the old one's place.
    EXPECT_GE(unchangedStops, 2);
}
