// The fixture of the walk of memory running out: the walk's window and seam, its items, a run of one in a child process with memory failing, and the run of it with memory enough that the runs after a stop are compared with.
#include "oomwalk_fixture.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/wait.h>
#include <unistd.h>

#include "childprocess.h"
#include "crashreport.h"
#include "failedallocationcrash.h"
#include "filefolder.h"
#include "filerequest.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomedform.h"
#include "lomgraph.h"
#include "lomtable.h"
#include "oomwalk_bigtable.h"
#include "walkwindow.h"
#include "windowchanged.h"

namespace {

// A text of a window or message with what differs from run to run made the same: the names of
// the walk's files, the numbers of its processes.
QString normalized(QString text)
{
    // For example, walk12 becomes walk# and after-345 becomes after-#. Simplifying also turns line
    // breaks into blanks, which keeps a text on one line of the child's report.
    static const QRegularExpression names(QStringLiteral("walk\\d+"));
    static const QRegularExpression pids(QStringLiteral("(after|check)-\\d+"));
    return text.replace(names, QStringLiteral("walk#")).replace(pids, QStringLiteral("\\1-#")).simplified();
}

// The faults of a stopped run's runs after the stop: each field of what the same action and the
// other one came to there that differs from what they came to in a process of their own.
QStringList againFaults(const Reference &reference, const WalkRun &run, const Item &item)
{
    QStringList faults;
    // With no second run there is nothing to compare, and a reference that did not finish gives
    // nothing to compare with.
    if (run.again.isEmpty() || !reference.ok)
        return faults;
    // Goes by the reference's fields: one that the stopped run never wrote is a difference, and
    // one that only the stopped run wrote is passed over.
    for (auto field = reference.outcome.cbegin(); field != reference.outcome.cend(); ++field) {
        QString got = run.again.value(field.key(), QStringLiteral("(nothing: it did not run)"));
        // A stop that left the table changed, with its flag and its message, has the next
        // command that replaces the table ask first whether to save it: that question is the
        // flag's, not the run's; and so is the file the answer Yes saves it to.
        static const QString saveFirst = QStringLiteral("question: Tabelle geändert. Speichern? | ");
        static const QString saveDialog = QStringLiteral("files: Tabelle speichern ");
        // Applies only where the reference did not begin with the same question. From the
        // question, a save dialog and a further dialog, this leaves just the further dialog, which
        // is what the reference shows.
        if (run.flag && field.key().endsWith(QLatin1String("shown")) && got.startsWith(saveFirst)
            && !field.value().startsWith(saveFirst)) {
            got.remove(0, saveFirst.size());
            const qsizetype end = got.indexOf(QLatin1String(" | "));
            if (got.startsWith(saveDialog) && end > 0)
                got.remove(0, end + 3);
        }
        if (got == field.value())
            continue;
        // Keys are the tag, a blank and the field's name: 1 table is the table after the same
        // action, 2 table the one after the other action.
        const bool same = field.key().startsWith(QLatin1Char('1'));
        faults << QStringLiteral("after the stop, %1 differs from its run in a process of its own in %2: %3 instead of %4")
                      .arg(same ? QStringLiteral("the same action again")
                                : QStringLiteral("the other action (%1)").arg(item.next),
                           field.key().mid(2), got.left(200), field.value().left(200));
    }
    return faults;
}

}   // namespace

// The folder comes first, since the seam and the window both need the demonstration table it
// provides; the seam is in place before a window opens.
void OomWalk::SetUp()
{
    demoPath = fillWalkFolder(dir.path());
    seam = std::make_unique<RecordingSeam>(dir.filePath(QStringLiteral("files")), demoPath);
    seam->policy = WalkSeam::Policy::Reopen;
    openTable(demoPath);
}

void OomWalk::openTable(const QString &path)
{
    // The old window goes before the new one is made; the assignment alone would have both alive
    // at once.
    window.reset();
    window = openWalkWindow(dir.path(), path);
    ASSERT_GT(doc().artRowCount(), 100) << "the table did not open";
    // This cell and the three marked head rows are the starting state that each forked run
    // inherits, so commands that need a current cell or marks have them.
    window->gotoCell(RlomCell{ArtDataArea, 1, 0}, true, false, true);
    for (int row : {3, 4, 7})
        window->bufInterface->markRow(RlomCell{KopfDataArea, row, 0}, false, false);
    window->paintMarks();
    QApplication::sendPostedEvents();
    // The baseline has to be an unchanged table: checkAfterRun compares its saved bytes with those
    // kept here and reads the changed flag as the run's own doing.
    ASSERT_FALSE(windowChanged(*window));
    before = savedTable(dir.filePath(QStringLiteral("before.tab")));
    ASSERT_FALSE(before.isEmpty());
}

