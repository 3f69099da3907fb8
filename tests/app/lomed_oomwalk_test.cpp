// Every action of the main window, of a result-table window and of the graph window run with memory failing from the moment it is triggered: the program lives on and the table is as its message says.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

#include <sys/wait.h>
#include <unistd.h>

#include "crashreport.h"
#include "failingallocation.h"
#include "filefolder.h"
#include "filerequest.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomed.h"
#include "lomedform.h"
#include "lomgraph.h"
#include "lomtable.h"
#include "testpaths.h"
#include "walkseam.h"
#include "walkwindow.h"
#include "windowchanged.h"

namespace {

// How memory fails in a run: the n-th allocation after the action is triggered, or every
// allocation beyond a budget of bytes, which stays short until the action has returned.
enum class Mode { NthAllocation, ByteBudget };

const char *modeName(Mode mode)
{
    return mode == Mode::NthAllocation ? "n-th allocation" : "byte budget";
}

// The step of a run: n for the n-th allocation, the bytes for a budget.
long long stepOf(Mode mode, int k)
{
    return mode == Mode::NthAllocation ? 1LL << k : 1024LL << k;
}

// The time a run may take, in the whole walk and in the sample of the normal run; a run beyond
// it is reported with where it was.
constexpr unsigned WholeRunSeconds = 20;
constexpr unsigned SampleRunSeconds = 8;

// The last step the whole walk tries before it gives an action up as never getting through.
constexpr int LastStep[2] = {26, 22};

// The faults of the walk whose cause is known and still open, each with the part of the fault's
// text it matches (and the action and mode where it is one action's): the sampled walk reports
// them as known instead of failing. An end inside a library is no fault (endClass); every other
// fault fails the sample unless it is listed here. Mended causes leave the list.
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
};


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

protected:
    void record(const Shown &entry) override
    {
        const UncountedAllocations uncounted;
        WalkSeam::record(entry);
    }
};

// Where a walk item's action lives.
enum class Place { MainWindow, ResultTable, Graph };

struct Item {
    Place place;
    QString name;   // the action's object name, or "<window>: <text>"
    QAction *action;
};

// What one run came to, as the child reported it.
struct WalkRun {
    QString item;
    Mode mode;
    long long step = 0;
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
    QString allocation;      // how the last refused allocation was asked for: "operator new" or "heap call"
    QList<CrashFrame> allocationFrames;   // and where
    QString kind;            // for an ended run: the reason and the first frames of the program
};

const char *const stageNames[] = {"before the action", "in the action", "in the posted events", "in the checks",
                                  "in the repaint"};

// The faults of the table and its message in a run that a failed allocation stopped.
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

const char *openCause(const WalkRun &run, const QString &fault)
{
    for (const OpenCause &open : openCauses)
        if ((!open.item || run.item == QString::fromUtf8(open.item))
            && (!open.mode || std::strcmp(open.mode, modeName(run.mode)) == 0)
            && fault.contains(QString::fromUtf8(open.fault)) && (!open.also || fault.contains(QString::fromUtf8(open.also))))
            return open.cause;
    return nullptr;
}

