// The windows and messages of the main window's commands that memory stopped or cut short: no result window left shown half filled, one message a stop.
#include "analysesfixture.h"
#include "childprocess.h"
#include "failingallocation.h"
#include "shownwindows.h"

#include <QApplication>
#include <QFile>

#include <cmath>
#include <vector>

namespace {

// The allocations to fail, n = 1, 2, … growing by a tenth up to `last`: dense enough to meet
// the few allocations where a window is half built.
std::vector<long> failingAllocations(long last)
{
    std::vector<long> steps;
    for (double n = 1; n <= double(last); n = std::max(n + 1, n * 1.1))
        steps.push_back(long(n));
    return steps;
}

}   // namespace

class FailingWindows : public AnalysisWindow {
protected:
    // What the runs of a sweep came to.
    struct Sweep {
        int stopped = 0;    // runs that told of a shortage, the boundary or the command itself
        int cutShort = 0;   // of those, runs whose command went on after telling it itself
        bool through = false;
    };

    // Triggers `action` with its n-th allocation (every block of the heap counted) failing,
    // for n growing as failingAllocations says, until a run gets through; each run in a child
    // process of its own, as a half-built widget of Qt's cannot be taken back (a run that ends
    // inside Qt is not counted). After every run that told of a shortage, no window is shown
    // (the main window is kept hidden), also once the posted events ran, and the table is as
    // before, with no change flag.
    Sweep sweep(const char *action, const QString &command)
    {
        Sweep outcome;
        const QByteArray before = savedTable();
        QAction *pressed = window->findChild<QAction *>(QString::fromLatin1(action));
        if (!pressed) {
            ADD_FAILURE() << action;
            return outcome;
        }
        for (long n : failingAllocations(200000)) {
            // A child that hangs (a painting thread waited for, short of memory) ends at the alarm.
            const ChildReport report = runInChild([] { alarm(20); return true; }, [&]() -> QByteArray {
                const qsizetype shownBefore = seam.shown.size();
                failAllocation(n, CountedAllocations::EveryBlock);
                try {
                    pressed->trigger();
                    QApplication::sendPostedEvents();
                } catch (...) {
                    // Qt's emission of the signal, before the command's boundary, and its own
                    // events are not this test's concern.
                }
                const bool failed = allocationFailed();
                const QStringList told = seam.shownTexts().mid(shownBefore).filter(QStringLiteral("Arbeitsspeicher"));
                if (!failed)
                    return "through";
                if (told.isEmpty())
                    return "absorbed";
                QStringList faults;
                if (told.size() != 1)
                    faults << QStringLiteral("%1 memory messages").arg(told.size());
                for (QWidget *shown : shownWindows())
                        faults << QStringLiteral("left the window \"%1\"").arg(shown->windowTitle());
                // A window that goes when closed is gone once the deletions posted ran.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                for (QWidget *kept : QApplication::topLevelWidgets())
                    if (kept->testAttribute(Qt::WA_DeleteOnClose))
                        faults << QStringLiteral("kept the hidden window \"%1\"").arg(kept->windowTitle());
                if (changed())
                    faults << QStringLiteral("the change flag is set");
                if (savedTable() != before)
                    faults << QStringLiteral("the table changed");
                const bool ownMessage = told.last().contains(QStringLiteral("„") + command + QStringLiteral("“"));
                return (ownMessage ? "stopped" : "cut short") + QByteArray(faults.isEmpty() ? "" : ": ")
                       + faults.join(QStringLiteral(", ")).toUtf8(); });
            if (!report.finished)
                continue;
            const QByteArray text = report.text;
            if (text == "through") {
                outcome.through = true;
                break;
            }
            if (text == "absorbed")
                continue;
            ++outcome.stopped;
            if (text.startsWith("cut short"))
                ++outcome.cutShort;
            EXPECT_FALSE(text.contains(':')) << action << " failing at allocation " << n << ": " << text.toStdString();
        }
        EXPECT_TRUE(outcome.through) << action;
        return outcome;
    }

    // The table as "Speichern" writes it.
    QByteArray savedTable()
    {
        trigger("actionSpeichern");
        QFile file(tablePath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// The list of occurring species with its window's building failing at any allocation: the
// command stops with its message and no list window, neither the half-built one nor one
// opened anew as the panes are painted again after the stop; with the memory back the list
// opens and is filled.
TEST_F(FailingWindows, SpeciesListIsWholeOrNotShown)
{
    // The main window stays hidden: painting it here would start Qt's painting threads, which
    // the children forked after would wait for in vain.
    doc().markLine('c', 0, true);
    const Sweep outcome = sweep("actionArten_auflisten", QStringLiteral("Arten auflisten"));
    EXPECT_GE(outcome.stopped, 5);
    trigger("actionArten_auflisten");
    EXPECT_EQ(shownWindows().size(), 1);
}

// A graph whose drawing runs out of memory as its window opens tells so through the graph's
// own boundary, and the command that opened it goes on: its window (and legend) is taken
// away all the same, so that no graph shows half of what it should.
TEST_F(FailingWindows, GraphCutShortIsNotShown)
{
    int cutShort = 0;
    for (const char *action : {"actionMatrixplot", "actionStreudiagramm"}) {
        const QString command = window->findChild<QAction *>(QString::fromLatin1(action))->text();
        const Sweep outcome = sweep(action, command);
        EXPECT_GE(outcome.stopped, 5) << action;
        cutShort += outcome.cutShort;
    }
    // The graphs' own drawing was among what ran short, told by their boundary.
    EXPECT_GE(cutShort, 1);
}

// "Sprache" with the memory short from the moment it is triggered (budgets of 1 KB to 512 KB):
// the catalogues it reads do not each tell of the shortage; the command stops with one
// message, which says that the table is unchanged, and the table is so.
TEST_F(FailingWindows, LanguageChangeStopsWithOneMessage)
{
    const QByteArray before = savedTable();
    QAction *language = window->findChild<QAction *>(QStringLiteral("actionSprache"));
    ASSERT_NE(language, nullptr);
    int stopped = 0;
    for (std::size_t budget = 1024; budget <= (std::size_t(512) << 10); budget *= 2) {
        SCOPED_TRACE(testing::Message() << "budget " << budget);
        const qsizetype shownBefore = seam.shown.size();
        seam.answerDialog(answerChoiceDialog(true));
        limitAllocations(budget, CountedAllocations::EveryBlock);
        try {
            language->trigger();
        } catch (...) {
            ADD_FAILURE() << "an exception left the slot";
        }
        const bool failed = allocationFailed();
        seam.dropAnswers();
        const QStringList told = seam.shownTexts().mid(shownBefore).filter(QStringLiteral("Arbeitsspeicher"));
        if (!failed)
            continue;
        if (told.isEmpty())
            continue;   // the shortage was met inside a library that went on without
        ++stopped;
        ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(told.first().contains(QStringLiteral("„Sprache“"))) << told.first().toStdString();
        EXPECT_TRUE(told.first().contains(QStringLiteral("Die Tabelle ist unverändert."))) << told.first().toStdString();
        EXPECT_FALSE(changed());
        EXPECT_EQ(savedTable(), before);
        EXPECT_EQ(shownWindows(), QWidgetList{});
    }
    EXPECT_GE(stopped, 5);
    // With the memory back, the command runs without a word.
    const qsizetype shownBefore = seam.shown.size();
    seam.answerDialog(answerChoiceDialog(true));
    trigger("actionSprache");
    EXPECT_EQ(seam.shown.size(), shownBefore + 1);   // its dialog
}