void OomWalk::openBigTable()
{
    const QString path = dir.filePath(QStringLiteral("Gross.tab"));
    ASSERT_TRUE(writeBigWalkTable(path, demoPath));
    // Windows opened from the previous table are closed before the main window they came with is
    // replaced.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget != window.get() && widget->isVisible())
            widget->close();
    // A fatal assertion leaves only the function it stands in, so the failure has to be passed on
    // here before the column count is read.
    ASSERT_NO_FATAL_FAILURE(openTable(path));
    ASSERT_GE(doc().columnCount(), 2000);
}

void OomWalk::TearDown()
{
    // The other windows are closed while the main window still exists, and the seam goes last,
    // after everything that could still ask it something.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget != window.get() && widget->isVisible())
            widget->close();
    window.reset();
    seam.reset();
}

// Compares tables by the bytes the program itself would save. The file is removed once read, so
// the folder stays as it was; an empty result means that writing failed. Children put their
// process number in the path.
QByteArray OomWalk::savedTable(const QString &path)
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

// Walks the main window's actions, then those of a result table and of a graph. Positions run on
// through all three lists, and an item that is not wanted still uses up its number, so an item
// keeps its position whatever selection is walked.
void OomWalk::forEachItem(const std::function<bool(int, const QString &)> &wanted, const std::function<void(const Item &)> &walk,
                          bool mainOnly)
{
    int position = 0;
    const auto walkList = [&](QList<Item> items) {
        // The other action of an item is its successor, and the last one takes the first: of A, B
        // and C, the successor of C is A. All are set before the first walk.
        for (qsizetype i = 0; i < items.size(); ++i) {
            items[i].next = items[(i + 1) % items.size()].name;
            items[i].nextAction = items[(i + 1) % items.size()].action;
        }
        for (Item &item : items) {
            item.position = position++;
            if (wanted(item.position, item.name))
                walk(item);
        }
    };
    QList<Item> mainItems;
    for (const QString &name : Ui_Lomed::actionNames()) {
        QAction *action = window->findChild<QAction *>(name);
        EXPECT_NE(action, nullptr) << name.toStdString();
        if (action)
            mainItems << Item{Place::MainWindow, name, action};
    }
    walkList(mainItems);
    // Leaving here also means that the result table and graph are never opened, so the main
    // window's items run without them.
    if (mainOnly)
        return;
    QList<Item> tableItems;
    if (lomTable *table = openResultTable()) {
        // The table's own actions are collected before the cell menu becomes its child, since the
        // search goes through all descendants and would otherwise take in what the menu brings.
        // The menu stays with the table, which keeps its actions alive for the walk.
        QList<QAction *> actions = table->findChildren<QAction *>();
        auto *menu = new QMenu(table);
        table->fillCellMenu(*menu);
        actions << menu->actions();
        // Separators, entries that only open a submenu and actions without a text are no commands
        // to run.
        for (QAction *action : std::as_const(actions))
            if (!action->isSeparator() && !action->menu() && !action->text().isEmpty())
                tableItems << Item{Place::ResultTable, QStringLiteral("Ergebnistabelle: ") + action->text(), action};
    }
    QList<Item> graphItems;
    if (lomGraph *graph = openGraphWindow()) {
        for (QAction *action : std::as_const(graph->actions))
            graphItems << Item{Place::Graph, QStringLiteral("Grafik: ") + action->text(), action};
    }
    EXPECT_GT(tableItems.size() + graphItems.size(), 20) << "the result-table and graph windows did not open";
    walkList(tableItems);
    walkList(graphItems);
}

namespace {

// The shown window of the kind a command opened; a failure saying `missing` where there is none.
template <typename Window>
Window *shownWindow(const char *missing)
{
    // Goes by type and visibility, so a hidden window of the same kind is passed over.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Window *>(widget); window && window->isVisible())
            return window;
    ADD_FAILURE() << missing;
    return nullptr;
}

}   // namespace

lomTable *OomWalk::openResultTable()
{
    runUnarmed("actionArten_auflisten");
    return shownWindow<lomTable>("\"Arten auflisten\" opened no result-table window");
}

lomGraph *OomWalk::openGraphWindow()
{
    runUnarmed("actionStreudiagramm");
    return shownWindow<lomGraph>("\"Streudiagramm\" opened no graph window");
}

// Runs a command in this process with no memory limit, so the window it opens is there for the
// children forked later. The name must be that of an existing action, as it is triggered without a
// check. The default answers apply to this command alone.
void OomWalk::runUnarmed(const char *name)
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

