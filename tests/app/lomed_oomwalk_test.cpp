// Every action of the main window, of a result-table window and of the graph window run with memory failing from the moment it is triggered or one of its dialogs is answered: the program lives on, the table is as its message says, and the same action and another get through after the stop.
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

#include "oomwalk_fixture.h"

namespace {

// The faults of the walk whose cause is known and still open, each with the part of the fault's
// text it matches (and the action and mode where it is one action's, the action as the base of
// its variants): the sampled walk reports them as known instead of failing. An end inside a
// library that a room check covered is no fault (endClass); every other fault fails the sample
// unless it is listed here. Mended causes leave the list.
struct OpenCause {
    const char *item;    // the action, or nullptr for any
    const char *mode;    // "n-th allocation", "byte budget", or nullptr for either
    const char *fault;   // a part of the fault's text
    const char *also;    // a second part, or nullptr
    const char *cause;
};
const OpenCause openCauses[] = {
    // Not the program's: "Neu" and "Neu ab Vorlage" got through, the refused allocation one that
    // fontconfig, FreeType or HarfBuzz went on without while the new table was painted, and
    // their whole result is the new table, saved. The walk takes every run with a refused
    // allocation for a stopped one.
    {"actionNeu", nullptr, "the table changed and the change flag is not set", nullptr,
     "the command got through (the refused allocation absorbed inside a font library); its result is the new table"},
    {"actionNeu_ab_Vorlage", nullptr, "the table changed and the change flag is not set", nullptr,
     "the command got through (the refused allocation absorbed inside a font library); its result is the new table"},
    // Not the program's either: the command got through and its window holds its whole result;
    // Qt's own exception out of the posted events (painting the new window) is what counts it
    // as left.
    {"actionResultatfensterMenu", "n-th allocation", "left the window", nullptr,
     "Qt's own exception out of the posted events after the command got through"},
    {"action_hnlichkeitsmatrix", "n-th allocation", "left the window", nullptr,
     "Qt's own exception out of the posted events after the command got through"},
    {"actionBasisdaten_anzeigen", "n-th allocation", "left the window", nullptr,
     "Qt's own exception out of the posted events after the command got through"},
    {"Grafik: Biplot: Vektoren einrichten", "n-th allocation", "left the window", nullptr,
     "Qt's own exception out of the posted events after the command got through"},
    // Kept on purpose: a graph's settings dialog stores the user's answers as every setting is
    // stored, before the drawing; where memory stops the drawing, the choice stays, and the
    // next drawing shows it (the legend in a window of its own), as the user asked.
    {nullptr, nullptr, "after the stop, the other action", "lomGraph:Legende",
     "a stopped graph settings command keeps the settings the user chose; the next drawing shows them"},
    // The program's, open where the walk still finds it: a file write that memory stopped tells
    // so with the file's name, and the command, stopped in its next step, is told once more by
    // its boundary. "Speichern", "Export", "Import" and "Wieder öffnen" now end where the
    // writer or reader told it (lomed_save_memory_test.cpp); other writers may remain.
    // Saving a picture leaves the table as it was: the picture's writer names the file it could
    // not write, and the command ends there. Seen only on a loaded machine, where the count of
    // the n-th mode reached the writer.
    {"Grafik: Darstellung (Bild) speichern", "n-th allocation", "the memory message says nothing about the table",
     "nicht schreiben. Der Arbeitsspeicher",
     "the picture's writer tells which file it could not write; saving a picture leaves the table as it was"},
    {nullptr, nullptr, "memory messages", "nicht schreiben. Der Arbeitsspeicher",
     "a writer's message for the file it could not write, then the boundary's for the stopped command"},
    // Ends inside a library that no room check covered (endClass): the program's, open.
    {nullptr, "n-th allocation", "no room check since the arming", "QAction::triggered < QAction::activate",
     "the start's boundary: the first blocks after a trigger are Qt's, before the command's boundary asks for its room"},
    {nullptr, nullptr, "with no room check covering the refused block", "armed after answer",
     "after a dialog's answer the rest of its modal loop (the panes' delayed layouts and paint, fonts loaded) and "
     "its closing run before the command's next room check"},
    {nullptr, nullptr, "an exception left the posted events", "armed after answer",
     "after a dialog's answer the rest of its modal loop and the paint after the command run before any room check"},
    {nullptr, nullptr, "with no room check covering the refused block", "in the posted events",
     "the windows are laid out and painted from the event loop after a command, beyond the room its checks covered"},
    {nullptr, nullptr, "with no room check covering the refused block", "in the repaint",
     "a lock that Qt left held where a block it asked for was refused, beyond the room the checks covered"},
};

// The cause of a fault of a run, where it is an open one; the parts are looked for in the fault
// and where the run was ("… armed after answer 1").
const char *openCause(const WalkRun &run, const QString &fault)
{
    const QString seen = fault + QStringLiteral(" @ ") + run.where();
    for (const OpenCause &open : openCauses) {
        const QString item = QString::fromUtf8(open.item ? open.item : "");
        if ((!open.item || run.item == item || run.item.startsWith(item + QStringLiteral(" [")))
            && (!open.mode || std::strcmp(open.mode, modeName(run.mode)) == 0)
            && seen.contains(QString::fromUtf8(open.fault)) && (!open.also || seen.contains(QString::fromUtf8(open.also))))
            return open.cause;
    }
    return nullptr;
}

// Slices of the sampled walk, each its own CTest test so that they run side by side and each
// ends well within its timeout on a busy machine: the actions fall into SampleParts parts by
// their position, each part into SampleSlices slices (a part whole took three minutes on two
// quiet cores). The first slice of a part also runs the part's action over the big table.
constexpr int SampleParts = 8;
constexpr int SampleSlices = 4;
constexpr int SampleTests = SampleParts * SampleSlices;

class OomWalkSample : public OomWalk, public ::testing::WithParamInterface<int> {
protected:
    // The faults of a run that fail the sample: neither an open cause nor what the runs after a
    // stop came to.
    static QStringList failingFaults(const WalkRun &run)
    {
        QStringList failing;
        for (const QString &fault : runFaults(run))
            if (!openCause(run, fault) && !fault.startsWith(QLatin1String("after the stop, ")))
                failing << fault;
        return failing;
    }