// The library a frame belongs to, or "" for the program's own (the test program's file).
QString libraryOf(const CrashFrame &frame)
{
    const QString file = QFileInfo(frame.file).fileName();
    if (!frame.file.contains(QLatin1String(".so")))
        return QString();
    static const char *const names[][2] = {{"libQt6", "Qt"},           {"libfontconfig", "fontconfig"},
                                           {"libglib", "GLib"},        {"libgobject", "GLib"},
                                           {"libgio", "GLib"},         {"libc.so", "the C library"},
                                           {"libfreetype", "FreeType"}, {"libstdc++", "the C++ library"},
                                           {"libgcc", "the C++ library"},  {"libqoffscreen", "Qt"}};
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
QList<CrashFrame> askingFrames(const WalkRun &run)
{
    static const char *const allocator[] = {"malloc", "calloc", "realloc", "reallocarray", "memalign",
                                            "aligned_alloc", "posix_memalign", "valloc", "operator new"};
    qsizetype first = 0;
    for (qsizetype i = 0; i < run.allocationFrames.size(); ++i) {
        const CrashFrame &frame = run.allocationFrames[i];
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
    return run.allocationFrames.mid(first);
}

// Where the refused block was asked for, for a report: "heap call in FcFoo < FcBar [fontconfig]".
QString allocationSite(const WalkRun &run, int most = 3)
{
    const QList<CrashFrame> frames = askingFrames(run);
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
// answered without looking (a library of the process cannot be made to, README.md). Anything
// else is the program's: an end in its own frames, in a library it called from its recovery,
// or in a library after the program's own allocation failed (its exception passed through the
// library and left it half made). Empty when the run did not end.
QString endClass(const WalkRun &run)
{
    if (!run.ended)
        return QString();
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
    const QList<CrashFrame> asking = askingFrames(run);
    const QString askingLibrary = asking.isEmpty() ? QString() : libraryOf(asking.first());
    // A hang on a lock that a refused block inside a library left held, or an end with no
    // stack, goes by who asked for the block.
    if (run.reason.startsWith(QLatin1String("did not finish")))
        return askingLibrary.isEmpty() ? QStringLiteral("hangs") : QStringLiteral("inside ") + askingLibrary;
    if (top >= run.frames.size())
        return askingLibrary.isEmpty() ? QStringLiteral("ends with no stack") : QStringLiteral("inside ") + askingLibrary;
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
    return QStringLiteral("inside ") + library;
}

class OomWalk : public ::testing::Test {
protected:
    void SetUp() override
    {
        demoPath = fillWalkFolder(dir.path());
        seam = std::make_unique<RecordingSeam>(dir.filePath(QStringLiteral("files")), demoPath);
        seam->policy = WalkSeam::Policy::Reopen;
        window = openWalkWindow(dir.path(), demoPath);
        ASSERT_GT(doc().artRowCount(), 100) << "the demonstration table did not open";
        // The walk's table: a species cover current, three numeric header rows marked, so
        // that the statistics, graphs and summaries have data to work on.
        window->gotoCell(RlomCell{ArtDataArea, 1, 0}, true, false, true);
        for (int row : {3, 4, 7})
            window->bufInterface->markRow(RlomCell{KopfDataArea, row, 0}, false, false);
        window->paintMarks();
        QApplication::sendPostedEvents();
        ASSERT_FALSE(windowChanged(*window));
        before = savedTable(dir.filePath(QStringLiteral("before.tab")));
        ASSERT_FALSE(before.isEmpty());
    }

    void TearDown() override
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget != window.get() && widget->isVisible())
                widget->close();
        window.reset();
        seam.reset();
    }

    LomBuf &doc() const { return *window->bufInterface->document(); }

    // The table as the program writes it.
    QByteArray savedTable(const QString &path)
    {
        FileRequest out;
        out.name = path;
        out.mode = SaveAs;
        if (!doc().writeFile(&out))
            return QByteArray();
        QByteArray bytes = readBytes(path);
        QFile::remove(path);
        return bytes;
    }

    // Runs `walk` on every action of the main window that `wanted` takes (by position and
    // name), then opens a result-table window and a graph window over the walk's table and
    // runs it on their actions, numbered on from the main window's. The windows stay open
    // beside the main window for the runs of their actions only.
    void forEachItem(const std::function<bool(int, const QString &)> &wanted, const std::function<void(const Item &)> &walk)
    {
        int position = 0;
        for (const QString &name : Ui_Lomed::actionNames()) {
            QAction *action = window->findChild<QAction *>(name);
            EXPECT_NE(action, nullptr) << name.toStdString();
            if (action && wanted(position, name))
                walk(Item{Place::MainWindow, name, action});
            ++position;
        }
        QList<Item> windowItems;
        if (lomTable *table = openResultTable()) {
            QList<QAction *> actions = table->findChildren<QAction *>();
            auto *menu = new QMenu(table);
            table->fillCellMenu(*menu);
            actions << menu->actions();
            for (QAction *action : std::as_const(actions))
                if (!action->isSeparator() && !action->menu() && !action->text().isEmpty())
                    windowItems << Item{Place::ResultTable, QStringLiteral("Ergebnistabelle: ") + action->text(), action};
        }
        if (lomGraph *graph = openGraphWindow()) {
            for (QAction *action : std::as_const(graph->actions))
                windowItems << Item{Place::Graph, QStringLiteral("Grafik: ") + action->text(), action};
        }
        EXPECT_GT(windowItems.size(), 20) << "the result-table and graph windows did not open";
        for (const Item &item : std::as_const(windowItems)) {
            if (wanted(position, item.name))
                walk(item);
            ++position;
        }
    }

    // The list of occurring species, a result-table window beside the main window.
    lomTable *openResultTable()
    {
        runUnarmed("actionArten_auflisten");
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *table = qobject_cast<lomTable *>(widget); table && table->isVisible())
                return table;
        ADD_FAILURE() << "\"Arten auflisten\" opened no result-table window";
        return nullptr;
    }

    // A scatter plot of the marked header rows.
    lomGraph *openGraphWindow()
    {
        runUnarmed("actionStreudiagramm");
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *graph = qobject_cast<lomGraph *>(widget); graph && graph->isVisible())
                return graph;
        ADD_FAILURE() << "\"Streudiagramm\" opened no graph window";
        return nullptr;
    }

    void runUnarmed(const char *name)
    {
        seam->startAction();
        seam->policy = WalkSeam::Policy::Defaults;
        window->findChild<QAction *>(QString::fromLatin1(name))->trigger();
        QApplication::sendPostedEvents();
        seam->policy = WalkSeam::Policy::Reopen;
        seam->startAction();
        // Opening the windows changes no cell: the table before stays the one to compare with.
        EXPECT_EQ(savedTable(dir.filePath(QStringLiteral("check.tab"))), before) << name;
    }

    // Runs the item once in a forked child, memory failing as `mode` and `step` say, and
    // answers what the child found; the walk's own process stays as it was.
    WalkRun runOnce(const Item &item, Mode mode, long long step, unsigned seconds = WholeRunSeconds)
    {
        WalkRun run;
        run.item = item.name;
        run.mode = mode;
        run.step = step;
        int ends[2];
        if (pipe(ends) != 0) {
            run.faults << QStringLiteral("no pipe to a child");
            return run;
        }
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            ::close(ends[0]);
            childRun(item, mode, step, ends[1], seconds);   // does not return
        }
        ::close(ends[1]);
        QByteArray text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, n);
        ::close(ends[0]);
        int status = 0;
        waitpid(child, &status, 0);
        run.ended = child < 0 || !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        readReport(run, QString::fromUtf8(text));
        if (qEnvironmentVariableIsSet("LOM_OOMWALK_RAW"))
            std::printf("[ raw      ] %s %s %lld\n%s\n", qPrintable(item.name), modeName(mode), step, text.constData());
        if (run.ended) {
            if (WIFSIGNALED(status))
                run.reason = QString::fromLatin1(strsignal(WTERMSIG(status))) + run.reason;
            else
                run.reason = QStringLiteral("exit %1").arg(WEXITSTATUS(status)) + run.reason;
            if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
                run.reason = QStringLiteral("did not finish within %1 seconds").arg(seconds);
        }
        return run;
    }

    void readReport(WalkRun &run, const QString &text)
    {
        QList<CrashFrame> *stack = nullptr;
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("R "))) {
                const QStringList f = line.mid(2).split(QLatin1Char(' '));
                if (f.size() >= 5) {
                    run.failed = f[0] == QLatin1String("1");
                    run.counted = f[1].toLong();
                    run.sameTable = f[2] == QLatin1String("1");
                    run.flag = f[3] == QLatin1String("1");
                    run.said = f[4] == QLatin1String("-") ? QString() : f[4];
                    run.stopped = run.failed && run.said != QLatin1String("none");
                }
            } else if (line.startsWith(QLatin1String("M "))) {
                run.message = line.mid(2);
            } else if (line.startsWith(QLatin1String("F "))) {
                run.faults << line.mid(2);
            } else if (line.startsWith(QLatin1String("E "))) {
                const QStringList f = line.mid(2).split(QLatin1Char(' '));
                const int stage = f.value(1).toInt();
                run.stage = QString::fromLatin1(stageNames[stage >= 0 && stage < 5 ? stage : 0]);
                stack = &run.frames;
            } else if (line.startsWith(QLatin1String("A "))) {
                run.allocation = line.mid(2);
                run.allocationFrames.clear();
                stack = &run.allocationFrames;
            } else if (stack && line.contains(QLatin1String(")["))) {
                *stack << parseCrashFrame(line);
            } else if (line.startsWith(QLatin1String("terminate called"))) {
                run.reason += QStringLiteral(" (std::terminate: ") + line.mid(line.indexOf(QLatin1String("instance of")) + 12)
                              + QLatin1Char(')');
            }
        }
    }

    // The child's side of a run: arm, trigger, let the posted events run, disarm, check and
    // report; then look at every window once more, as the next repaint would.
    [[noreturn]] void childRun(const Item &item, Mode mode, long long step, int fd, unsigned seconds)
    {
        reportCrashesTo(fd);
        // A crash tells first which allocation failed before it.
        for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGALRM})
            std::signal(signal, [](int caught) {
                writeFailedAllocation(crashReportFd);
                reportChildCrash(caught);
            });
        alarm(seconds);
        const QList<QWidget *> windowsBefore = QApplication::topLevelWidgets();
        const QString afterPath = dir.filePath(QStringLiteral("after-%1.tab").arg(getpid()));
        seam->startAction();
        seam->policy = WalkSeam::Policy::Defaults;
        static char escaped[512];
        bool exception = false;
        int exceptionStage = 0;
        const QPointer<QAction> held(item.action);
        crashStage = 1;
        if (mode == Mode::NthAllocation)
            failAllocation(long(step), CountedAllocations::EveryBlock);
        else
            limitAllocations(std::size_t(step), CountedAllocations::EveryBlock);
        try {
            item.action->trigger();
            crashStage = 2;
            QApplication::sendPostedEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } catch (const std::exception &e) {
            exception = true;
            exceptionStage = crashStage;
            std::snprintf(escaped, sizeof escaped, "%s", e.what());
        } catch (...) {
            exception = true;
            exceptionStage = crashStage;
            std::snprintf(escaped, sizeof escaped, "%s", "an exception of an unknown type");
        }
        const long counted = countedAllocations();
        const bool failed = allocationFailed();
        crashStage = 3;
        QStringList faults;
        const QStringList memoryMessages = seam->messageTexts().filter(QStringLiteral("Arbeitsspeicher"));
        if (exception)
            faults << QString::fromLatin1(exceptionStage == 2 ? "an exception left the posted events (%1): "
                                                              : "an exception left the slot (%1): ")
                              .arg(memoryMessages.isEmpty() ? QStringLiteral("no memory message before")
                                                            : QStringLiteral("after the memory message"))
                          + QString::fromLocal8Bit(escaped);
        if (seam->busyDepth != 0 || QApplication::overrideCursor())
            faults << QStringLiteral("the wait cursor stayed on");
        QString said = QStringLiteral("none");
        QString message;
        bool sameTable = true;
        bool flag = false;
        if (failed) {
            if (QWidget *modal = QApplication::activeModalWidget())
                faults << QStringLiteral("left the modal window \"%1\" (%2)")
                              .arg(modal->windowTitle(), QString::fromLatin1(modal->metaObject()->className()));
            // A failure the command did without (no message, nothing thrown) leaves its result,
            // its windows too.
            for (QWidget *widget : QApplication::topLevelWidgets())
                if ((exception || !memoryMessages.isEmpty()) && !windowsBefore.contains(widget) && widget->isVisible())
                    faults << QStringLiteral("left the window \"%1\" (%2)")
                                  .arg(widget->windowTitle(), QString::fromLatin1(widget->metaObject()->className()));
            if (!window->isVisible() && !item.name.contains(QLatin1String("Beenden"))
                && item.name != QLatin1String("actionReset_all"))
                faults << QStringLiteral("closed the main window");
            const QStringList &messages = memoryMessages;
            if (!messages.isEmpty()) {
                message = messages.last();
                // A reader's message names the file it could not read, and the command goes on
                // without it.
                said = message.contains(QStringLiteral("Die Tabelle ist unverändert")) ? QStringLiteral("unverändert")
                       : message.contains(QStringLiteral("teilweise verändert"))      ? QStringLiteral("verändert")
                       : message.contains(QStringLiteral(" zu lesen."))               ? QStringLiteral("file")
                                                                                      : QStringLiteral("-");
                if (messages.size() > 1)
                    faults << QStringLiteral("%1 memory messages").arg(messages.size());
            }
            const QByteArray after = savedTable(afterPath);
            sameTable = after == before;
            flag = windowChanged(*window);
        }
        QByteArray report = QStringLiteral("R %1 %2 %3 %4 %5\n")
                                .arg(int(failed))
                                .arg(counted)
                                .arg(int(sameTable))
                                .arg(int(flag))
                                .arg(said)
                                .toUtf8();
        if (!message.isEmpty())
            report += "M " + message.simplified().toUtf8() + '\n';
        for (const QString &fault : std::as_const(faults))
            report += "F " + fault.simplified().toUtf8() + '\n';
        (void)!::write(fd, report.constData(), size_t(report.size()));
        writeFailedAllocation(fd);
        crashStage = 4;
        window->repaint();
        QApplication::processEvents();
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->isVisible())
                widget->repaint();
        std::fflush(nullptr);
        _exit(0);
    }

    // Names the frames of the ended runs and gives each its kind: the reason and the first
    // frames of the program.
    static void nameKinds(QList<WalkRun> &runs)
    {
        QList<CrashFrame> all;
        for (const WalkRun &run : std::as_const(runs))
            all << run.frames << run.allocationFrames;
        // The program's own file appears as it was started (a relative path, say).
        const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
        for (CrashFrame &frame : all)
            if (!frame.file.contains(QLatin1String(".so")) && QFileInfo(frame.file).canonicalFilePath() == self)
                frame.file = self;
        nameFrames(all, self);
        qsizetype at = 0;
        for (WalkRun &run : runs) {
            for (CrashFrame &frame : run.frames)
                frame = all[at++];
            for (CrashFrame &frame : run.allocationFrames)
                frame = all[at++];
            if (run.ended)
                run.kind = run.reason + QStringLiteral(" ") + run.stage + QStringLiteral(": ")
                           + programFrames(run, 4).join(QStringLiteral(" < "));
        }
    }

    // Every fault of a run, one line each; an end inside a library is none (libraryEnd), nor
    // is an exception that Qt's handling of a posted event threw of its own.
    static QStringList runFaults(const WalkRun &run)
    {
        QStringList faults;
        for (const QString &fault : run.faults)
            if (!qtsOwnException(run, fault))
                faults << fault;
        const QString end = endClass(run);
        if (run.ended && !end.startsWith(QLatin1String("inside ")))
            faults << QStringLiteral("the process ended (") + end + QStringLiteral("): ") + run.kind
                          + QStringLiteral(" — failed: ") + allocationSite(run);
        faults << tableFaults(run);
        return faults;
    }

    // Whether the fault is an exception out of the posted events that was thrown for a block
    // Qt asked for while it handled an event (a layout, a timer) of its own: no frame of the
    // program between the refused allocation and the event's dispatch.
    static bool qtsOwnException(const WalkRun &run, const QString &fault)
    {
        if (!fault.startsWith(QLatin1String("an exception left the posted events")))
            return false;
        for (const CrashFrame &frame : askingFrames(run)) {
            if (frame.function.contains(QLatin1String("notify_helper")) || frame.function.contains(QLatin1String("sendPostedEvents")))
                return true;
            if (libraryOf(frame).isEmpty())
                return false;
        }
        return false;
    }

    // An end inside a library, or an exception Qt threw of its own, named with where the
    // refused block was asked for; empty for any other run.
    static QString libraryEnd(const WalkRun &run)
    {
        const QString end = endClass(run);
        if (end.startsWith(QLatin1String("inside ")))
            return end + QStringLiteral(": ") + run.kind + QStringLiteral(" — failed: ") + allocationSite(run);
        for (const QString &fault : run.faults)
            if (qtsOwnException(run, fault))
                return QStringLiteral("inside Qt: ") + fault + QStringLiteral(" — failed: ") + allocationSite(run);
        return QString();
    }

    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/lomarix-oomwalk-XXXXXX")};
    QString demoPath;
    QByteArray before;
    std::unique_ptr<RecordingSeam> seam;
    std::unique_ptr<Lomed> window;
};

