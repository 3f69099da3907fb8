// The runs of the walk of memory running out: what one run came to as its child reported it, and how its end and its faults are classed.
#include "oomwalk_runs.h"

#include <QFileInfo>

#include <cstdio>
#include <cstring>

const char *modeName(Mode mode)
{
    return mode == Mode::NthAllocation ? "n-th allocation" : "byte budget";
}

long long stepOf(Mode mode, int k)
{
    return mode == Mode::NthAllocation ? 1LL << k : 1024LL << k;
}

QString Item::label() const
{
    QString text = name;
    if (radio >= 0)
        text += QStringLiteral(" [radio %1]").arg(radio);
    if (bigTable)
        text += QStringLiteral(" [big table]");
    return text;
}

QString WalkRun::where() const
{
    return QStringLiteral("%1 (%2 %3%4)")
        .arg(item, QString::fromLatin1(modeName(mode)))
        .arg(step)
        .arg(armAt > 0 ? QStringLiteral(", armed after answer %1").arg(armAt) : QString());
}

const char *const stageNames[] = {"before the action", "in the action", "in the posted events", "in the checks",
                                  "in the repaint", "in the same action again", "in the other action after it"};
const int StageCount = int(sizeof stageNames / sizeof *stageNames);

QStringList tableFaults(const WalkRun &run)
{
    QStringList faults;
    if (!run.failed)
        return faults;
    if (!run.sameTable && !run.flag)
        faults << QStringLiteral("the table changed and the change flag is not set");
    if (run.said == QStringLiteral("unverändert")) {
        if (!run.sameTable)
            faults << QStringLiteral("the message says \"unverändert\" and the table changed");
        else if (run.flag)
            faults << QStringLiteral("the message says \"unverändert\" and the change flag is set");
    } else if (run.said == QStringLiteral("verändert")) {
        if (!run.flag)
            faults << QStringLiteral("the message says the table may be changed and the change flag is not set");
    } else if (run.said.isEmpty()) {
        faults << QStringLiteral("the memory message says nothing about the table: ") + run.message.left(160);
    }
    return faults;
}

bool wrongMessage(const WalkRun &run)
{
    return !tableFaults(run).isEmpty();
}

// The frames that name where the program was, past the allocator, the C++ library and the
// crash report.
QStringList programFrames(const WalkRun &run, int most)
{
    static const char *const skipped[] = {"malloc", "realloc", "calloc", "operator new", "takeCounted",
                                          "allocate", "qBadAlloc", "reportChildCrash", "__cxa", "std::terminate",
                                          "__gnu_cxx", "_Unwind", "QArrayData::", "QTypedArrayData",
                                          "QArrayDataPointer", "abort", "raise", "qt_check_pointer"};
    QStringList names;
    // Past the crash report's own frames and the C library's entry of the signal.
    qsizetype first = 0;
    for (qsizetype i = 0; i < run.frames.size(); ++i)
        if (run.frames[i].function.contains(QLatin1String("reportChildCrash"))) {
            first = i + 1;
            while (first < run.frames.size() && !run.frames[first].file.contains(QLatin1String("libc.so")))
                ++first;
        }
    for (const CrashFrame &frame : run.frames.mid(first)) {
        if (frame.function.isEmpty() || frame.file.contains(QLatin1String("libc.so"))
            || frame.file.contains(QLatin1String("libstdc++")) || frame.file.contains(QLatin1String("libgcc")))
            continue;
        bool skip = false;
        for (const char *name : skipped)
            skip = skip || frame.function.contains(QLatin1String(name));
        if (skip)
            continue;
        QString name = frame.function;
        const qsizetype paren = name.indexOf(QLatin1Char('('));
        if (paren > 0)
            name.truncate(paren);
        names << name;
        if (names.size() >= most)
            break;
    }
    return names;
}

// The library a frame belongs to, or "" for the program's own (the test program's file).
QString libraryOf(const CrashFrame &frame)
{
    const QString file = QFileInfo(frame.file).fileName();
    if (!frame.file.contains(QLatin1String(".so")))
        return QString();
    static const char *const names[][2] = {{"libQt6", "Qt"}, {"libfontconfig", "fontconfig"}, {"libglib", "GLib"}, {"libgobject", "GLib"}, {"libgio", "GLib"}, {"libc.so", "the C library"}, {"libfreetype", "FreeType"}, {"libstdc++", "the C++ library"}, {"libgcc", "the C++ library"}, {"libqoffscreen", "Qt"}};
    for (const auto &name : names)
        if (file.startsWith(QLatin1String(name[0])))
            return QString::fromLatin1(name[1]);
    return file;
}