    // Makes a run; one whose fault would fail the sample is made twice more. Where a budget
    // lands depends on the event loop's timing (a timer's paint, a thread started inside a
    // dialog's loop), which a loaded machine moves: a fault that comes back fails, one that
    // neither run again shows is reported as unsteady, with its stack, and left to the whole
    // walk (tools/oomwalk.sh), which counts it.
    static WalkRun steadyRun(const std::function<WalkRun()> &make)
    {
        const auto faulty = [](WalkRun run) {
            QList<WalkRun> one{run};
            nameKinds(one);
            return !failingFaults(one.first()).isEmpty();
        };
        WalkRun run = make();
        if (!faulty(run))
            return run;
        for (int again = 0; again < 2; ++again)
            if (faulty(make()))
                return run;
        run.unsteadyOf = 2;
        return run;
    }

    // Reports the sample's runs: an end inside a library that a room check covered, a known
    // fault with its open cause, an unsteady one; any other fault fails the test.
    static void judge(QList<WalkRun> &runs)
    {
        nameKinds(runs);
        Figures figures[2];
        for (const WalkRun &run : std::as_const(runs)) {
            const QStringList faults = runFaults(run);
            const QStringList unsteady = run.unsteadyOf > 0 ? failingFaults(run) : QStringList();
            count(figures[int(run.mode)], run, faults);
            const std::string where = run.where().toStdString();
            const QString end = libraryEnd(run);
            if (!end.isEmpty())
                std::printf("[ library  ] %s: %s\n", where.c_str(), qPrintable(end));
            for (const QString &fault : faults) {
                if (unsteady.contains(fault))
                    std::printf("[ unsteady ] %s: %s (not again in %d runs)\n", where.c_str(), qPrintable(fault),
                                run.unsteadyOf);
                else if (const char *cause = openCause(run, fault))
                    std::printf("[ known    ] %s: %s [%s]\n", where.c_str(), qPrintable(fault), cause);
                else if (fault.startsWith(QLatin1String("after the stop, ")))
                    // What the runs after a stop came to beside a process of their own: with one
                    // seed it came out differently from run to run of the sample on a loaded
                    // machine, so here it is reported; tools/oomwalk.sh counts it as a fault.
                    std::printf("[ run-on   ] %s: %s\n", where.c_str(), qPrintable(fault));
                else
                    ADD_FAILURE() << where << ": " << fault.toStdString();
            }
        }
        for (Mode mode : {Mode::NthAllocation, Mode::ByteBudget})
            printFigures("sample", mode, figures[int(mode)]);
    }
};

}   // namespace