// Called through pointers, so that the compiler cannot leave a pair of calls out.
void *(*volatile heapTake)(std::size_t) = std::malloc;
void *(*volatile heapResize)(void *, std::size_t) = std::realloc;
void (*volatile heapGive)(void *) = std::free;

// The figures of a walk in one mode.
struct Figures {
    QSet<QString> actions;
    int runs = 0;
    int ended = 0;
    int insideLibrary = 0;   // of the ends, those inside a library
    int changed = 0;
    int wrong = 0;
    QSet<QString> endedActions;
    QSet<QString> failingActions;
};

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
                "%d tables left changed, %d wrong messages, %lld actions with faults\n",
                head, modeName(mode), static_cast<long long>(f.actions.size()), f.runs, f.ended,
                static_cast<long long>(f.endedActions.size()), f.insideLibrary, f.changed, f.wrong,
                static_cast<long long>(f.failingActions.size()));
}

// Parts of the sampled walk, each its own CTest test so that they run side by side.
constexpr int SampleParts = 8;

class OomWalkSample : public OomWalk, public ::testing::WithParamInterface<int> {};

}   // namespace

// A sample of the walk in the normal run: each action of this part runs once in each mode, its
// step drawn from a fixed seed (n from 1 to 16,384; budgets from 1 KB to 8 MB), in a child
// of its own. A run that a failure stopped leaves the process alive, no exception out of the
// slot, no window on screen but those before, no wait cursor, and the table as its message
// says. An end inside a library (a block it asked for refused, and what malloc answered used
// without a look) is reported and passes; a fault with an open cause (openCauses) is reported
// with it; any other fault fails.
TEST_P(OomWalkSample, EveryActionsShareRunsWithMemoryFailing)
{
    const int part = GetParam();
    QList<WalkRun> runs;
    QStringList walked;
    forEachItem([part](int position, const QString &) { return position % SampleParts == part; },
                [&](const Item &item) {
                    walked << item.name;
                    QRandomGenerator draw(quint32(qHash(item.name, 66)));
                    for (Mode mode : {Mode::NthAllocation, Mode::ByteBudget}) {
                        const int k = int(draw.bounded(mode == Mode::NthAllocation ? 15 : 14));
                        runs << runOnce(item, mode, stepOf(mode, k), SampleRunSeconds);
                    }
                });
    ASSERT_GT(walked.size(), 20);
    nameKinds(runs);
    Figures figures[2];
    for (const WalkRun &run : std::as_const(runs)) {
        const QStringList faults = runFaults(run);
        count(figures[int(run.mode)], run, faults);
        const std::string where = run.item.toStdString() + " (" + modeName(run.mode) + " " + std::to_string(run.step) + ")";
        const QString end = libraryEnd(run);
        if (!end.isEmpty())
            std::printf("[ library  ] %s: %s\n", where.c_str(), qPrintable(end));
        for (const QString &fault : faults) {
            if (const char *cause = openCause(run, fault))
                std::printf("[ known    ] %s: %s [%s]\n", where.c_str(), qPrintable(fault), cause);
            else
                ADD_FAILURE() << where << ": " << fault.toStdString();
        }
    }
    for (Mode mode : {Mode::NthAllocation, Mode::ByteBudget})
        printFigures("sample", mode, figures[int(mode)]);
}

