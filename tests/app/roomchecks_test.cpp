// The room checks of the windows, dialogs and panes: each stands before the widget work it guards, so that a shortage found there stops the command with its message before Qt's widgets could fail unchecked; and the reserve the recovery draws on is made and given back.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <functional>
#include <new>

#include <execinfo.h>
#include <unistd.h>

#include "analysesfixture.h"
#include "crashreport.h"
#include "failingallocation.h"
#include "lomed_species_fixture.h"
#include "lomfindreplace.h"
#include "lomgraph.h"
#include "lomtree.h"
#include "memoryshortage.h"
#include "messages.h"
#include "programinteraction.h"
#include "shownwindows.h"
#include "windowcommand.h"

namespace {

// The functions of each room check's stack from requireRoom up, named by addr2line; the parts
// of the reserve given back are left out.
QList<QStringList> checkCallers(const std::vector<RoomCheckSeen> &seen)
{
    QList<CrashFrame> frames;
    QList<int> counts;
    for (const RoomCheckSeen &check : seen) {
        if (check.released)
            continue;
        char **symbols = backtrace_symbols(check.callers, check.callerCount);
        for (int i = 0; i < check.callerCount; ++i)
            frames << parseCrashFrame(QString::fromLocal8Bit(symbols[i]));
        std::free(symbols);
        counts << check.callerCount;
    }
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    for (CrashFrame &frame : frames)
        if (!frame.file.contains(QLatin1String(".so")) && QFileInfo(frame.file).canonicalFilePath() == self)
            frame.file = self;
    nameFrames(frames, self);
    QList<QStringList> callers;
    qsizetype at = 0;
    for (int count : std::as_const(counts)) {
        QStringList names;
        for (int i = 0; i < count; ++i)
            names << frames.at(at++).function;
        // Where the compiler did not inline it (the sanitizer build), the test hook's own frame
        // stands above the check.
        while (!names.isEmpty() && names.first().contains(QLatin1String("roomCheck")))
            names.removeFirst();
        callers << names;
    }
    return callers;
}

// The return address into the function whose name contains `site` of the first room check
// asked from it (the check's caller or the two above it); null where none was. A site
// written "check < caller" names the check (requireRoom or requireRoomInPieces) and the
// function that asks for it itself, for a function that asks for more than one.
const void *checkAddressIn(const std::vector<RoomCheckSeen> &seen, const QList<QStringList> &callers, const QString &site)
{
    const qsizetype split = site.indexOf(QLatin1String(" < "));
    const QString check = split < 0 ? QString() : site.left(split);
    const QString caller = split < 0 ? site : site.mid(split + 3);
    qsizetype at = 0;
    for (const RoomCheckSeen &seenCheck : seen) {
        if (seenCheck.released)
            continue;
        const QStringList &names = callers.at(at++);
        // The frames checkCallers left out above the check.
        const int hook = seenCheck.callerCount - int(names.size());
        if (!check.isEmpty()) {
            if (names.size() > 1 && names.at(0).section(QLatin1Char('('), 0, 0) == check && names.at(1).contains(caller))
                return seenCheck.callers[hook + 1];
            continue;
        }
        for (int i = 0; i < std::min(3, int(names.size())); ++i)
            if (names.at(i).contains(caller))
                return seenCheck.callers[hook + i];
    }
    return nullptr;
}

// One room check: where it is asked from, how to reach it, and what it guards.
struct Site {
    const char *name;
    const char *function;             // a part of the name of the function that asks for it
    std::function<void()> prepare;    // on a window set up afresh, before the command
    std::function<void()> act;        // the command that reaches the check
    std::function<QString()> state;   // what the refused check keeps as it was
    const char *command;              // the command as its message names it, or nullptr for none
};

// Reaches the site's check with the room checks watched, then again (`reset` setting the
// window up afresh before each) with that check (asked from the same place) and every one after
// it refused, the widget
// work audited: the check was asked, the run stopped there with one message naming the
// command, the state it guards as it was, and no widget work without a room check covering it.
void expectRefusedAt(const Site &site, const std::function<void()> &reset, ScriptedSeam &seam)
{
    SCOPED_TRACE(site.name);
    reset();
    if (site.prepare)
        site.prepare();
    watchAllocations(CountedAllocations::EveryBlock);
    site.act();
    allocationFailed();
    seam.dropAnswers();
    const std::vector<RoomCheckSeen> seen = roomChecksSeen();
    const QList<QStringList> callers = checkCallers(seen);
    const void *caller = checkAddressIn(seen, callers, QString::fromLatin1(site.function));
    QStringList asked;
    for (const QStringList &names : callers)
        asked << names.value(0) + QStringLiteral(" < ") + names.value(1);
    ASSERT_NE(caller, nullptr) << "no room check asked from " << site.function << "; asked: "
                               << asked.join(QStringLiteral(" | ")).toStdString();

    reset();
    if (site.prepare)
        site.prepare();
    const QString before = site.state();
    const qsizetype shown = seam.shown.size();
    auditWidgetWork(true);
    refuseRoomChecksFrom(caller, CountedAllocations::EveryBlock);
    try {
        site.act();
    } catch (const std::bad_alloc &) {
        EXPECT_EQ(site.command, nullptr) << "the shortage left the command";
    }
    const bool refused = allocationFailed();
    auditWidgetWork(false);
    seam.dropAnswers();
    EXPECT_TRUE(refused);
    EXPECT_EQ(site.state(), before);
    if (putOffs().uncovered > 0) {
        int ends[2];
        QByteArray where;
        if (pipe(ends) == 0) {
            writeUncoveredWidgetWork(ends[1]);
            ::close(ends[1]);
            char buffer[8192];
            for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
                where.append(buffer, n);
            ::close(ends[0]);
        }
        ADD_FAILURE() << putOffs().uncovered << " blocks of widget work no room check covered, the first:\n"
                      << where.constData();
    }
    const QStringList messages = seam.shownTexts().mid(shown).filter(QStringLiteral("Arbeitsspeicher"));
    if (!site.command)
        return;
    ASSERT_EQ(messages.size(), 1) << seam.shownTexts().mid(shown).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(messages.front().startsWith(QStringLiteral("„") + QString::fromUtf8(site.command) + QStringLiteral("“")))
        << messages.front().toStdString();
}

// The top-level windows of a class shown now.
template <class Window>
int shownOf()
{
    int count = 0;
    for (QWidget *widget : shownWindows())
        count += qobject_cast<Window *>(widget) != nullptr;
    return count;
}

}   // namespace