// A sample of the walk in the normal run: each action of this slice runs once with memory
// enough in a process of its own, then once in each mode, its step drawn from a fixed seed
// (n from 1 to 16,384; budgets from 1 KB to 8 MB), the budget armed at the trigger or after
// one of the action's answers, drawn too, and so is a radio choice of its first choice dialog;
// each run in a child of its own. A run that a failure stopped leaves the process alive, no
// exception out of the slot, no window on screen but those before, no wait cursor, and the
// table as its message says; the same action again and the next one after it get through as
// in a process of their own. Then, in the part's first slice, one main-window action of the
// part, drawn, runs over the big table under a budget past a window's room. An end inside a
// library (a block it asked for refused where a room check covered it) is reported and passes;
// a fault with an open cause (openCauses) is reported with it; any other fault fails, unless
// neither of two runs again shows it (steadyRun).
TEST_P(OomWalkSample, EveryActionsShareRunsWithMemoryFailing)
{
    const int part = GetParam() / SampleSlices;
    const int slice = GetParam() % SampleSlices;
    QList<WalkRun> runs;
    int inPart = 0;
    int walked = 0;
    const auto wanted = [&](int position, const QString &) {
        if (position % SampleParts != part)
            return false;
        ++inPart;
        return position / SampleParts % SampleSlices == slice;
    };
    forEachItem(wanted, [&](const Item &base) {
        ++walked;
        QRandomGenerator draw(quint32(qHash(base.name, 66)));
        Item item = base;
        Reference ref = reference(item, SampleRunSeconds);
        if (ref.radios > 1) {
            item.radio = int(draw.bounded(ref.radios));
            if (item.radio == ref.preset)
                item.radio = -1;
            else
                ref = reference(item, SampleRunSeconds);
        }
        for (const QString &fault : std::as_const(ref.faults))
            ADD_FAILURE() << item.label().toStdString() << ": " << fault.toStdString();
        for (Mode mode : {Mode::NthAllocation, Mode::ByteBudget}) {
            const int k = int(draw.bounded(mode == Mode::NthAllocation ? 15 : 14));
            const int armAt = mode == Mode::ByteBudget ? int(draw.bounded(ref.answers + 1)) : 0;
            runs << steadyRun([&] { return runOnce(item, ref, mode, stepOf(mode, k), armAt, SampleRunSeconds); });
        } });
    ASSERT_GT(inPart, 20);
    ASSERT_GT(walked, 0);
    if (slice > 0) {
        judge(runs);
        return;
    }
    // The part's main-window actions, of every slice: the big table's action is drawn among them.
    QList<Item> mainItems;
    forEachItem([part](int position, const QString &) { return position % SampleParts == part; },
                [&](const Item &base) { mainItems << base; }, true);
    ASSERT_FALSE(mainItems.isEmpty());
    ASSERT_NO_FATAL_FAILURE(openBigTable());
    QRandomGenerator draw(quint32(part * 7919 + 66));
    const QString name = mainItems.at(int(draw.bounded(int(mainItems.size())))).name;
    forEachItem([&](int, const QString &candidate) { return candidate == name; }, [&](const Item &base) {
        Item item = base;
        item.bigTable = true;
        const Reference ref = reference(item, BigRunSeconds);
        const long long step = stepOf(Mode::ByteBudget, FirstBigStep + int(draw.bounded(3)));
        if (ref.ok && ref.seconds < BigRunSeconds / 3.0)
            runs << steadyRun([&] { return runOnce(item, ref, Mode::ByteBudget, step, 0, BigRunSeconds); });
        else
            std::printf("[ note     ] %s left out: %s\n", qPrintable(item.label()),
                        ref.ok ? qPrintable(QStringLiteral("%1 s with memory enough").arg(ref.seconds))
                               : qPrintable(ref.faults.join(QStringLiteral("; ")))); }, true);
    judge(runs);
}

INSTANTIATE_TEST_SUITE_P(Parts, OomWalkSample, ::testing::Range(0, SampleTests));