QString shortName(const CrashFrame &frame)
{
    QString name = frame.function.isEmpty() ? QStringLiteral("?") : frame.function;
    const qsizetype paren = name.indexOf(QLatin1Char('('));
    if (paren > 0)
        name.truncate(paren);
    return name;
}

// The frames past the allocator: the first one is whoever asked for the refused block.
QList<CrashFrame> askingFrames(const QList<CrashFrame> &frames)
{
    static const char *const allocator[] = {"malloc", "calloc", "realloc", "reallocarray", "memalign",
                                            "aligned_alloc", "posix_memalign", "valloc", "operator new",
                                            "operator new[]"};
    qsizetype first = 0;
    for (qsizetype i = 0; i < frames.size(); ++i) {
        const CrashFrame &frame = frames[i];
        // Qt's arrays take their blocks through these and check what they get.
        if (frame.function.startsWith(QLatin1String("QArrayData::")))
            first = i + 1;
        if (!libraryOf(frame).isEmpty())
            continue;
        for (const char *name : allocator)
            if (shortName(frame) == QLatin1String(name))
                first = i + 1;
        if (frame.function.startsWith(QLatin1String("(anonymous namespace)::allocate")))
            first = i + 1;
    }
    return frames.mid(first);
}

// Where the refused block was asked for, for a report: "heap call in FcFoo < FcBar [fontconfig]".
QString allocationSite(const WalkRun &run, int most)
{
    const QList<CrashFrame> frames = askingFrames(run.allocationFrames);
    if (frames.isEmpty())
        return QString();
    QStringList names;
    for (const CrashFrame &frame : frames.mid(0, most))
        names << shortName(frame);
    const QString library = libraryOf(frames.first());
    return run.allocation + QStringLiteral(" in ") + names.join(QStringLiteral(" < ")) + QStringLiteral(" [")
           + (library.isEmpty() ? QStringLiteral("program") : library) + QLatin1Char(']');
}

// The functions of the program that take over after a command failed: an end in a library
// they called is the program's to avoid.
bool isRecovery(const QString &function)
{
    static const char *const names[] = {"runCommandThrough", "recoverFromFailure", "runWindowCommandThrough",
                                        "dropFailedWindow", "WindowsShownDuring", "repaintLater"};
    for (const char *name : names)
        if (function.contains(QLatin1String(name)))
            return true;
    return false;
}

// What an ended run's end counts as. "inside <library>": the end lies in a library's frames,
// after a block that a library asked for was refused; the library used what the allocator
// answered without looking (a library of the process cannot be made to, docs/oomwalk.md). Anything
// else is the program's: an end in its own frames, in a library it called from its recovery,
// or in a library after the program's own allocation failed (its exception passed through the
// library and left it half made). Empty when the run did not end.
QString coverageText(const WalkRun &run)
{
    if (!run.coverageKnown)
        return QStringLiteral("no record of the room checks");
    if (run.roomChecks == 0)
        return QStringLiteral("no room check since the arming");
    if (run.covered)
        return QStringLiteral("covered: the best of %1 room checks since the arming left %2 bytes").arg(run.roomChecks).arg(run.room);
    return QStringLiteral("the best of %1 room checks since the arming was %2 bytes short").arg(run.roomChecks).arg(-run.room);
}

namespace {

// An end inside `library` after a block the library asked for was refused: inside the library
// where a room check made since the arming covered the block (a real shortage would have been
// refused by that check before), else the program's, for the check it did not make.
QString insideOrMissingCheck(const WalkRun &run, const QString &library)
{
    if (run.covered)
        return QStringLiteral("inside ") + library;
    return QStringLiteral("ends inside ") + library + QStringLiteral(" with no room check covering the refused block (")
           + coverageText(run) + QLatin1Char(')');
}

}   // namespace