// Forks, runs the body in the child and returns all that it wrote to the pipe. The child works on
// its own copy of the window and table, so whatever the body does to them leaves this process
// untouched. The status stays -1 when no child could be started.
QByteArray OomWalk::inChild(unsigned seconds, const std::function<void(int fd)> &body, int &status)
{
    status = -1;
    int ends[2];
    if (pipe(ends) != 0)
        return QByteArray();
    // The children share the folder: what one writes beside the table (the parts of a split,
    // say) goes when it ends, so that the next one finds the folder as this process has it.
    const QDir folder(dir.path());
    const QStringList filesBefore = folder.entryList(QDir::Files | QDir::Hidden);
    // Text still buffered would be copied into the child and printed a second time by its own
    // flush.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        ::close(ends[0]);
        // From here on a crash in the child is reported through the same pipe as its ordinary
        // lines, which is why readReport has to sort out both.
        reportCrashesAndFailedAllocationTo(ends[1]);
        // A child that hangs is ended by SIGALRM, which runOnce recognizes and words as not having
        // finished.
        alarm(seconds);
        body(ends[1]);
        std::fflush(nullptr);
        // Leaves without running exit handlers or static destructors, which belong to the parent's
        // copy of the application and the test run.
        _exit(0);
    }
    ::close(ends[1]);
    // The parent's writing end is closed by now, or the end of the data would never come. Reading
    // comes before waiting because a child with more to write than the pipe holds would block, and
    // both would wait for each other.
    const QByteArray text = readToEnd(ends[0]);
    if (child > 0)
        waitpid(child, &status, 0);
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden))
        if (!filesBefore.contains(name))
            QFile::remove(folder.filePath(name));
    return text;
}

// Written straight to the pipe without a buffer, so the lines before a crash still arrive. One
// line is one record, so callers flatten texts that may hold line breaks.
void OomWalk::writeLine(int fd, const QString &line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    (void)!::write(fd, bytes.constData(), size_t(bytes.size()));
}

// Describes the state after an action as tagged lines. The reference and the stopped run both use
// it, so a field added here is compared without further work, provided its value does not vary
// from run to run.
void OomWalk::writeOutcome(int fd, char tag, const QList<QWidget *> &windowsBefore)
{
    const UncountedAllocations uncounted;
    QStringList fields;
    const QByteArray table = savedTable(dir.filePath(QStringLiteral("check-%1.tab").arg(getpid())));
    // The hash stands for the whole table, so a difference in any saved byte shows in one short
    // line.
    fields << QStringLiteral("table ") + QString::fromLatin1(QCryptographicHash::hash(table, QCryptographicHash::Sha1).toHex());
    fields << QStringLiteral("changed %1").arg(int(windowChanged(*window)));
    QStringList shownWindows;
    QStringList gone;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        const QString name = QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(':') + normalized(widget->windowTitle());
        // A window that was hidden all along is listed as gone too; this does no harm, since both
        // runs compared start from the same windows.
        if (widget->isVisible() && !windowsBefore.contains(widget))
            shownWindows << name;
        else if (!widget->isVisible() && windowsBefore.contains(widget))
            gone << name;
    }
    // Qt gives the top-level windows in no fixed order, so the names are sorted. The dialogs shown
    // further down are not, as their order is part of the outcome.
    shownWindows.sort();
    gone.sort();
    fields << QStringLiteral("windows ") + shownWindows.join(QStringLiteral(" | "));
    fields << QStringLiteral("gone ") + gone.join(QStringLiteral(" | "));
    // A dialog by its title: what it offers depends on the answers remembered from its last
    // run, also from one that memory stopped afterwards.
    QStringList shown;
    for (const WalkSeam::Shown &entry : std::as_const(seam->shown))
        shown << entry.kind + QStringLiteral(": ")
                     + normalized(entry.kind == QLatin1String("dialog") ? entry.title : entry.title + QLatin1Char(' ') + entry.text);
    fields << QStringLiteral("shown ") + shown.join(QStringLiteral(" | "));
    QWidget *modal = QApplication::activeModalWidget();
    fields << QStringLiteral("modal ") + (modal ? QString::fromLatin1(modal->metaObject()->className()) : QStringLiteral("-"));
    fields << QStringLiteral("busy %1").arg(int(seam->busyDepth != 0 || QApplication::overrideCursor()));
    // With tag 1 the first line reads X1 table and the hash; reference and readReport both turn
    // that into the key 1 table with the hash as its value.
    for (const QString &field : std::as_const(fields))
        writeLine(fd, QStringLiteral("X%1 ").arg(tag) + field);
}

// Runs an action with memory enough and turns whatever goes wrong into fault lines. It serves the
// reference as well as the runs after a stop, so both go through the same steps.
void OomWalk::triggerUnarmed(QAction *action, int radio, int fd, const QString &what)
{
    seam->startAction();
    seam->policy = WalkSeam::Policy::Defaults;
    seam->radioChoice = radio;
    // Clears what childRun may have left, so that no answer given during this run can make memory
    // fail again.
    seam->armAt = 0;
    seam->arm = nullptr;
    // The shuffled numberings draw from the C library's generator, which a stopped run left
    // further on: every run compared starts it from the same seed.
    std::srand(1);
    try {
        action->trigger();
        QApplication::sendPostedEvents();
        // Deferred deletions are delivered only when asked for by type here, as no event loop is
        // running; without this, closed windows would still exist when the outcome is written.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } catch (const std::exception &e) {
        writeLine(fd, QStringLiteral("F %1: an exception left it: %2").arg(what, QString::fromLocal8Bit(e.what())));
    } catch (...) {
        writeLine(fd, QStringLiteral("F %1: an exception of an unknown type left it").arg(what));
    }
    for (const QString &fault : std::as_const(seam->faults))
        writeLine(fd, QStringLiteral("F %1: %2").arg(what, fault));
}

