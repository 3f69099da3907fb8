// The runs of the walk of memory running out: what one run came to as its child reported it, and how its end and its faults are classed.
#pragma once

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include "crashreport.h"

class QAction;

// How memory fails in a run: the n-th allocation after the arming, or every allocation beyond
// a budget of bytes, which stays short until the action has returned.
enum class Mode {
    NthAllocation,
    ByteBudget
};

const char *modeName(Mode mode);

// The step of a run: n for the n-th allocation, the bytes for a budget.
long long stepOf(Mode mode, int k);

// Where a walk item's action lives.
enum class Place {
    MainWindow,
    ResultTable,
    Graph
};

// One thing the walk runs: an action, with the radio choice its first dialog is answered with
// (-1: the one the dialog offers), over the walk's table or the big one.
struct Item {
    Item() = default;
    Item(Place place_, const QString &name_, QAction *action_) : place(place_), name(name_), action(action_) {}

    Place place = Place::MainWindow;
    QString name;   // the action's object name, or "<window>: <text>"
    QAction *action = nullptr;
    int radio = -1;
    bool bigTable = false;
    QString next;   // the name of the item after it, the other action run after a stopped run
    QAction *nextAction = nullptr;
    int position = 0;   // in the walk's order of all items

    // The name with what it varies: "actionX [radio 2]", "actionX [big table]".
    QString label() const;
};

// What a run and the runs after it produced, field by field ("table", "windows", "messages",
// …): compared between a run in a process of its own and the same run after a stopped one.
using Outcome = QMap<QString, QString>;

// What one run came to, as the child reported it.
struct WalkRun {
    QString item;   // the item's label
    Mode mode = Mode::NthAllocation;
    long long step = 0;
    int armAt = 0;           // armed as the action was triggered (0), or after the armAt-th answer
    bool ended = false;      // the process ended
    bool failed = false;     // an allocation failed
    bool stopped = false;    // failed, and a memory message was shown
    bool sameTable = true;   // the saved table as before, byte for byte
    bool flag = false;       // the table counts as changed
    QString said;            // "unverändert", "verändert", "file" (a file not read), "" (no word on the table), "none"
    QString message;         // the last memory message, on one line
    long counted = 0;        // allocations made in the run
    QStringList faults;      // the faults the child found
    QString reason;          // for an ended run: the signal and what the C++ library said
    QString stage;
    QList<CrashFrame> frames;
    QString allocation;                   // how the last refused allocation was asked for: "operator new", "heap call", "room check"
    QList<CrashFrame> allocationFrames;   // and where
    bool coverageKnown = false;           // the next three were reported
    bool covered = false;                 // a room check made since the arming covered the refused block
    int roomChecks = 0;                   // room checks made since the arming
    long long room = 0;                   // the room the best of them left after the block (negative: short)
    long putOffsCovered = 0;              // failures inside Qt's steps that cannot be taken back, put off
    long putOffsUncovered = 0;            // of them, or audited there, those no room check covered
    QString uncoveredWhat;                // the first of those: its bytes and the checks
    QList<CrashFrame> uncoveredFrames;    // and where
    Outcome again;                        // after the stop: the same action again, and the other one
    QString kind;                         // for an ended run: the reason and the first frames of the program
    int unsteadyOf = 0;                   // runs again of its fault that did not show it (the sample's)

    // "<label> (<mode> <step>[, armed after answer k])", for a report.
    QString where() const;
};

extern const char *const stageNames[];
extern const int StageCount;

// The faults of the table and its message in a run that a failed allocation stopped.
QStringList tableFaults(const WalkRun &run);
bool wrongMessage(const WalkRun &run);
// The frames that name where the program was, past the allocator, the C++ library and the
// crash report: at most `most`.
QStringList programFrames(const WalkRun &run, int most);
// The library a frame belongs to, or "" for the program's own (the test program's file).
QString libraryOf(const CrashFrame &frame);
QString shortName(const CrashFrame &frame);
// The frames past the allocator: the first one is whoever asked for the refused block.
QList<CrashFrame> askingFrames(const QList<CrashFrame> &frames);
// Where the refused block was asked for, for a report: "heap call in FcFoo < FcBar [fontconfig]".
QString allocationSite(const WalkRun &run, int most = 3);
// The room checks of a run at its refused block: "covered by a room check", or the missing check.
QString coverageText(const WalkRun &run);
// What an ended run's end counts as (docs/oomwalk.md): "inside <library>" only where a block that a
// library asked for was refused and a room check made since the arming covered it; anything
// else is the program's. Empty when the run did not end.
QString endClass(const WalkRun &run);

// The figures of a walk in one mode.
struct Figures {
    QSet<QString> actions;
    int runs = 0;
    int ended = 0;
    int insideLibrary = 0;   // of the ends, those inside a library
    int changed = 0;
    int wrong = 0;
    long putOffs = 0;     // failures put off inside Qt's steps that cannot be taken back
    long uncovered = 0;   // of them (or audited), those no room check covered
    int again = 0;        // stopped runs followed by the same action again and another
    QSet<QString> endedActions;
    QSet<QString> failingActions;
};

void count(Figures &figures, const WalkRun &run, const QStringList &faults);
void printFigures(const char *head, Mode mode, const Figures &f);
