// The fixture of the walk of memory running out: the walk's window and seam, its items, a run of one in a child process with memory failing, and the run of it with memory enough that the runs after a stop are compared with.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "failingallocation.h"
#include "lombufinterface.h"
#include "lomed.h"
#include "oomwalk_runs.h"
#include "walkseam.h"

class LomBuf;
class lomGraph;
class lomTable;

// The time a run may take, in the whole walk, in the sample of the normal run, and over the big
// table; a run beyond it is reported with where it was.
inline constexpr unsigned WholeRunSeconds = 20;
inline constexpr unsigned SampleRunSeconds = 8;
inline constexpr unsigned BigRunSeconds = 60;

// The last step the whole walk tries before it gives an action up as never getting through.
inline constexpr int LastStep[2] = {26, 22};
// Over the big table the budgets start past a window's room (16 MB), where they run out
// inside a command's work, and its actions whose run in a process of its own takes longer
// than a third of a run's time are left out.
inline constexpr int FirstBigStep = 14;
// The answers of an action after which the whole walk arms a run, at most.
inline constexpr int MostArmings = 4;

// The seam of the walk, whose record of what was shown is kept whatever memory is left: the
// messages are what the walk checks. The file, colour and font dialogs and the desktop's
// handler it stands in for are Qt's and the system's, whose blocks the walk leaves alone as
// it does those of every dialog of Qt's the program opens.
class RecordingSeam : public WalkSeam {
public:
    using WalkSeam::WalkSeam;
    QStringList chooseFiles(const FileDialogRequest &request) override
    {
        const UncountedAllocations uncounted;
        return WalkSeam::chooseFiles(request);
    }
    QColor chooseColor(const QColor &initial, const QString &title, QWidget *parent) override
    {
        const UncountedAllocations uncounted;
        return WalkSeam::chooseColor(initial, title, parent);
    }
    bool chooseFont(QFont &font, const QString &title, QWidget *parent) override
    {
        const UncountedAllocations uncounted;
        return WalkSeam::chooseFont(font, title, parent);
    }
    bool openDocument(const QString &path) override
    {
        const UncountedAllocations uncounted;
        return WalkSeam::openDocument(path);
    }
    int messageBox(const MessageBoxRequest &request) override
    {
        const UncountedAllocations uncounted;
        return WalkSeam::messageBox(request);
    }
    bool inputText(const TextInputRequest &request, QString &text) override
    {
        const UncountedAllocations uncounted;
        return WalkSeam::inputText(request, text);
    }
    void setBusy(bool busy) override
    {
        const UncountedAllocations uncounted;
        WalkSeam::setBusy(busy);
    }

    // The run's failure, armed after the armAt-th answer (none at 0).
    int armAt = 0;
    std::function<void()> arm;

protected:
    void record(const Shown &entry) override
    {
        const UncountedAllocations uncounted;
        WalkSeam::record(entry);
    }
    void answered() override
    {
        if (armAt > 0 && answersGiven == armAt && arm)
            arm();
    }
};

// What an item's run with memory enough, in a process of its own, came to: its outcome and
// that of the other action after it, the answers it was given, and what its first choice
// dialog offered.
struct Reference {
    bool ok = false;   // the child reported and lived
    Outcome outcome;
    int answers = 0;
    int radios = 0;    // the radio buttons of its first choice dialog
    int preset = -1;   // the one checked there
    QString family;    // that dialog's title and radio texts
    double seconds = 0;
    QStringList faults;
};

class OomWalk : public ::testing::Test {
protected:
    void SetUp() override;

    // Opens the walk's window over the table at `path`: a species cover current, three numeric
    // header rows marked, so that the statistics, graphs and summaries have data to work on.
    void openTable(const QString &path);

    // Opens the big table (oomwalk_bigtable.h) in place of the demonstration table.
    void openBigTable();

    void TearDown() override;

    LomBuf &doc() const { return *window->bufInterface->document(); }

    // The table as the program writes it.
    QByteArray savedTable(const QString &path);

    // Runs `walk` on every action of the main window that `wanted` takes (by position and
    // name), then, unless `mainOnly`, opens a result-table window and a graph window over the
    // walk's table and runs it on their actions, numbered on from the main window's. The
    // windows stay open beside the main window for the runs of their actions only. Each item
    // names the one after it in its window (the first after the last) as its other action.
    void forEachItem(const std::function<bool(int, const QString &)> &wanted, const std::function<void(const Item &)> &walk,
                     bool mainOnly = false);

    // The list of occurring species, a result-table window beside the main window.
    lomTable *openResultTable();