class RoomChecks : public AnalysisWindow {
protected:
    void reset()
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget != window.get() && widget->isVisible())
                widget->close();
        SetUp();
        window->show();
        QApplication::processEvents();
    }

    QString savedTable()
    {
        trigger("actionSpeichern");
        return QString::fromUtf8(readBytes(tablePath));
    }

    // The main window's state a pane's room guards: the table as saved, the cursor and the marks.
    QString tableState()
    {
        const RlomCell cursor = window->bufInterface->toTableCell(window->currentCell);
        QString state = savedTable() + QStringLiteral("|%1 %2 %3|").arg(cursor.area).arg(cursor.row).arg(cursor.col);
        for (QChar kind : {QLatin1Char('k'), QLatin1Char('a'), QLatin1Char('c')})
            for (int line : doc().markedLinesBelow(kind, 1 << 20))
                state += QStringLiteral(" %1%2").arg(kind).arg(line);
        return state;
    }

    // The graph window shown, not its separate legend (a graph window of the graph's).
    lomGraph *shownGraph()
    {
        for (QWidget *widget : shownWindows())
            if (auto *graph = qobject_cast<lomGraph *>(widget); graph && !qobject_cast<lomGraph *>(graph->parentWidget()))
                return graph;
        return nullptr;
    }

    void openScatter()
    {
        for (int row : {3, 4})
            window->bufInterface->markRow(RlomCell{KopfDataArea, row, 0}, false, false);
        trigger("actionStreudiagramm");
    }
};