INSTANTIATE_TEST_SUITE_P(Parts, OomWalkSample, ::testing::Range(0, SampleParts));

// The whole walk (tools/oomwalk.sh): every action in both modes, n and the budget doubling
// from 1 and 1 KB until the action gets through. LOM_OOMWALK_PART "i/N" walks every N-th item
// from the i-th; LOM_OOMWALK_OUT names a file that gets one line per run.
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
    // LOM_OOMWALK_ONLY: the items to walk, by name and separated by commas.
    const QStringList only = qEnvironmentVariable("LOM_OOMWALK_ONLY").split(QLatin1Char(','), Qt::SkipEmptyParts);
    const auto wanted = [&](int position, const QString &name) {
        return only.isEmpty() ? position % parts == part : only.contains(name);
    };
    forEachItem(wanted, [&](const Item &item) {
        for (Mode mode : {Mode::NthAllocation, Mode::ByteBudget}) {
            for (int k = 0; k <= LastStep[int(mode)]; ++k) {
                runs << runOnce(item, mode, stepOf(mode, k));
                const WalkRun &run = runs.last();
                if (!run.ended && !run.failed)
                    break;
            }
        }
        std::printf("[ walked   ] %s\n", qPrintable(item.name));
        std::fflush(stdout);
    });
    nameKinds(runs);
    Figures figures[2];
    QMap<QString, QStringList> kinds;   // kind: the runs
    QMap<QString, QStringList> stacks;  // kind: one stack
    QFile out(qEnvironmentVariable("LOM_OOMWALK_OUT"));
    const bool writing = !out.fileName().isEmpty() && out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (const WalkRun &run : std::as_const(runs)) {
        const QStringList faults = runFaults(run);
        count(figures[int(run.mode)], run, faults);
        const QString where = QStringLiteral("%1 (%2 %3)").arg(run.item, QString::fromLatin1(modeName(run.mode))).arg(run.step);
        if (run.ended) {
            kinds[run.kind] << where;
            if (!stacks.contains(run.kind)) {
                QStringList stack;
                for (const CrashFrame &frame : run.frames)
                    stack << QStringLiteral("    %1  [%2]").arg(frame.function.isEmpty() ? frame.offset : frame.function,
                                                               QFileInfo(frame.file).fileName());
                stack << QStringLiteral("  the refused allocation (") + run.allocation + QStringLiteral("):");
                for (const CrashFrame &frame : askingFrames(run).mid(0, 12))
                    stack << QStringLiteral("    %1  [%2]").arg(frame.function.isEmpty() ? frame.offset : frame.function,
                                                               QFileInfo(frame.file).fileName());
                stacks[run.kind] = stack;
            }
        }
        const QString outcome = run.ended ? QStringLiteral("ended") : !run.failed ? QStringLiteral("through")
                                                                  : run.stopped  ? QStringLiteral("stopped")
                                                                                 : QStringLiteral("absorbed");
        if (writing)
            out.write(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8\t%9\t%10\n")
                          .arg(run.item, QString::fromLatin1(modeName(run.mode)))
                          .arg(run.step)
                          .arg(outcome)
                          .arg(int(run.failed && !run.ended && !run.sameTable))
                          .arg(int(!run.ended && wrongMessage(run)))
                          .arg(faults.join(QStringLiteral(" | ")), run.kind, endClass(run), allocationSite(run, 4))
                          .toUtf8());
        for (const QString &fault : faults)
            std::printf("[ fault    ] %s: %s\n", qPrintable(where), qPrintable(fault));
    }
    for (Mode mode : {Mode::NthAllocation, Mode::ByteBudget})
        printFigures("whole", mode, figures[int(mode)]);
    for (auto kind = kinds.cbegin(); kind != kinds.cend(); ++kind) {
        std::printf("[ kind     ] %lld runs: %s\n    first: %s\n%s\n", static_cast<long long>(kind.value().size()),
                    qPrintable(kind.key()), qPrintable(kind.value().first()),
                    qPrintable(stacks[kind.key()].join(QLatin1Char('\n'))));
    }
}