QString endClass(const WalkRun &run)
{
    if (!run.ended)
        return QString();
    // After the stop, with memory back: whatever ends there is the program's.
    for (int stage = 5; stage < StageCount; ++stage)
        if (run.stage == QLatin1String(stageNames[stage]))
            return QStringLiteral("ends ") + run.stage + QStringLiteral(" after the stopped run");
    // The crash report's own frames and the signal's entry, then the C library's ending of
    // an abort.
    qsizetype top = 0;
    for (qsizetype i = 0; i < run.frames.size(); ++i)
        if (run.frames[i].function.contains(QLatin1String("reportChildCrash")))
            top = i + 1;
    // The child's handler, then the C library's entry of the signal.
    while (top < run.frames.size() && libraryOf(run.frames[top]).isEmpty())
        ++top;
    if (top < run.frames.size() && libraryOf(run.frames[top]) == QLatin1String("the C library"))
        ++top;
    static const char *const ending[] = {"raise", "abort", "pthread_kill", "gsignal"};
    for (bool skipped = true; skipped && top < run.frames.size();) {
        skipped = false;
        for (const char *name : ending)
            if (libraryOf(run.frames[top]) == QLatin1String("the C library") && run.frames[top].function.contains(QLatin1String(name))) {
                ++top;
                skipped = true;
                break;
            }
    }
    const QList<CrashFrame> asking = askingFrames(run.allocationFrames);
    const QString askingLibrary = asking.isEmpty() ? QString() : libraryOf(asking.first());
    // A hang on a lock that a refused block inside a library left held, or an end with no
    // stack, goes by who asked for the block.
    if (run.reason.startsWith(QLatin1String("did not finish")))
        return askingLibrary.isEmpty() ? QStringLiteral("hangs") : insideOrMissingCheck(run, askingLibrary);
    if (top >= run.frames.size())
        return askingLibrary.isEmpty() ? QStringLiteral("ends with no stack") : insideOrMissingCheck(run, askingLibrary);
    const QString library = libraryOf(run.frames[top]);
    if (library.isEmpty())
        return QStringLiteral("ends in the program's own frames");
    for (qsizetype i = top; i < run.frames.size(); ++i)
        if (libraryOf(run.frames[i]).isEmpty()) {
            if (isRecovery(run.frames[i].function))
                return QStringLiteral("ends in ") + library + QStringLiteral(" called by the program's recovery (")
                       + shortName(run.frames[i]) + QLatin1Char(')');
            break;
        }
    if (asking.isEmpty())
        return QStringLiteral("ends in ") + library + QStringLiteral(" with no failed allocation on record");
    if (libraryOf(asking.first()).isEmpty())
        return QStringLiteral("ends in ") + library + QStringLiteral(" after the program's own allocation failed");
    return insideOrMissingCheck(run, library);
}

void count(Figures &figures, const WalkRun &run, const QStringList &faults)
{
    figures.actions.insert(run.item);
    ++figures.runs;
    if (run.ended) {
        ++figures.ended;
        figures.endedActions.insert(run.item);
        if (endClass(run).startsWith(QLatin1String("inside ")))
            ++figures.insideLibrary;
    }
    figures.putOffs += run.putOffsCovered + run.putOffsUncovered;
    figures.uncovered += run.putOffsUncovered;
    if (!run.again.isEmpty())
        ++figures.again;
    if (run.failed && !run.ended && !run.sameTable)
        ++figures.changed;
    if (!run.ended && wrongMessage(run))
        ++figures.wrong;
    if (!faults.isEmpty())
        figures.failingActions.insert(run.item);
}

void printFigures(const char *head, Mode mode, const Figures &f)
{
    std::printf("[ oomwalk  ] %s %s: %lld actions, %d runs, %d processes ended in %lld actions (%d inside libraries), "
                "%d tables left changed, %d wrong messages, %ld failures put off inside Qt (%ld with no room check "
                "covering them), %d stopped runs run on, %lld actions with faults\n",
                head, modeName(mode), static_cast<long long>(f.actions.size()), f.runs, f.ended,
                static_cast<long long>(f.endedActions.size()), f.insideLibrary, f.changed, f.wrong, f.putOffs,
                f.uncovered, f.again, static_cast<long long>(f.failingActions.size()));
}