// Each room check of the main window's commands, reached by a command and refused there (as
// when the memory left is below its room while smaller blocks are still had): the command
// stops at it with its message, before the widget work the check guards, and leaves what
// that work would have changed as it was; nothing of Qt's widget work ran with no room check
// covering it.
TEST_F(RoomChecks, EachStandsBeforeTheWidgetWorkItGuards)
{
    const auto visible = [this] {
        const auto shown = [](const lomFindReplace *dialog) { return int(dialog && dialog->isVisible()); };
        return QStringLiteral("%1 %2").arg(shown(window->findDialog)).arg(shown(window->replaceDialog));
    };
    const auto dialogsNamed = [this](const QString &name) {
        return [this, name] {
            int count = 0;
            for (const auto &entry : std::as_const(seam.shown))
                count += entry.kind == QLatin1String("dialog") && (name.isEmpty() || entry.text == name);
            return QString::number(count);
        };
    };
    const Site sites[] = {
        {"the find dialog after the replace dialog", "Lomed::openFindReplace", [this] { trigger("actionErsetzen"); },
         [this] { trigger("actionSuchen"); }, visible, "Suchen"},
        {"the find dialog shown", "lomFindReplace::showAt", nullptr, [this] { trigger("actionSuchen"); }, visible, "Suchen"},
        {"the list of occurring species", "openWindow<lomTable", nullptr, [this] { trigger("actionArten_auflisten"); },
         [] { return QString::number(shownOf<lomTable>()); }, "Arten auflisten"},
        {"a choice dialog", "openWindow<lomChoice", nullptr,
         [this] {
             seam.answerDialog(answerChoiceDialog(false));
             trigger("actionMarkierung_invertieren");
         },
         dialogsNamed(QString()), "Markieren, invertieren"},
        {"a choice dialog given back once closed", "releaseWindowParts", nullptr,
         [this] {
             seam.answerDialog(answerChoiceDialog(false));
             trigger("actionMarkierung_invertieren");
         },
         [this] { return tableState(); }, "Markieren, invertieren"},
        {"the number dialog of a choice dialog", "lomChoice::doNum", nullptr,
         [this] {
             seam.answerDialog([](QDialog &d) {
                 auto &choice = static_cast<lomChoice &>(d);
                 entryWidget<QAbstractButton>(choice, ButLabKind, 0)->click();
                 choice.onCancelButtonClicked();
                 return choice.result();
             });
             seam.answerDialog(QDialog::Rejected);
             trigger("actionZahlenformate");
         },
         dialogsNamed(QStringLiteral("Stellen in Tabellen")), "Zahlenformate"},
        {"a graph window", "openGraph", nullptr, [this] { openScatter(); }, [] { return QString::number(shownOf<lomGraph>()); },
         "Streudiagramm"},
        {"the window shown at the start", "Lomed::showAndOpen",
         [this] {
             window->hide();
             QApplication::processEvents();
         },
         [this] { window->showAndOpen(QString()); }, [this] { return QString::number(int(window->isVisible())); },
         "Programmstart"},
        {"a function tree", "openWindow<lomTree", nullptr,
         [] {
             const QList<TreeCatalogueRow> rows;
             TreeRequest request;
             request.catalogue = &rows;
             delete openTree(&request, nullptr, false);
         },
         [] { return QString::number(shownOf<lomTree>()); }, nullptr},
    };
    for (const Site &site : sites)
        expectRefusedAt(
            site, [this] { reset(); }, seam);
}