// Runs the item and then the other action in one child with memory enough. The first part also
// tells how many answers were asked for, what the first choice offered and how long it took; the
// tagged outcomes are what againFaults compares with.
Reference OomWalk::reference(const Item &item, unsigned seconds)
{
    int status = 0;
    const QByteArray text = inChild(
        seconds, [&](int fd) {
            QElapsedTimer timer;
            timer.start();
            const QList<QWidget *> windowsBefore = QApplication::topLevelWidgets();
            triggerUnarmed(item.action, item.radio, fd, QStringLiteral("the run with memory enough"));
            // Answers, first choice and time are written before the other action starts, because
            // they describe the item alone.
            writeLine(fd, QStringLiteral("N %1").arg(seam->answersGiven));
            writeLine(fd, QStringLiteral("D %1 %2 %3").arg(seam->firstChoiceRadios).arg(seam->firstChoicePreset).arg(seam->firstChoiceKey));
            writeLine(fd, QStringLiteral("T %1").arg(timer.elapsed()));
            writeOutcome(fd, '1', windowsBefore);
            // An action that closed the window has no second part. The reference then has no
            // fields with tag 2, so none are asked of the stopped run either.
            if (item.nextAction && window->isVisible()) {
                triggerUnarmed(item.nextAction, -1, fd, QStringLiteral("the other action with memory enough"));
                writeOutcome(fd, '2', windowsBefore);
            }
        },
        status);
    Reference ref;
    ref.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // Each line's first letter tells its kind. The time comes in milliseconds and is kept in
    // seconds, so T 1500 gives 1.5.
    for (const QString &line : QString::fromUtf8(text).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("N ")))
            ref.answers = line.mid(2).toInt();
        else if (line.startsWith(QLatin1String("D "))) {
            ref.radios = line.section(QLatin1Char(' '), 1, 1).toInt();
            ref.preset = line.section(QLatin1Char(' '), 2, 2).toInt();
            // Takes the rest of the line, so the key may contain blanks itself.
            ref.family = line.section(QLatin1Char(' '), 3);
        } else if (line.startsWith(QLatin1String("T ")))
            ref.seconds = line.mid(2).toDouble() / 1000;
        else if (line.startsWith(QLatin1String("X")))
            ref.outcome[line.mid(1, 1) + QLatin1Char(' ') + line.section(QLatin1Char(' '), 1, 1)] = line.section(QLatin1Char(' '), 2);
        else if (line.startsWith(QLatin1String("F ")))
            ref.faults << line.mid(2);
    }
    if (!ref.ok)
        ref.faults << QStringLiteral("the run with memory enough ended the process (status %1)").arg(status);
    return ref;
}

// Makes one run in a child with memory failing and puts its report together with how the process
// ended. The step is the number of the failing allocation or a budget in bytes, depending on the
// mode.
WalkRun OomWalk::runOnce(const Item &item, const Reference &ref, Mode mode, long long step, int armAt,
                         unsigned seconds)
{
    WalkRun run;
    run.item = item.label();
    run.mode = mode;
    run.step = step;
    run.armAt = armAt;
    int status = 0;
    const QByteArray text = inChild(
        seconds, [&](int fd) { childRun(item, mode, step, armAt, fd); }, status);
    // Anything but a plain exit with 0 counts as ended, also the -1 that stays when no child could
    // be started.
    run.ended = status == -1 || !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    readReport(run, QString::fromUtf8(text));
    if (qEnvironmentVariableIsSet("LOM_OOMWALK_RAW"))
        std::printf("[ raw      ] %s\n%s\n", qPrintable(run.where()), text.constData());
    if (run.ended) {
        // readReport may already have put the text of std::terminate into the reason, so the
        // signal's name goes in front of it.
        if (WIFSIGNALED(status))
            run.reason = QString::fromLatin1(strsignal(WTERMSIG(status))) + run.reason;
        else
            run.reason = QStringLiteral("exit %1").arg(WEXITSTATUS(status)) + run.reason;
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
            run.reason = QStringLiteral("did not finish within %1 seconds").arg(seconds);
    }
    // Comes last, since the comparison needs the second outcomes and the changed flag that
    // readReport has filled in.
    run.faults << againFaults(ref, run, item);
    return run;
}