    // A scatter plot of the marked header rows.
    lomGraph *openGraphWindow();

    void runUnarmed(const char *name);

    // Runs `body` in a forked child with `seconds` to live, its report written to the pipe it
    // is given, and answers the report; `status` gets how the child ended (-1 without one).
    QByteArray inChild(unsigned seconds, const std::function<void(int fd)> &body, int &status);

    static void writeLine(int fd, const QString &line);

    // Writes what the walk compares of a run, each field as "X<tag> <field> <value>": the saved
    // table, its flag, the windows shown that were not shown `before` and those gone of them,
    // what the seam showed, a modal window and the wait cursor.
    void writeOutcome(int fd, char tag, const QList<QWidget *> &windowsBefore);

    // Triggers `action` unarmed with the policy's defaults (the radio choice `radio` in its
    // first choice dialog) and lets its posted events run, the C library's generator seeded
    // alike for every such run; an exception out of it is a fault written to `fd` with `what`.
    void triggerUnarmed(QAction *action, int radio, int fd, const QString &what);

    // The item run with memory enough in a process of its own, then the other action after it.
    Reference reference(const Item &item, unsigned seconds);

    // Runs the item once in a forked child, memory failing as `mode` and `step` say from the
    // trigger or the armAt-th answer on, and answers what the child found, the runs after a
    // stop compared with `ref`; the walk's own process stays as it was.
    WalkRun runOnce(const Item &item, const Reference &ref, Mode mode, long long step, int armAt,
                    unsigned seconds = WholeRunSeconds);

    void readReport(WalkRun &run, const QString &text);

    // The child's side of a run: arm (at the trigger or after the armAt-th answer), trigger,
    // let the posted events run, disarm, check and report; then look at every window once
    // more, as the next repaint would; and after a stop that left the table as it was, run the
    // same action again with memory back and the other action after it.
    void childRun(const Item &item, Mode mode, long long step, int armAt, int fd);

    // The checks after a run, written to `fd` with the run's figures, what the failing
    // allocation recorded and the failures it put off; whether the table is the one before.
    bool checkAfterRun(const Item &item, bool failed, bool exception, long counted, const QList<QWidget *> &windowsBefore,
                       QStringList &faults, int fd);

    // After a stop, as a user goes on after the message: the same action again with memory
    // back, then the other action; what they come to is written for the comparison with a run
    // of them in a process of their own.
    void runOn(const Item &item, const QList<QWidget *> &windowsBefore, int fd);

    // Names the frames of the runs and gives each ended run its kind: the reason and the first
    // frames of the program.
    static void nameKinds(QList<WalkRun> &runs);

    // Where the first failure put off inside Qt with no room check covering it was asked
    // for: the first frames past the allocator, and the program's frame that led there.
    static QString uncoveredSite(const WalkRun &run);

    // Every fault of a run, one line each; an end inside a library that a room check covered is
    // none (libraryEnd), nor is an exception that Qt's handling of a posted event threw of its
    // own.
    static QStringList runFaults(const WalkRun &run);

    // Whether the fault is an exception out of the posted events that was thrown for a block
    // Qt asked for while it handled an event (a layout, a timer) of its own: no frame of the
    // program between the refused allocation and the event's dispatch.
    static bool qtsOwnException(const WalkRun &run, const QString &fault);

    // An end inside a library, or an exception Qt threw of its own, named with where the
    // refused block was asked for; empty for any other run.
    static QString libraryEnd(const WalkRun &run);

    // The kind of a fault for the whole walk's list of stacks: an end's kind, or where a failure
    // was put off with no room check covering it; empty for other runs.
    static QString stackKind(const WalkRun &run);

    // The stack of that kind: the end's frames and where the refused block was asked for, or
    // where the uncovered failure was put off.
    static QStringList stackOf(const WalkRun &run);

    // The runs from `from` on, as an item's walk ends: their frames named, their faults printed
    // and one line each appended to the file LOM_OOMWALK_OUT names (tools/oomwalk.sh), so that a
    // walk stopped before its end leaves every run it made.
    static void writeRuns(QList<WalkRun> &runs, qsizetype from);

    // The whole walk's report over its named runs: the figures of both modes, and each kind of
    // process end or uncovered put-off with its runs and one stack.
    static void reportWhole(const QList<WalkRun> &runs);

    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/lomarix-oomwalk-XXXXXX")};
    QString demoPath;
    QByteArray before;
    std::unique_ptr<RecordingSeam> seam;
    std::unique_ptr<Lomed> window;
};