// The failing allocation reaches the heap itself when asked to: the n-th block of malloc and
// its kin, Qt's texts under a budget, a failed realloc that keeps its block; the program's
// objects alone by default; and the walk's own bookkeeping neither counted nor refused.
TEST(FailingAllocation, RefusesHeapBlocksOnlyWhenAskedTo)
{
    if (!heapCallsRefusable())
        GTEST_SKIP() << "the heap calls are the sanitizer's own here";
    failAllocation(2, CountedAllocations::EveryBlock);
    void *first = heapTake(16);
    void *second = heapTake(16);
    EXPECT_TRUE(allocationFailed());
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    heapGive(first);

    void *kept = heapTake(32);
    ASSERT_NE(kept, nullptr);
    std::memcpy(kept, "unchanged", 10);
    failAllocation(1, CountedAllocations::EveryBlock);
    EXPECT_EQ(heapResize(kept, 1 << 20), nullptr);
    EXPECT_TRUE(allocationFailed());
    EXPECT_STREQ(static_cast<const char *>(kept), "unchanged");
    heapGive(kept);

    limitAllocations(4096, CountedAllocations::EveryBlock);
    QString text;
    EXPECT_THROW(text.resize(100000), std::bad_alloc);
    EXPECT_TRUE(allocationFailed());

    failAllocation(1);
    void *block = heapTake(16);
    EXPECT_NE(block, nullptr);
    heapGive(block);
    EXPECT_THROW(delete new int(1), std::bad_alloc);
    EXPECT_TRUE(allocationFailed());

    failAllocation(1, CountedAllocations::EveryBlock);
    {
        const UncountedAllocations uncounted;
        block = heapTake(16);
        EXPECT_NE(block, nullptr);
        heapGive(block);
    }
    EXPECT_EQ(heapTake(16), nullptr);
    EXPECT_TRUE(allocationFailed());
}

