// Commands that replace or reshape the table, run out of memory at every step: the table as it was, or the change flag set.
#include <QAction>
#include <QPointer>

#include <iostream>

#include "filefolder.h"
#include "filerequest.h"
#include "lomed_failure_fixture.h"

namespace {

// Another table, as "Öffnen", a recent file and the template give it.
const char *const OtherTableText = "T\tAufnahme\t\tX1\tX2\n"
                                   "T\tOrt\t\tBerg\tTal\n"
                                   "A\tPoa annua\t\t1\t2\n"
                                   "A\tCarex nigra\t\t\t3\n";

// What one sweep of a command saw over its stopped runs.
struct SweepFigures {
    int stopped = 0;         // runs that an allocation stopped
    int asBefore = 0;        // the table byte for byte and its change flag as before
    int flagged = 0;         // the table changed, the change flag set and the message saying so
    std::string flaggedAt;   // the allocations of those runs
};

}   // namespace

class FailingReshapes : public FailingWindow {
protected:
    void SetUp() override
    {
        FailingWindow::SetUp();
        otherPath = dir.write(QStringLiteral("andere.tab"), QString::fromUtf8(OtherTableText));
    }

    // The table as a save writes it, written beside it: neither the window's change flag nor
    // the table's name is touched.
    QByteArray tableBytes()
    {
        FileRequest request;
        request.name = dir.path(QStringLiteral("vergleich.tab"));
        request.mode = SaveAs;
        request.trim = true;
        if (!doc().writeFile(&request))
            return QByteArray("(not written)");
        return readBytes(request.name);
    }

    // Runs the command again and again, its n-th allocation failing, n doubling from 1 until
    // it gets through. After every stopped run either the table is byte for byte what it was,
    // under the same name and with the change flag as before, and the message (if the window's
    // boundary gave one) says it is unchanged; or the table is the command's whole result (the
    // window's update after it failed), counts as changed and the message says it may be. A
    // run of the second kind starts the window again.
    SweepFigures sweep(const char *actionName, const std::function<void()> &prepare, const Answers &answers)
    {
        SweepFigures figures;
        // What the command leaves when it gets through.
        runWhole(actionName, prepare, answers);
        const QByteArray whole = tableBytes();
        SetUp();
        if (prepare)
            prepare();
        const QByteArray before = tableBytes();
        EXPECT_NE(whole, before) << actionName;
        const QString nameBefore = doc().fileName();
        const bool changedBefore = changed();
        QPointer<QAction> action;
        const auto findAction = [&] { action = window->findChild<QAction *>(QString::fromLatin1(actionName)); };
        findAction();
        EXPECT_NE(action.data(), nullptr) << actionName;
        if (!action)
            return figures;
        bool through = false;
        for (long n = 1; n <= (1L << 22) && !through; n *= 2) {
            SCOPED_TRACE("allocation " + std::to_string(n));
            const std::optional<QStringList> stopped = runStopped(*action, answers, n);
            through = !stopped;
            if (through)
                break;
            ++figures.stopped;
            const QStringList &texts = *stopped;
            const QString told = texts.join(QLatin1Char('|'));
            const bool saysUnchanged = told.contains(QStringLiteral("Die Tabelle ist unverändert."));
            const bool saysMaybeChanged = told.contains(QStringLiteral("vielleicht teilweise verändert"));
            EXPECT_FALSE(saysUnchanged && saysMaybeChanged) << told.toStdString();
            const bool asBefore =
                tableBytes() == before && doc().fileName() == nameBefore && changed() == changedBefore;
            if (asBefore && !saysMaybeChanged) {
                ++figures.asBefore;
            } else {
                // Not as before: the command's whole result, never a part of it, the change
                // flag standing, and a message of the boundary saying the table may have changed.
                EXPECT_EQ(tableBytes(), whole) << told.toStdString();
                EXPECT_FALSE(saysUnchanged) << told.toStdString();
                EXPECT_TRUE(changed()) << told.toStdString();
                if (texts.filter(QStringLiteral("Arbeitsspeicher")).size() > 0) {
                    EXPECT_TRUE(saysMaybeChanged) << told.toStdString();
                }
                ++figures.flagged;
                figures.flaggedAt += " " + std::to_string(n);
                SetUp();
                if (prepare)
                    prepare();
                findAction();
                if (!action)
                    return figures;
                continue;
            }
            if (prepare)
                prepare();
        }
        EXPECT_TRUE(through) << actionName;
        std::cout << "[ sweep    ] " << actionName << ": " << figures.stopped << " stopped, " << figures.asBefore
                  << " as before, " << figures.flagged << " changed and flagged (at allocation" << figures.flaggedAt
                  << ")\n";
        return figures;
    }