void OomWalk::readReport(WalkRun &run, const QString &text)
{
    // Frame lines carry no mark of their own: they belong to the latest E, A or U line. Before the
    // first of these there is no list, and they are dropped.
    QList<CrashFrame> *stack = nullptr;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QStringList f = line.mid(2).split(QLatin1Char(' '));
        // For example, R 1 532 1 0 unverändert is a failure after 532 counted allocations, with
        // the table unchanged, no flag set and a message saying so. The size check passes over a
        // line cut short by a crash.
        if (line.startsWith(QLatin1String("R ")) && f.size() >= 5) {
            run.failed = f[0] == QLatin1String("1");
            run.counted = f[1].toLong();
            run.sameTable = f[2] == QLatin1String("1");
            run.flag = f[3] == QLatin1String("1");
            run.said = f[4] == QLatin1String("-") ? QString() : f[4];
            // A run counts as stopped only if memory failed and a message told of it; none means
            // that the command did without the memory.
            run.stopped = run.failed && run.said != QLatin1String("none");
        } else if (line.startsWith(QLatin1String("M "))) {
            run.message = line.mid(2);
        } else if (line.startsWith(QLatin1String("F "))) {
            run.faults << line.mid(2);
        } else if (line.startsWith(QLatin1String("E "))) {
            const int stage = f.value(1).toInt();
            // A stage outside the known range falls back to the first name instead of reading past
            // the table.
            run.stage = QString::fromLatin1(stageNames[stage >= 0 && stage < StageCount ? stage : 0]);
            stack = &run.frames;
        } else if (line.startsWith(QLatin1String("A "))) {
            run.allocation = line.mid(2);
            // A later A line replaces the stack of an earlier one, so text and frames always
            // belong together.
            run.allocationFrames.clear();
            stack = &run.allocationFrames;
        } else if (line.startsWith(QLatin1String("C ")) && f.size() >= 3) {
            run.coverageKnown = true;
            run.covered = f[0] == QLatin1String("1");
            run.roomChecks = f[1].toInt();
            run.room = f[2].toLongLong();
        } else if (line.startsWith(QLatin1String("P ")) && f.size() >= 2) {
            run.putOffsCovered = f[0].toLong();
            run.putOffsUncovered = f[1].toLong();
        } else if (line.startsWith(QLatin1String("U ")) && f.size() >= 3) {
            // For example, U 4096 3 -128 reads as a block of 4096 bytes, the best of 3 room checks
            // since the arming 128 bytes short. With a 0 in second place there was no check to
            // name.
            run.uncoveredWhat = QStringLiteral("a block of %1 bytes, %2").arg(f[0], f[1] == QLatin1String("0") ? QStringLiteral("no room check since the arming") : QStringLiteral("the best of %1 room checks since the arming %2 bytes short").arg(f[1]).arg(-f[2].toLongLong()));
            stack = &run.uncoveredFrames;
        } else if (line.startsWith(QLatin1String("X")) && line.size() > 3) {
            run.again[line.mid(1, 1) + QLatin1Char(' ') + line.section(QLatin1Char(' '), 1, 1)] = line.section(QLatin1Char(' '), 2);
        } else if (stack && line.contains(QLatin1String(")["))) {
            *stack << parseCrashFrame(line);
        } else if (line.startsWith(QLatin1String("terminate called"))) {
            // Skips the words instance of and the blank after them, twelve characters, so that
            // 'std::bad_alloc' remains of the runtime's line.
            run.reason += QStringLiteral(" (std::terminate: ") + line.mid(line.indexOf(QLatin1String("instance of")) + 12)
                          + QLatin1Char(')');
        }
    }
}