// The record of the refused allocation: how it was asked for (operator new, which throws, or a
// heap call, which answers nothing) and the caller's stack; nothing where none was refused
// since the last arming.
TEST(FailingAllocation, TellsWhereTheRefusedBlockWasAskedFor)
{
    if (!heapCallsRefusable())
        GTEST_SKIP() << "the heap calls are the sanitizer's own here";
    const auto recorded = [] {
        int ends[2];
        if (pipe(ends) != 0)
            return QByteArray("no pipe");
        writeFailedAllocation(ends[1]);
        ::close(ends[1]);
        QByteArray text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, n);
        ::close(ends[0]);
        return text;
    };
    failAllocation(1, CountedAllocations::EveryBlock);
    void *none = heapTake(16);
    const bool refused = allocationFailed();
    EXPECT_EQ(none, nullptr);
    EXPECT_TRUE(refused);
    QByteArray text = recorded();
    EXPECT_TRUE(text.startsWith("A heap call\n")) << text.constData();
    EXPECT_GE(text.count('\n'), 4) << text.constData();

    bool thrown = false;
    failAllocation(1);
    try {
        static int *volatile made;   // kept, so that the compiler leaves the allocation in
        made = new int(1);
        delete made;
    } catch (const std::bad_alloc &) {
        thrown = true;
    }
    EXPECT_TRUE(allocationFailed());
    EXPECT_TRUE(thrown);
    text = recorded();
    EXPECT_TRUE(text.startsWith("A operator new\n")) << text.constData();

    failAllocation(1000000);
    EXPECT_FALSE(allocationFailed());
    EXPECT_EQ(recorded(), QByteArray());
}