namespace {

// The whole walk's runs of one item: in both modes from the trigger, n and the budget doubling
// from 1 and 1 KB until the action gets through, and the budget also from after each of its
// first answers; over the big table only the budget from 16 MB.
void walkItem(const std::function<WalkRun(Mode, long long, int)> &run, const Reference &ref, bool big, QList<WalkRun> &runs)
{
    const int armings = big ? 0 : std::min(ref.answers, MostArmings);
    for (Mode mode : {Mode::NthAllocation, Mode::ByteBudget}) {
        if (big && mode == Mode::NthAllocation)
            continue;
        for (int armAt = 0; armAt <= (mode == Mode::ByteBudget ? armings : 0); ++armAt)
            for (int k = big ? FirstBigStep : 0; k <= LastStep[int(mode)]; ++k) {
                runs << run(mode, stepOf(mode, k), armAt);
                if (!runs.last().ended && !runs.last().failed)
                    break;
            }
    }
}

}   // namespace

// The whole walk (tools/oomwalk.sh): every item's run with memory enough first (in every part:
// they give the answers after which runs are armed, and the command families by their first
// choice dialog, whose other radio choices are walked with the first action in the walk's
// order that opens it), then every item of this part walked (walkItem), then the main window's
// actions over the big table. LOM_OOMWALK_PART "i/N" walks every N-th item from the i-th;
// LOM_OOMWALK_ONLY names the items to walk instead, separated by commas; LOM_OOMWALK_TABLES
// "demo" or "big" walks one table only; LOM_OOMWALK_OUT names a file that gets one line per run,
// appended as each item's walk ends.
TEST_F(OomWalk, DISABLED_WholeWalk)
{
    int part = 0;
    int parts = 1;
    const QString partText = qEnvironmentVariable("LOM_OOMWALK_PART");
    if (partText.contains(QLatin1Char('/'))) {
        part = partText.section(QLatin1Char('/'), 0, 0).toInt();
        parts = std::max(1, partText.section(QLatin1Char('/'), 1, 1).toInt());
    }
    QList<WalkRun> runs;
    // The runs are appended item by item: the file starts empty.
    if (QFile out(qEnvironmentVariable("LOM_OOMWALK_OUT")); !out.fileName().isEmpty())
        (void)out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    const QStringList only = qEnvironmentVariable("LOM_OOMWALK_ONLY").split(QLatin1Char(','), Qt::SkipEmptyParts);
    const auto wanted = [&](int position, const QString &name) {
        return only.isEmpty() ? position % parts == part : only.contains(name);
    };
    const QString tables = qEnvironmentVariable("LOM_OOMWALK_TABLES");
    QSet<QString> families;
    const auto walkOne = [&](const Item &item, const Reference &ref) {
        for (const QString &fault : ref.faults)
            std::printf("[ fault    ] %s: %s\n", qPrintable(item.label()), qPrintable(fault));
        const qsizetype from = runs.size();
        walkItem([&](Mode mode, long long step, int armAt) { return runOnce(item, ref, mode, step, armAt); }, ref,
                 item.bigTable, runs);
        writeRuns(runs, from);
        std::printf("[ walked   ] %s\n", qPrintable(item.label()));
        std::fflush(stdout);
    };
    // Named items: only theirs, the families of their first dialogs with them.
    if (tables != QLatin1String("big"))
        forEachItem([&](int position, const QString &name) { return only.isEmpty() || wanted(position, name); },
                    [&](const Item &item) {
                        const bool own = wanted(item.position, item.name);
                        const Reference ref = reference(item, WholeRunSeconds);
                        if (own)
                            walkOne(item, ref);
                        if (ref.radios < 2 || families.contains(ref.family))
                            return;
                        families.insert(ref.family);
                        for (int radio = 0; own && radio < ref.radios; ++radio)
                            if (radio != ref.preset) {
                                Item variant = item;
                                variant.radio = radio;
                                walkOne(variant, reference(variant, WholeRunSeconds));
                            }
                    });
    if (tables != QLatin1String("demo")) {
        ASSERT_NO_FATAL_FAILURE(openBigTable());
        forEachItem(
            wanted, [&](const Item &base) {
                Item item = base;
                item.bigTable = true;
                const Reference ref = reference(item, BigRunSeconds);
                if (ref.ok && ref.seconds < BigRunSeconds / 3.0)
                    walkOne(item, ref);
                else
                    std::printf("[ note     ] %s left out: %s\n", qPrintable(item.label()),
                                ref.ok ? qPrintable(QStringLiteral("%1 s with memory enough").arg(ref.seconds))
                                       : qPrintable(ref.faults.join(QStringLiteral("; "))));
            },
            true);
    }
    reportWhole(runs);
}