// The child's side of a run: settle the window, let memory fail during the action, write the
// findings, repaint and, after an orderly stop, run on. Findings are written before the later
// steps, so a crash there does not lose them.
void OomWalk::childRun(const Item &item, Mode mode, long long step, int armAt, int fd)
{
    const QList<QWidget *> windowsBefore = QApplication::topLevelWidgets();
    seam->startAction();
    seam->policy = WalkSeam::Policy::Defaults;
    seam->radioChoice = item.radio;
    // Static, so that the text of an exception can be kept without asking for memory while memory
    // is still failing.
    static char escaped[512];
    bool exception = false;
    int exceptionStage = 0;
    // The command may delete its own action; the pointer then becomes null, and the run after the
    // stop is left out.
    const QPointer<QAction> held(item.action);
    // The stage tells a crash report where the run was: 1 the action, 2 the events it posted, 3
    // the checks, 4 the repainting, 5 the same action again and 6 the other one.
    crashStage = 1;
    const auto arm = [mode, step] {
        if (mode == Mode::NthAllocation)
            failAllocation(long(step), CountedAllocations::EveryBlock);
        else
            limitAllocations(std::size_t(step), CountedAllocations::EveryBlock);
    };
    seam->armAt = armAt;
    seam->arm = arm;
    // A user's click or key reaches the action from an event loop that has handled what was
    // posted before (a layout the last step asked for), so that is done before the arming.
    for (int round = 0; round < 3; ++round) {
        QApplication::processEvents();
        QApplication::sendPostedEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // With 0, memory starts to fail right before the trigger; for other values the seam holds the
    // callback and the number to arm at.
    if (armAt == 0)
        arm();
    try {
        item.action->trigger();
        crashStage = 2;
        QApplication::sendPostedEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } catch (const std::exception &e) {
        exception = true;
        // The stage is kept because it moves on below, and it decides whether the fault blames the
        // slot or the posted events.
        exceptionStage = crashStage;
        std::snprintf(escaped, sizeof escaped, "%s", e.what());
    } catch (...) {
        exception = true;
        exceptionStage = crashStage;
        std::snprintf(escaped, sizeof escaped, "%s", "an exception of an unknown type");
    }
    // Both are read first, before the checks below ask for memory on their own account.
    const long counted = countedAllocations();
    const bool failed = allocationFailed();
    seam->arm = nullptr;
    crashStage = 3;
    QStringList faults;
    if (exception)
        faults << QString::fromLatin1(exceptionStage == 2 ? "an exception left the posted events (%1): "
                                                          : "an exception left the slot (%1): ")
                          .arg(seam->messageTexts().filter(QStringLiteral("Arbeitsspeicher")).isEmpty()
                                   ? QStringLiteral("no memory message before")
                                   : QStringLiteral("after the memory message"))
                      + QString::fromLocal8Bit(escaped);
    const bool sameTable = checkAfterRun(item, failed, exception, counted, windowsBefore, faults, fd);
    crashStage = 4;
    // Painting reads the table and the layout, so a state left half done by the stop is met here,
    // under a stage of its own.
    window->repaint();
    QApplication::processEvents();
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            widget->repaint();
    const bool stopped = failed && !seam->messageTexts().filter(QStringLiteral("Arbeitsspeicher")).isEmpty();
    // The reference started from the unchanged table, so its outcomes can be compared only if the
    // stop left the table, the window and the action as they were.
    if (stopped && sameTable && !exception && window->isVisible() && held)
        runOn(item, windowsBefore, fd);
}

// Checks what the run left behind, writes it as report lines and returns whether the table is the
// same. The main checks apply only if an allocation failed: a run that went through may rightly
// change the table and open windows.
bool OomWalk::checkAfterRun(const Item &item, bool failed, bool exception, long counted, const QList<QWidget *> &windowsBefore,
                            QStringList &faults, int fd)
{
    if (seam->busyDepth != 0 || QApplication::overrideCursor())
        faults << QStringLiteral("the wait cursor stayed on");
    const QStringList memoryMessages = seam->messageTexts().filter(QStringLiteral("Arbeitsspeicher"));
    QString said = QStringLiteral("none");
    QString message;
    // These values stand for a run without a failure, where the table is not compared at all; true
    // then does not say that the command changed nothing.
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
        // Quitting and the complete reset are the two commands after which the main window may be
        // gone.
        if (!window->isVisible() && !item.name.contains(QLatin1String("Beenden"))
            && item.name != QLatin1String("actionReset_all"))
            faults << QStringLiteral("closed the main window");
        if (!memoryMessages.isEmpty()) {
            // The last message decides, because a command's own word on the table's state follows
            // that of a reader it had called.
            message = memoryMessages.last();
            // A reader's message names the file it could not read, and the command goes on
            // without it.
            said = message.contains(QStringLiteral("Die Tabelle ist unverändert")) ? QStringLiteral("unverändert")
                   : message.contains(QStringLiteral("teilweise verändert"))       ? QStringLiteral("verändert")
                   : message.contains(QStringLiteral(" zu lesen."))                ? QStringLiteral("file")
                                                                                   : QStringLiteral("-");
            // A reader tells the file it could not read and the command goes on without it;
            // where the command then stops, its boundary tells that once more, with the table's
            // state. Each says something of its own: only a second word of either is a fault.
            const QString fileNotRead = QStringLiteral(" zu lesen. Sie wird nicht gelesen.");
            QStringList filesTold = memoryMessages.filter(fileNotRead);
            const qsizetype commandsTold = memoryMessages.size() - filesTold.size();
            filesTold.sort();
            // Two messages about different files and one from the command pass; the same file told
            // twice, or two messages from the command, do not. The sorting puts equal messages
            // side by side, where adjacent_find can see them.
            if (commandsTold > 1 || std::adjacent_find(filesTold.cbegin(), filesTold.cend()) != filesTold.cend())
                faults << QStringLiteral("%1 memory messages (%2)")
                              .arg(memoryMessages.size())
                              .arg(memoryMessages.join(QStringLiteral(" / ")).left(400));
        }
        sameTable = savedTable(dir.filePath(QStringLiteral("after-%1.tab").arg(getpid()))) == before;
        flag = windowChanged(*window);
    }
    // The order must match readReport, which splits at blanks; the last word therefore never
    // contains one.
    writeLine(fd, QStringLiteral("R %1 %2 %3 %4 %5").arg(int(failed)).arg(counted).arg(int(sameTable)).arg(int(flag)).arg(said));
    if (!message.isEmpty())
        writeLine(fd, QStringLiteral("M ") + message.simplified());
    for (const QString &fault : std::as_const(faults))
        writeLine(fd, QStringLiteral("F ") + fault.simplified());
    // These lines follow the R line, so what the command left is already reported if gathering the
    // details should fail.
    const PutOffs offs = putOffs();
    writeLine(fd, QStringLiteral("P %1 %2").arg(offs.covered).arg(offs.uncovered));
    writeFailedAllocation(fd);
    writeUncoveredWidgetWork(fd);
    return sameTable;
}