    QString otherPath;
};

// "Neu", "Neu ab Vorlage", "Öffnen" and a recent file read the new table beside the open one
// and put it in its place only once it is whole: memory running out while it is read, at any
// allocation, leaves the open table, its name and its change flag as they were. Only where
// the window's update after the exchange fails is the new table left, counted as changed.
TEST_F(FailingReshapes, ReplacingTheTableKeepsTheOpenOneWhenMemoryRunsOut)
{
    const struct {
        const char *action;
        std::function<void()> prepare;
        Answers answers;
    } cases[] = {
        {"actionNeu", nullptr, nullptr},
        {"actionNeu_ab_Vorlage",
         [this] { writeOrFail(window->settings.getTemplatePath(), QByteArray(OtherTableText)); }, nullptr},
        {"action_ffnen", nullptr, [this](const std::function<void()> &arm) { seam.answerFile(otherPath, arm); }},
        {"action1", [this] { window->settings.addToHistory(QStringLiteral("FileHistory"), otherPath); }, nullptr},
        {"actionImport", nullptr,
         [this](const std::function<void()> &arm) {
             seam.answerDialog(answerChoice(DialogAnswer{}));
             seam.answerFile(dir.write(QStringLiteral("zeilen.txt"), QStringLiteral("Ort\tAlp\tTal\nFagus sylvatica\t2\t\n")),
                             arm);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        const SweepFigures figures = sweep(c.action, c.prepare, c.answers);
        EXPECT_GE(figures.stopped, 3);
        // Most stops come while the file is read and placed, with the open table kept.
        EXPECT_GE(figures.asBefore, 2);
    }
}

// Inserting rows, columns or cells, sorting, splitting header data and pasting rows build
// their result whole or put the table back: a stopped run leaves the table byte for byte as
// it was, with its change flag, or (where the window's update after the command failed) the
// whole result, counted as changed.
TEST_F(FailingReshapes, ReshapingTheTableIsWholeOrNotAtAll)
{
    const auto at = [this](int area, int row, int col) {
        return [this, area, row, col] { window->gotoCell(RlomCell{area, row, col}, true, false, false); };
    };
    const struct {
        const char *action;
        std::function<void()> prepare;
        Answers answers;
    } cases[] = {
        {"actionZeile_einf_gen", at(ArtDataArea, 1, 0), nullptr},
        {"actionSpalte_einf_gen", at(ArtDataArea, 1, 2), nullptr},
        {"actionZeilen_sortieren",
         [this, at] {
             at(ArtDataArea, 0, 0)();
             doc().setLineMarks(QLatin1Char('a'), QStringLiteral("111111"));
         },
         nullptr},
        {"actionSpalten_sortieren",
         [this, at] {
             at(KopfDataArea, 0, 0)();
             doc().setLineMarks(QLatin1Char('k'), QStringLiteral("00001"));
         },
         nullptr},
        {"actionKopfdaten_aufteilen",
         [this] { doc().setLineMarks(QLatin1Char('k'), QStringLiteral("01")); }, armingChoice(DialogAnswer{0, {}, {}, {}, {}, {}})},
        {"actionFelder_hinzuf_gen", at(ArtDataArea, 1, 1), armingChoice(DialogAnswer{0, {}, {}, {}, {}, {}})},
        {"actionFelder_hinzuf_gen", at(ArtDataArea, 1, 1), armingChoice(DialogAnswer{1, {}, {}, {}, {}, {}})},
        {"actionEinf_gen",
         [this] {
             doc().setLineMarks(QLatin1Char('a'), QStringLiteral("01"));
             trigger("actionKopieren");
             window->bufInterface->clearMarks();
             window->gotoCell(RlomCell{ArtDataArea, 3, 0}, true, false, false);
         },
         nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        const SweepFigures figures = sweep(c.action, c.prepare, c.answers);
        EXPECT_GE(figures.stopped, 3);
        EXPECT_GE(figures.asBefore, 1);
    }
}