// The room checks of a graph window's commands and of the result table's context menu, each
// refused where the window's command reaches it: the command stops there with its message.
TEST_F(RoomChecks, EachOfTheOtherWindowsStandsBeforeItsWidgetWork)
{
    const QString picture = dir.path(QStringLiteral("bild.png"));
    const auto graphAction = [this](const char *name) {
        return [this, name] {
            lomGraph *graph = shownGraph();
            ASSERT_NE(graph, nullptr);
            graph->findChild<QAction *>(QString::fromLatin1(name))->trigger();
        };
    };
    const auto layoutAnswered = [this] { seam.answerDialog(answerChoiceDialog(true)); };
    int menus = 0;
    const Site sites[] = {
        {"a graph's scene drawn anew", "lomGraph::rebuild", [this] { openScatter(); },
         [&] {
             layoutAnswered();
             graphAction("actSetLayout")();
         },
         [this] { return QString::number(quintptr(shownGraph() ? shownGraph()->scene : nullptr)); }, "Layout allgemein"},
        {"a graph's drawing", "requireRoomInPieces < lomGraph::redraw", [this] { openScatter(); },
         [&] {
             layoutAnswered();
             graphAction("actSetLayout")();
         },
         [] { return QString::number(shownOf<lomGraph>()); }, "Layout allgemein"},
        {"a graph's legend in a window of its own", "requireRoom < lomGraph::redraw",
         [this] {
             window->settings.setValue(QStringLiteral("1001110"), window->settings.graphLaySettings);
             openScatter();
         },
         [&] {
             layoutAnswered();
             graphAction("actSetLayout")();
         },
         [] { return QString(); }, "Layout allgemein"},
        {"a graph window placed anew", "lomGraph::applyStoredGeometry", [this] { openScatter(); },
         graphAction("actResetAll"),
         [this] {
             const lomGraph *graph = shownGraph();
             return graph ? QStringLiteral("%1 %2").arg(graph->x()).arg(graph->y()) : QString();
         },
         "Alle Grafik-Einstellungen zurücksetzen"},
        {"a graph's picture saved", "on_actGraphSpeichern", [this] { openScatter(); },
         [&] {
             seam.answerFile(picture);
             graphAction("actGraphSpeichern")();
         },
         [&] { return QString::number(int(QFileInfo::exists(picture))); }, "Darstellung (Bild) speichern"},
        {"a graph's picture copied", "on_actGraphKopieren",
         [this] {
             QApplication::clipboard()->clear();
             openScatter();
         },
         graphAction("actGraphKopieren"),
         [] { return QString::number(int(QApplication::clipboard()->image().isNull())); }, "Darstellung (Bild) kopieren"},
        {"the result table's context menu", "onCellPressed", [this] { trigger("actionArten_auflisten"); },
         [&] {
             // A menu shown goes at once: its run would wait for a person.
             QTimer::singleShot(0, [&menus] {
                 if (QWidget *popup = QApplication::activePopupWidget()) {
                     ++menus;
                     popup->close();
                 }
             });
             seam.buttons = Qt::RightButton;
             for (QWidget *widget : shownWindows())
                 if (auto *table = qobject_cast<lomTable *>(widget))
                     table->onCellPressed(0, 0);
             seam.buttons = Qt::NoButton;
             QApplication::processEvents();
         },
         [&] { return QString::number(menus); }, "Kontextmenü"},
    };
    for (const Site &site : sites)
        expectRefusedAt(
            site, [this] { reset(); }, seam);
}