// Goes through the same steps as the reference, with the same radio for the item and -1 for the
// other action, and with the same tags. If one of the two changes, the other has to follow, or the
// outcomes no longer compare.
void OomWalk::runOn(const Item &item, const QList<QWidget *> &windowsBefore, int fd)
{
    crashStage = 5;
    triggerUnarmed(item.action, item.radio, fd, QStringLiteral("after the stop, the same action again"));
    writeOutcome(fd, '1', windowsBefore);
    if (!item.nextAction || !window->isVisible())
        return;
    crashStage = 6;
    triggerUnarmed(item.nextAction, -1, fd, QStringLiteral("after the stop, the other action (%1)").arg(item.next));
    writeOutcome(fd, '2', windowsBefore);
}

void OomWalk::nameKinds(QList<WalkRun> &runs)
{
    // The frames of all runs go into one list, so that nameFrames is called once for the whole
    // batch and not for each run.
    QList<CrashFrame> all;
    for (const WalkRun &run : std::as_const(runs))
        all << run.frames << run.allocationFrames << run.uncoveredFrames;
    // The program's own file appears as it was started (a relative path, say).
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    // A relative path and the full path of the program would otherwise count as two different
    // files. Shared libraries are left as they are.
    for (CrashFrame &frame : all)
        if (!frame.file.contains(QLatin1String(".so")) && QFileInfo(frame.file).canonicalFilePath() == self)
            frame.file = self;
    nameFrames(all, self);
    // The named frames go back by position alone, so the three lists must be taken in the order in
    // which they were gathered, and nameFrames must keep number and order.
    qsizetype at = 0;
    for (WalkRun &run : runs) {
        for (QList<CrashFrame> *frames : {&run.frames, &run.allocationFrames, &run.uncoveredFrames})
            for (CrashFrame &frame : *frames)
                frame = all[at++];
        // The kind joins the reason, the stage and up to four of the program's frames; reportWhole
        // puts runs with the same text together.
        if (run.ended)
            run.kind = run.reason + QStringLiteral(" ") + run.stage + QStringLiteral(": ")
                       + programFrames(run, 4).join(QStringLiteral(" < "));
    }
}

// Names the first three frames and then the first one that belongs to no library, so the program's
// own place shows even under a deep stack of library calls. That frame may already be among the
// three.
QString OomWalk::uncoveredSite(const WalkRun &run)
{
    const QList<CrashFrame> frames = askingFrames(run.uncoveredFrames);
    QStringList names;
    for (const CrashFrame &frame : frames.mid(0, 3))
        names << shortName(frame);
    for (const CrashFrame &frame : frames)
        if (libraryOf(frame).isEmpty()) {
            names << QStringLiteral("… ") + shortName(frame);
            break;
        }
    return names.join(QStringLiteral(" < "));
}

QStringList OomWalk::runFaults(const WalkRun &run)
{
    QStringList faults;
    // Exceptions that qtsOwnException puts down to Qt are left out here and come back through
    // libraryEnd, as do ends inside a library, so they are told apart from the program's faults.
    for (const QString &fault : run.faults)
        if (!qtsOwnException(run, fault))
            faults << fault;
    const QString end = endClass(run);
    if (run.ended && !end.startsWith(QLatin1String("inside ")))
        faults << QStringLiteral("the process ended (") + end + QStringLiteral("): ") + run.kind
                      + QStringLiteral(" — failed: ") + allocationSite(run);
    if (run.putOffsUncovered > 0)
        faults << QStringLiteral("%1 failures inside Qt's steps that cannot be taken back with no room check covering "
                                 "them, the first %2, at %3")
                      .arg(run.putOffsUncovered)
                      .arg(run.uncoveredWhat, uncoveredSite(run));
    faults << tableFaults(run);
    return faults;
}

// Goes through the frames that asked for the memory until one decides: Qt's event delivery before
// any frame of the program makes the exception Qt's own, and a frame of the program first makes it
// the program's. Without frames the fault stays the program's.
bool OomWalk::qtsOwnException(const WalkRun &run, const QString &fault)
{
    if (!fault.startsWith(QLatin1String("an exception left the posted events")))
        return false;
    for (const CrashFrame &frame : askingFrames(run.allocationFrames)) {
        if (frame.function.contains(QLatin1String("notify_helper")) || frame.function.contains(QLatin1String("sendPostedEvents")))
            return true;
        if (libraryOf(frame).isEmpty())
            return false;
    }
    return false;
}