// A chosen failure that falls inside the parts of Qt that cannot take back a half-done step
// goes to the next allocation after them. Each sweep fails the n-th object allocation of one
// step for n = 1, 2, ... until the step gets through: a widget's constructor, refused where its
// own part fails, leaves no widget behind in the application's list; an accessibility look-up
// and a persistent index moved and dropped, all of whose allocations lie in those parts, are
// refused nowhere, and the entry and the index work afterwards.
TEST(FailingAllocation, PutsAFailureInsideQtsUntakebackableStepsOffToTheNextAllocation)
{
    const auto sweep = [](const std::function<void()> &step) {
        int refused = 0;
        for (long n = 1; n < 10000; ++n) {
            failAllocation(n);
            try {
                step();
            } catch (const std::bad_alloc &) {
            }
            if (!allocationFailed())
                return refused;
            ++refused;
        }
        return -1;
    };
    QWidget parent;
    const auto widgetsBefore = QApplication::allWidgets().size();
    QList<QLabel *> labels;
    EXPECT_GT(sweep([&] { labels.append(new QLabel(QStringLiteral("Fagus"), &parent)); }), 0);
    EXPECT_EQ(QApplication::allWidgets().size(), widgetsBefore + labels.size());

    auto *label = new QLabel(&parent);
    // Every allocation of the look-up lies in the accessibility code.
    EXPECT_EQ(sweep([&] { QAccessible::queryAccessibleInterface(label); }), 0);
    QAccessibleInterface *entry = QAccessible::queryAccessibleInterface(label);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->object(), label);

    QStandardItemModel model(3, 1);
    EXPECT_EQ(sweep([&] {
                  QPersistentModelIndex held(model.index(0, 0));
                  held = model.index(1, 0);
                  held = model.index(2, 0);
              }),
              0);
    QPersistentModelIndex kept(model.index(2, 0));
    model.removeRow(0);
    EXPECT_EQ(kept.row(), 1);
}