// The panes' room (requirePaneRoom), asked for where a command starts the panes' work: each
// refused stops the command with its message and leaves the table, the cursor and the marks as
// they were (a command that changed the table takes it back whole).
TEST_F(RoomChecks, ThePanesRoomStandsBeforeEveryCommandsPaneWork)
{
    const QString other = dir.write(QStringLiteral("andere.tab"), QStringLiteral("T\tAufnahme\t\tX1\nA\tPoa annua\t\t5\n"));
    const auto state = [this] { return tableState(); };
    const Site sites[] = {
        {"an edit", "Lomed::doEdit", [this] { window->gotoCell(RlomCell{ArtDataArea, 0, 0}, true, false, false); },
         [this] { trigger("actionAusschneiden"); }, state, "Ausschneiden"},
        {"the panes painted anew after an edit", "Lomed::refreshPanes",
         [this] { window->gotoCell(RlomCell{ArtDataArea, 0, 0}, true, false, false); },
         [this] { trigger("actionAusschneiden"); }, state, "Ausschneiden"},
        {"a sort", "Lomed::doSort", nullptr, [this] { trigger("actionZeilen_sortieren"); }, state, "Zeilen sortieren"},
        {"a table opened", "Lomed::doFileOpen", nullptr,
         [&] {
             seam.answerFile(other);
             trigger("action_ffnen");
         },
         state, "Öffnen"},
        {"the marks painted", "Lomed::paintMarks", [this] { doc().markLine(QLatin1Char('a'), 1); },
         [this] { trigger("actionKomplement_markieren"); }, state, "Komplement markieren"},
        {"the cursor moved", "Lomed::gotoCell", [this] { window->gotoCell(RlomCell{ArtDataArea, 0, 0}, true, false, false); },
         [this] { trigger("actionUnten"); }, state, "Unten"},
        {"a cell pressed", "Lomed::refreshCell", nullptr,
         [this] { emit window->ui->Abundanzen->cellPressed(2, 1); }, state, "Zelle wählen"},
        {"the settings reset", "Lomed::doSettings",
         [this] { window->settings.setValue(QStringLiteral("1"), window->settings.graphLaySettings); },
         [this] {
             seam.answerButton(QMessageBox::Yes);
             trigger("actionReset_all");
         },
         [this] {
             return QStringLiteral("%1 %2").arg(int(window->isVisible())).arg(int(QFileInfo::exists(window->settings.getSettingsPath())));
         },
         "Reset all"},
    };
    for (const Site &site : sites)
        expectRefusedAt(
            site, [this] { reset(); }, seam);
}

// A completed "Speichern unter" whose repaint after it (the marks cleared) finds no room for the panes: the file
// is written, and the window says nothing of a cancelled save; the table counts as saved (no
// question when it closes) and the title names the new file once the event loop runs again.
TEST_F(RoomChecks, ASaveAsWhoseRepaintFindsNoRoomCountsAsSaved)
{
    window->show();
    window->gotoCell(RlomCell{ArtDataArea, 0, 0}, true, false, false);
    trigger("actionAusschneiden");
    ASSERT_TRUE(changed());
    // A marked row: the save clears the marks, and the panes are painted anew.
    window->bufInterface->markRow(RlomCell{KopfDataArea, 3, 0}, false, false);
    trigger("actionKomplement_markieren");
    ASSERT_GT(doc().markedLineCount(QLatin1Char('k')) + doc().markedLineCount(QLatin1Char('a')), 0);
    static bool saveAnswered;
    static int refused;
    saveAnswered = false;
    refused = 0;
    const QString target = dir.path(QStringLiteral("gespeichert.tab"));
    seam.answerFile(target, [] { saveAnswered = true; });
    // Once the file is chosen, every room check for the panes is refused.
    const RoomCheckWatch before = roomCheckWatch();
    watchRoomChecks({[](std::size_t bytes) noexcept {
                         const bool refuse = saveAnswered && (bytes == PaneRoomBytes || bytes == 2 * PaneRoomBytes);
                         refused += refuse;
                         return refuse;
                     },
                     nullptr});
    seam.shown.clear();
    trigger("actionSpeichern_unter");
    watchRoomChecks(before);
    allocationFailed();
    ASSERT_GT(refused, 0) << "no room check for the panes after the save";
    EXPECT_TRUE(seam.shownTexts().filter(QStringLiteral("abgebrochen")).isEmpty())
        << seam.shownTexts().join(u'|').toStdString();
    EXPECT_TRUE(readBytes(target).contains("Poa annua")) << readBytes(target).toStdString();
    EXPECT_FALSE(changed());
    for (int round = 0; round < 1000 && !window->windowTitle().contains(target); ++round)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(window->windowTitle().contains(target)) << window->windowTitle().toStdString();
}