// The counterpart of runFaults: it words just what that leaves out, and an empty text means that
// the run has nothing of the kind.
QString OomWalk::libraryEnd(const WalkRun &run)
{
    const QString end = endClass(run);
    if (end.startsWith(QLatin1String("inside ")))
        return end + QStringLiteral(": ") + run.kind + QStringLiteral(" — failed: ") + allocationSite(run);
    for (const QString &fault : run.faults)
        if (qtsOwnException(run, fault))
            return QStringLiteral("inside Qt: ") + fault + QStringLiteral(" — failed: ") + allocationSite(run);
    return QString();
}

// An ended run goes by its kind even if failures were put off too. Runs with neither give an empty
// text, which reportWhole leaves out.
QString OomWalk::stackKind(const WalkRun &run)
{
    if (run.ended)
        return run.kind;
    if (run.putOffsUncovered > 0)
        return QStringLiteral("put off with no room check covering it: ") + uncoveredSite(run);
    return QString();
}

// Meant for runs that stackKind gives a text for: whatever did not end is written as put off. A
// frame without a function name shows its offset.
QStringList OomWalk::stackOf(const WalkRun &run)
{
    QStringList stack;
    const auto add = [&stack](const QList<CrashFrame> &frames) {
        for (const CrashFrame &frame : frames)
            stack << QStringLiteral("    %1  [%2]").arg(frame.function.isEmpty() ? frame.offset : frame.function, QFileInfo(frame.file).fileName());
    };
    if (run.ended) {
        add(run.frames);
        stack << QStringLiteral("  the refused allocation (") + run.allocation + QStringLiteral("), ") + coverageText(run)
                     + QLatin1Char(':');
        add(askingFrames(run.allocationFrames).mid(0, 12));
    } else {
        stack << QStringLiteral("  put off (") + run.uncoveredWhat + QStringLiteral("):");
        add(askingFrames(run.uncoveredFrames).mid(0, 16));
    }
    return stack;
}

// Handles only the runs from the given index on, so it can be called after each batch. Faults are
// printed in any case, the table of runs only if the environment names a file, which is appended
// to.
void OomWalk::writeRuns(QList<WalkRun> &runs, qsizetype from)
{
    QList<WalkRun> fresh = runs.mid(from);
    nameKinds(fresh);
    QFile out(qEnvironmentVariable("LOM_OOMWALK_OUT"));
    const bool writing = !out.fileName().isEmpty() && out.open(QIODevice::WriteOnly | QIODevice::Append);
    for (qsizetype i = 0; i < fresh.size(); ++i) {
        const WalkRun &run = fresh.at(i);
        // Puts the named run back, so that the frames and kinds are there when reportWhole goes
        // through the whole list.
        runs[from + i] = run;
        const QStringList faults = runFaults(run);
        // Through means that no allocation failed, stopped that one failed and a message told of
        // it, absorbed that one failed and no message came.
        const QString outcome = run.ended ? QStringLiteral("ended") : !run.failed ? QStringLiteral("through")
                                                                  : run.stopped   ? QStringLiteral("stopped")
                                                                                  : QStringLiteral("absorbed");
        if (writing)
            out.write(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8\t%9\t%10\t%11\t%12\t%13\n")
                          .arg(run.item, QString::fromLatin1(modeName(run.mode)))
                          .arg(run.step)
                          .arg(outcome)
                          .arg(int(run.failed && !run.ended && !run.sameTable))
                          .arg(int(!run.ended && wrongMessage(run)))
                          .arg(faults.join(QStringLiteral(" | ")), run.kind, endClass(run), allocationSite(run, 4))
                          .arg(run.armAt)
                          .arg(run.putOffsCovered + run.putOffsUncovered)
                          .arg(run.putOffsUncovered)
                          .toUtf8());
        for (const QString &fault : faults)
            std::printf("[ fault    ] %s: %s\n", qPrintable(run.where()), qPrintable(fault));
    }
    std::fflush(stdout);
}

void OomWalk::reportWhole(const QList<WalkRun> &runs)
{
    // Indexed by the mode's numeric value, so the two modes must be 0 and 1.
    Figures figures[2];
    QMap<QString, QStringList> kinds;    // kind: the runs
    QMap<QString, QStringList> stacks;   // kind: one stack
    for (const WalkRun &run : runs) {
        count(figures[int(run.mode)], run, runFaults(run));
        const QString kind = stackKind(run);
        if (!kind.isEmpty()) {
            kinds[kind] << run.where();
            // One stack stands for all runs of a kind, that of the first run, which is also the
            // one named in the printout.
            if (!stacks.contains(kind))
                stacks[kind] = stackOf(run);
        }
    }
    for (Mode mode : {Mode::NthAllocation, Mode::ByteBudget})
        printFigures("whole", mode, figures[int(mode)]);
    for (auto kind = kinds.cbegin(); kind != kinds.cend(); ++kind)
        std::printf("[ kind     ] %lld runs: %s\n    first: %s\n%s\n", static_cast<long long>(kind.value().size()),
                    qPrintable(kind.key()), qPrintable(kind.value().first()),
                    qPrintable(stacks[kind.key()].join(QLatin1Char('\n'))));
}