// The room of the toolbars' buttons and the panes' layout, asked for in pieces where the
// editor's settings are applied and again where the main toolbar is filled anew: each refused
// stops the command with its message before the first toolbar is touched.
TEST_F(RoomChecks, TheToolbarsRoomStandsBeforeTheEditorsSettingsAreApplied)
{
    const auto editorApplied = [this] {
        seam.answerDialog(answerChoiceDialog(true));
        trigger("actionEditor");
    };
    // The toolbars' buttons, the main toolbar first.
    const auto toolbars = [this] {
        QString buttons;
        QList<QToolBar *> bars;
        bars << window->settings.mainToolbar << window->settings.toolbars;
        for (const QToolBar *toolbar : std::as_const(bars)) {
            buttons += QLatin1Char('|');
            for (const QAction *action : toolbar->actions())
                buttons += action->isSeparator() ? QStringLiteral(" -") : QLatin1Char(' ') + action->objectName();
        }
        return buttons;
    };
    const Site sites[] = {
        {"the editor's settings applied", "requireRoomInPieces < Lomed::doSettings", nullptr, editorApplied, toolbars,
         "Editor"},
        {"the main toolbar filled anew", "requireRoomInPieces < fillMainToolbar", nullptr, editorApplied, toolbars,
         "Editor"},
    };
    for (const Site &site : sites)
        expectRefusedAt(
            site, [this] { reset(); }, seam);
}

namespace {

using SpeciesRoomChecks = SpeciesWindowTest;

}   // namespace

// The check of the species names shows its progress in the window's status line: showing the
// line and each of its texts asks for its room first, and refused there the check stops with
// its message, the line as it was.
TEST_F(SpeciesRoomChecks, TheStatusLineOfTheCheckAsksForItsRoom)
{
    const auto status = [this] {
        return QStringLiteral("%1 %2").arg(int(window->ui->label->isVisible())).arg(window->ui->label->text());
    };
    const auto act = [this] {
        answerReplace(ReplaceYes, true);
        trigger("actionPr_fen");
    };
    const Site sites[] = {
        {"the status line shown", "WindowCheckView::showStatus", nullptr, act, status, "Prüfen"},
        {"a text of the status line", "WindowCheckView::setStatusText", nullptr, act,
         [this] { return window->ui->label->text(); }, "Prüfen"},
    };
    const auto reset = [this] {
        window.reset();
        open({QStringLiteral("carex flava|1|"), QStringLiteral("Fagus sylvatica L.|2|"), QStringLiteral("oxalis acetosella||r")});
        window->show();
        QApplication::processEvents();
        cursorTo(3, 0, 1);
    };
    for (const Site &site : sites)
        expectRefusedAt(site, reset, seam);
}

namespace {

// The scripted seam with a note, at each message, of the parts of the reserve held then: "RM"
// both, "-M" the message's part only, "--" neither.
class ReserveNotingSeam : public ScriptedSeam {
public:
    int messageBox(const MessageBoxRequest &request) override
    {
        held << QStringLiteral("%1%2")
                    .arg(QLatin1Char(reserveHeld(ReservePart::Recovery) ? 'R' : '-'))
                    .arg(QLatin1Char(reserveHeld(ReservePart::Message) ? 'M' : '-'));
        return ScriptedSeam::messageBox(request);
    }
    QStringList held;
};

bool reserveWhole()
{
    return reserveHeld(ReservePart::Recovery) && reserveHeld(ReservePart::Message);
}

void giveReserveBack()
{
    releaseReserve(ReservePart::Recovery);
    releaseReserve(ReservePart::Message);
}

}   // namespace

// The memory kept aside for a failed command's recovery: made as a window starts, before its
// setup tells of a setting out of range, made again at a command's start where an earlier
// recovery could not make it, given back part by part as the recovery goes (both parts before
// the message is shown) and made again after it, by the main window's boundary and the other
// windows' alike.
TEST_F(RoomChecks, TheReserveIsMadeAtTheStartAndGivenBackForTheRecovery)
{
    {
        ReserveNotingSeam noting;
        giveReserveBack();
        const QString settingsFile = dir.write(QStringLiteral("lomarixSettings.$vp"), QStringLiteral("tbMainIcoSize           100000\n"));
        const QStringList programOnly{QStringLiteral("lomarix")};
        {
            const Lomed started(nullptr, dir.path(), &programOnly);
            EXPECT_TRUE(reserveWhole());
        }
        QFile::remove(settingsFile);
        EXPECT_EQ(noting.held.value(0), QStringLiteral("RM")) << noting.held.join(QLatin1Char(' ')).toStdString();

        noting.held.clear();
        giveReserveBack();
        bool heldInCommand = false;
        window->runCommand(QStringLiteral("Probe"), [&heldInCommand] {
            heldInCommand = reserveWhole();
            throw std::bad_alloc();
        });
        EXPECT_TRUE(heldInCommand);
        EXPECT_EQ(noting.held, QStringList{QStringLiteral("--")});
        EXPECT_TRUE(reserveWhole());
        noting.held.clear();
        runWindowCommand(window.get(), QStringLiteral("Probe"), [] { throw std::bad_alloc(); });
        EXPECT_EQ(noting.held, QStringList{QStringLiteral("--")});
        EXPECT_TRUE(reserveWhole());
    }
    setInteraction(&seam);
}

// The start that ran out of memory tells so in the room kept for its message: both parts of the
// reserve are given back before the message is shown. A window dropped because its showing
// failed is deleted in the recovery's part of the reserve, given back before its destructor runs.
TEST_F(RoomChecks, AFailedStartAndADroppedWindowTakeTheirRoomFromTheReserve)
{
    {
        ReserveNotingSeam noting;
        ASSERT_TRUE(keepReserve());
        tellFailedStart(std::make_exception_ptr(std::bad_alloc()));
        EXPECT_EQ(noting.held, QStringList{QStringLiteral("--")});
        const QStringList told = noting.shownTexts();
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told.front().startsWith(QStringLiteral("„Programmstart“ wurde abgebrochen: Der Arbeitsspeicher")))
            << told.front().toStdString();
    }
    setInteraction(&seam);

    // Notes, as it goes, whether the recovery's part of the reserve was held.
    struct NotingWidget : QWidget {
        explicit NotingWidget(bool &heldAtDeletion_) : heldAtDeletion(heldAtDeletion_) {}
        ~NotingWidget() override { heldAtDeletion = reserveHeld(ReservePart::Recovery); }
        bool &heldAtDeletion;
    };
    ASSERT_TRUE(keepReserve());
    bool heldAtDeletion = true;
    auto *dropped = new NotingWidget(heldAtDeletion);
    dropped->show();
    dropFailedWindow(dropped);
    EXPECT_FALSE(heldAtDeletion);
    keepReserve();
}

// With the real message boxes: the memory message of a command that ran out is shown in the
// room kept for it, also where every block beyond a small budget is refused. A message shown
// outside a recovery whose room check is refused gives the message's part of the reserve back
// and is shown; refused again after that, it is not shown and the shortage goes to its caller.
TEST_F(RoomChecks, TheMemoryMessageIsShownInTheRoomKeptForIt)
{
    window->show();
    QApplication::processEvents();
    ProgramInteraction real;
    setInteraction(&real);
    QStringList boxes;
    // A box shown is read and closed at once: its run would wait for a person.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&boxes] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            boxes << box->text();
            box->done(QMessageBox::Ok);
        }
    });
    closer.start(0);
    keepReserve();
    limitAllocations(64 << 10, CountedAllocations::EveryBlock);
    window->runCommand(QStringLiteral("Probe"), [] { throw std::bad_alloc(); });
    allocationFailed();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.front().startsWith(QStringLiteral("„Probe“ wurde abgebrochen: Der Arbeitsspeicher"))) << boxes.front().toStdString();

    boxes.clear();
    keepReserve();
    refuseRoomChecks(1, CountedAllocations::Objects, 1);
    showMessage(QStringLiteral("Gespeichert."), ProgramTitle, window.get());
    EXPECT_TRUE(allocationFailed());
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Gespeichert.")});
    EXPECT_FALSE(reserveHeld(ReservePart::Message));

    boxes.clear();
    keepReserve();
    refuseRoomChecks(1, CountedAllocations::Objects, 2);
    EXPECT_THROW(showMessage(QStringLiteral("Gespeichert."), ProgramTitle, window.get()), std::bad_alloc);
    EXPECT_TRUE(allocationFailed());
    EXPECT_TRUE(boxes.isEmpty());
    closer.stop();
    keepReserve();
    setInteraction(&seam);
}
