// Commands that run out of memory part-way: one message, the table as it was, and a window that goes on working.
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QDialog>

#include <functional>
#include <vector>

#include "childprocess.h"
#include "failedallocationcrash.h"
#include "lomed_failure_fixture.h"
#include "lomed_species_fixture.h"
#include "referencetables.h"
#include "filefolder.h"
#include "textbytes.h"
#include "windowcommand.h"

namespace {

// Units U1 (reference relevés 1 and 2) and U2 (3), covers in percent.
const char *const ReferenceText = "T\tEinheit\t\tU1\tU1\tU2\n"
                                  "I\tCode\t\t11\t12\t21\n"
                                  "A\tFagus sylvatica\t\t40\t20\t\n"
                                  "A\tOxalis acetosella\t\t10\t\t\n"
                                  "A\tCarex flava\t\t\t\t50\n"
                                  "A\tPoa annua\t\t\t5\t10\n"
                                  "A\tJuncus effusus\t\t\t\t30\n";

// Whether a window other than the main one is on screen.
bool otherWindowShown(const QWidget &main)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget != &main && widget->isVisible())
            return true;
    return false;
}

// In a forked child: an end by a signal writes where the refused allocation was asked for and
// the stack to the test's error output, for the fault's report.
void reportEndsOfThisChild()
{
    reportCrashesAndFailedAllocationTo(2);
}

// One command of the sweep: its action, its name in the message, what it needs first and its
// dialogs' answers.
struct SweptCommand {
    const char *name;
    const char *action;
    const char *command;   // as the message names it
    std::function<void()> prepare;
    std::function<void(const std::function<void()> &arm)> answers;   // as FailingWindow::Answers
    bool tidies = false;                                             // its undo step may tidy the text pools, which may do without memory
    bool final = false;                                              // it cannot be undone: it ends by emptying the undo lists
};

}   // namespace

class FailingCommands : public FailingWindow {
protected:
    void SetUp() override
    {
        FailingWindow::SetUp();
        referencePath = dir.write(QStringLiteral("referenz.tab"), QString::fromUtf8(ReferenceText));
    }

    // The table as "Speichern" writes it.
    QByteArray savedTable()
    {
        trigger("actionSpeichern");
        return readBytes(tablePath);
    }

    // The one memory message among `texts` (what a failed run showed), naming `command`;
    // empty where there is not exactly one.
    static QString memoryMessage(const QStringList &texts, const char *command)
    {
        const QStringList messages = texts.filter(QStringLiteral("Arbeitsspeicher"));
        EXPECT_EQ(messages.size(), 1) << texts.join(QLatin1Char('|')).toStdString();
        if (messages.size() != 1)
            return QString();
        // After the dialogs the command showed before it failed.
        const QString message = texts.last();
        EXPECT_TRUE(message.startsWith(QStringLiteral("„") + QString::fromUtf8(command) + QStringLiteral("“")))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("Arbeitsspeicher reichte nicht"))) << message.toStdString();
        return message;
    }

    // A failed run left everything as it was `before`, and says so.
    void expectAsBefore(const QString &message, const QByteArray &before)
    {
        EXPECT_TRUE(message.contains(QStringLiteral("Die Tabelle ist unverändert."))) << message.toStdString();
        EXPECT_FALSE(changed());
        EXPECT_EQ(seam.busyDepth, 0);
        EXPECT_FALSE(otherWindowShown(*window));
        ASSERT_EQ(savedTable(), before);
    }

    // The commands of the sweep with their dialogs' answers, which arm the failure as the
    // last dialog is answered.
    std::vector<SweptCommand> sweptCommands()
    {
        const auto determination = [this](DialogAnswer answer) {
            return [this, answer](const std::function<void()> &arm) {
                seam.answerFile(referencePath);
                answerArming(answer, arm);
            };
        };
        // The dialog, then the files: armed as the files are chosen.
        const auto choiceThenFile = [this](DialogAnswer answer, const QString &file) {
            return [this, answer, file](const std::function<void()> &arm) {
                seam.answerDialog(answerChoice(answer));
                seam.answerFiles({file}, arm);
            };
        };
        // The file, then the dialog.
        const auto fileThenChoice = [this](const QString &file, DialogAnswer answer) {
            return [this, answer, file](const std::function<void()> &arm) {
                seam.answerFile(file);
                answerArming(answer, arm);
            };
        };
        // Two relevés of the table again and one new; Carex nigra is new.
        const QString appended = dir.write(QStringLiteral("anhang.tab"),
                                           QStringLiteral("T\tAufnahme\t\tR2\tR7\n"
                                                          "A\tOxalis acetosella\t\t1\t+\n"
                                                          "A\tCarex nigra\t\t\t3\n"));
        // Soil data by relevé number.
        const QString soil = dir.write(QStringLiteral("boden.tab"), QStringLiteral("T\tAufnahme\t\tR1\tR3\tR9\n"
                                                                                   "T\tBoden\t\tSand\tLehm\tTon\n"));
        return {
            {"all values, Jaccard and Bray-Curtis", "actionAufnahmen_bestimmen", "Aufnahmen bestimmen", nullptr,
             determination({-1, determinationChecks({0, 4}), {}, {QStringLiteral("0"), QStringLiteral("0")}, {QStringLiteral("01")}, {}})},
            {"best rank", "actionAufnahmen_bestimmen", "Aufnahmen bestimmen", nullptr,
             determination({-1, determinationChecks({0, 4}), {}, {}, {QStringLiteral("01")}, {}})},
            {"cover transformation, presence of Fagus and Oxalis", "actionDeckungen_transformieren",
             "Deckungen transformieren", nullptr, armingChoice({1, QString(), {0, 2, 0}, {}, {QStringLiteral("11")}, {}})},
            // Group "A" of relevé 1 over the slope "N" of relevé 1: a text replaces a text.
            {"paste of a copied header cell", "actionEinf_gen", "Einfügen",
             [this] {
                 window->gotoCell(RlomCell{KopfDataArea, 1, 0}, true, false, false);
                 trigger("actionKopieren");
                 window->gotoCell(RlomCell{KopfDataArea, 2, 0}, true, false, false);
             },
             nullptr, true},
            {"fill of the slope row from relevé 2", "actionZeilen_ausf_llen", "Zeilen ausfüllen",
             [this] { window->gotoCell(RlomCell{KopfDataArea, 2, 1}, true, false, false); }, nullptr, true},
            {"fill down the marked species cells", "actionSpalten_ausf_llen", "Spalten ausfüllen",
             [this] {
                 window->bufInterface->markPane(RlomCell{ArtDataArea, 0, 0}, true);
                 window->gotoCell(RlomCell{ArtDataArea, 1, 1}, true, false, false);
             },
             nullptr, true},
            {"append of a table as relevés", "actionDateien_anf_gen", "Dateien anfügen", nullptr,
             choiceThenFile({0, QString(), {}, {}, {}, {}}, appended), false, true},
            {"link of soil data by relevé", "actionDateien_verkn_pfen", "Dateien verknüpfen", nullptr,
             fileThenChoice(soil, {-1, QString(), {}, {}, {QStringLiteral("1"), QStringLiteral("1")}, {}}), false, true},
            {"category numbers of Gruppe", "actionNummern_in_Zeile_einsetzen", "Nummern in Zeile einsetzen",
             [this] { window->bufInterface->document()->setLineMarks(QLatin1Char('k'), QStringLiteral("01")); },
             armingChoice({3, QString(), {}, {}, {}, {}})},
        };
    }

    QString referencePath;
};

// Each command runs again and again, its n-th allocation failing, n doubling from 1 until the
// command gets through: every failure leaves one message naming the command and the running
// out of memory, the saved table byte for byte as before, its changed state, no wait cursor
// and no window on screen but the main one; the run that gets through shows that the window
// still answers. The commands that open a result window run under a limit of memory below.
TEST_F(FailingCommands, OutOfMemoryAnywhereInACommandLeavesTheTableAsItWas)
{
    // The jobs run on every core the test has: an allocation failing on a worker thread, or
    // while the workers start, ends the command alike.
    for (const SweptCommand &c : sweptCommands()) {
        SCOPED_TRACE(c.name);
        // What a command that cannot be undone leaves when it gets through.
        QByteArray whole;
        if (c.final) {
            runWhole(c.action, c.prepare, c.answers);
            whole = savedTable();
        }
        SetUp();
        const QByteArray before = savedTable();
        ASSERT_FALSE(changed());
        ASSERT_NE(whole, before);
        QAction *action = nullptr;
        // QAction::trigger guards the action with a QPointer; with this one it allocates no more.
        QPointer<QAction> held;
        const auto findAction = [&] {
            action = window->findChild<QAction *>(QString::fromLatin1(c.action));
            held = action;
        };
        findAction();
        ASSERT_NE(action, nullptr) << c.action;
        bool through = false;
        int failures = 0;
        for (long n = 1; n <= (1L << 22) && !through; n *= 2) {
            SCOPED_TRACE("allocation " + std::to_string(n));
            if (c.prepare)
                c.prepare();
            const std::optional<QStringList> stopped = runStopped(*action, c.answers, n);
            through = !stopped;
            if (through)
                break;
            const QStringList &texts = *stopped;
            if (c.tidies && texts.filter(QStringLiteral("Arbeitsspeicher")).isEmpty()) {
                // Memory ran out where the program does without it, in the tidying of the text
                // pools after the undo step was made: the command got through whole, and Undo
                // takes it back.
                EXPECT_TRUE(changed());
                trigger("actionR_ckg_ngig");
                ASSERT_EQ(savedTable(), before);
                continue;
            }
            ++failures;
            const QString message = memoryMessage(texts, c.command);
            ASSERT_FALSE(message.isEmpty());
            if (c.final && !message.contains(QStringLiteral("Die Tabelle ist unverändert."))) {
                // Memory ran out after the command's last step, in the window's update: the
                // table is the command's whole result, never a part of it, and the message
                // asks to check it.
                EXPECT_TRUE(message.contains(QStringLiteral("prüfen Sie sie vor dem Speichern"))) << message.toStdString();
                EXPECT_TRUE(changed());
                ASSERT_EQ(savedTable(), whole);
                SetUp();
                findAction();
                continue;
            }
            ASSERT_NO_FATAL_FAILURE(expectAsBefore(message, before));
        }
        EXPECT_TRUE(through);
        // The small edits allocate little: the window's update after them sets no style
        // sheet anew, so they may get through at the fourth allocation.
        EXPECT_GE(failures, c.tidies ? 2 : 3);
        // The run that got through did its work.
        EXPECT_TRUE(changed() || otherWindowShown(*window) || seam.shown.size() > 0);
    }
}

// The commands that show their result in a window of their own run under a limit of memory,
// doubled from 1 KB until they get through: every run that the limit stops leaves one message
// naming the command, the saved table byte for byte as before, its changed state, no wait
// cursor and no window on screen but the main one, however far the command came, be it while
// the window's widgets would have been built; the run that gets through shows the result.
TEST_F(FailingCommands, ResultWindowsUnderAMemoryLimitFailBeforeTheirFirstWidget)
{
    QStringList lines;
    const auto withResult = [this, &lines](DialogAnswer answer, bool modal) {
        return [this, &lines, answer, modal](std::size_t budget) {
            seam.answerDialog([answer, budget](QDialog &d) {
                const int result = answerChoice(answer)(d);
                limitAllocations(budget);
                return result;
            });
            if (modal)
                seam.answerDialog(keepLines(lines));
        };
    };
    const struct {
        const char *name;
        const char *action;
        const char *command;   // as the message names it
        std::function<void(std::size_t budget)> answers;
    } cases[] = {
        // Beta: the relevés themselves, between, within and each of the categories of Gruppe.
        {"beta diversity", "actionDiversit_t", "Diversität",
         withResult({1, QStringLiteral("000002222"), {}, {}, {QStringLiteral("01000")}, {}}, true)},
        {"similarity matrix of Höhe and pH", "action_hnlichkeitsmatrix", "Ähnlichkeitsmatrix",
         withResult({-1, QString(), {0, 0}, {}, {QStringLiteral("00011")}, {}}, false)},
        {"synoptic table over Gruppe", "actionKennartentabelle", "Kennartentabelle",
         withResult({0, QString(), {0, 1}, {}, {QStringLiteral("01000")}, {}}, true)},
        {"cross table of Gruppe and Hang", "actionKreuztabelle", "Kreuztabelle",
         withResult({2, QString(), {}, {}, {QStringLiteral("01000"), QStringLiteral("00100")}, {}}, true)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const QByteArray before = savedTable();
        ASSERT_FALSE(changed());
        QAction *const action = window->findChild<QAction *>(QString::fromLatin1(c.action));
        ASSERT_NE(action, nullptr) << c.action;
        const QPointer<QAction> held(action);
        bool through = false;
        int failures = 0;
        for (std::size_t budget = 1024; budget <= (std::size_t(1) << 30) && !through; budget *= 2) {
            SCOPED_TRACE("budget " + std::to_string(budget));
            const int shown = int(seam.shown.size());
            lines.clear();
            c.answers(budget);
            action->trigger();
            through = !allocationFailed();
            if (through)
                break;
            ++failures;
            seam.dropAnswers();
            const QStringList texts = seam.shownTexts().mid(shown);
            const QString message = memoryMessage(texts, c.command);
            ASSERT_FALSE(message.isEmpty());
            ASSERT_NO_FATAL_FAILURE(expectAsBefore(message, before));
        }
        EXPECT_TRUE(through);
        // Stopped while computing and, with the room of the window missing, before building it.
        EXPECT_GE(failures, 4);
        EXPECT_TRUE(!lines.isEmpty() || otherWindowShown(*window));
        EXPECT_FALSE(changed());
        EXPECT_EQ(savedTable(), before);
    }
}

// The commands that are one undo step, their n-th allocation failing (n doubling from 1), and
// under a budget of bytes that stays short (doubling from 1 KB), until they get through: each
// failure is taken back whole, the saved table byte for byte as before and the message saying
// so; a failure the program does without (the tidy of the text pools) leaves the whole
// result, which counts as a change. Under the budget the take-back, the repaint and the
// message find their room in the memory the window keeps aside for them. An object refused
// inside Qt's layout of the panes (a timer its headers start as "Komplement löschen" hides
// columns) leaves a header half updated: the next run's move of the cursor shows whether the
// boundary laid the panes out anew.
TEST_F(FailingCommands, CommandsOfOneUndoStepAreTakenBackWhole)
{
    const struct {
        const char *name;
        const char *action;
        const char *command;
        std::function<void()> prepare;
    } cases[] = {
        {"the cursor's column", "actionSpalte_l_schen", "Spalte löschen",
         [this] { window->gotoCell(RlomCell{ArtDataArea, 1, 1}, true, false, false); }},
        {"the cursor's species row", "actionZeile_l_schen", "Zeile löschen",
         [this] { window->gotoCell(RlomCell{ArtDataArea, 1, 1}, true, false, false); }},
        {"the marked columns but the cursor's", "actionKomplement_l_schen", "Komplement löschen",
         [this] {
             window->gotoCell(RlomCell{ArtDataArea, 0, 1}, true, false, false);
             window->bufInterface->document()->setLineMarks(QLatin1Char('c'), QStringLiteral("01"));
         }},
    };
    // In a child process: a failure inside Qt's own functions (the command's window update)
    // may leave Qt's state broken for the windows of later tests.
    const ChildReport report = runInChild([] { return true; }, [&] {
        reportEndsOfThisChild();
        const auto sweep = [&] {
        for (const bool budget : {false, true})
            for (const auto &c : cases) {
                SCOPED_TRACE(std::string(c.name) + (budget ? ", budget" : ", n-th allocation"));
                SetUp();
                const QByteArray before = savedTable();
                QAction *action = window->findChild<QAction *>(QString::fromLatin1(c.action));
                ASSERT_NE(action, nullptr);
                // QAction::trigger guards the action with a QPointer; with this one it allocates no more.
                QPointer<QAction> held(action);
                bool through = false;
                int failures = 0;
                for (long n = 1; n <= (1L << 20) && !through; n *= 2) {
                    SCOPED_TRACE("allocation or KB " + std::to_string(n));
                    c.prepare();
                    const int shown = int(seam.shown.size());
                    if (budget)
                        limitAllocations(std::size_t(n) << 10);
                    else
                        failAllocation(n);
                    action->trigger();
                    through = !allocationFailed();
                    if (through)
                        break;
                    const QStringList texts = seam.shownTexts().mid(shown);
                    if (texts.filter(QStringLiteral("Arbeitsspeicher")).isEmpty()) {
                        EXPECT_TRUE(changed());
                        SetUp();
                        action = window->findChild<QAction *>(QString::fromLatin1(c.action));
                        held = action;
                        continue;
                    }
                    ++failures;
                    const QString message = memoryMessage(texts, c.command);
                    ASSERT_FALSE(message.isEmpty());
                    ASSERT_NO_FATAL_FAILURE(expectAsBefore(message, before));
                }
                EXPECT_TRUE(through);
                // A deletion frees more than it takes: a budget may stop none of its runs.
                EXPECT_GE(failures, budget ? 0 : 3);
                EXPECT_TRUE(changed());
                EXPECT_NE(savedTable(), before);
            }
        };
        sweep();
        return QByteArray(::testing::Test::HasFailure() ? "failed" : "ok"); });
    ASSERT_TRUE(report.finished);
    EXPECT_EQ(report.text, QByteArray("ok"));
}

// The commands that keep the rows they rewrite whole in their record, under a budget of
// every heap block (Qt's lists and the record's own arrays among them) from the moment their
// dialog is answered, 1 KB doubling until they get through: "Deckungen transformieren" in each
// of its ways (codes recoded, the value as a number or a code, ranks as numbers or codes) over
// every species row, and the edits of one undo step. A run that tells of the shortage is taken
// back whole: the record names only rows it holds, and the saved table is byte for byte as
// before. In a child process: a take-back that reads a row the record lacks ends it.
TEST_F(FailingCommands, RecordsOfWholeRowsAreTakenBackUnderABudgetOfEveryBlock)
{
    const auto transform = [this](int radio, const QList<int> &combos) -> Answers {
        return armingChoice({radio, QString(), combos, {}, {QStringLiteral("111111")}, {}});
    };
    const struct {
        const char *name;
        const char *action;
        const char *command;
        std::function<void()> prepare;
        Answers answers;
    } cases[] = {
        // Input in percent; output Braun-Blanquet; methods root and classes; ranks and 1/(n-rank+1).
        {"codes recoded", "actionDeckungen_transformieren", "Deckungen transformieren", nullptr, transform(0, {2, 0})},
        {"values as numbers", "actionDeckungen_transformieren", "Deckungen transformieren", nullptr, transform(1, {2, 0, 2})},
        {"values as codes", "actionDeckungen_transformieren", "Deckungen transformieren", nullptr, transform(2, {2, 0, 1})},
        {"ranks as numbers", "actionDeckungen_transformieren", "Deckungen transformieren", nullptr, transform(3, {2, 0, -1, 0})},
        {"ranks as codes", "actionDeckungen_transformieren", "Deckungen transformieren", nullptr, transform(4, {2, 0, -1, 2})},
        {"fill of the slope row", "actionZeilen_ausf_llen", "Zeilen ausfüllen",
         [this] { window->gotoCell(RlomCell{KopfDataArea, 2, 1}, true, false, false); }, nullptr},
        {"category numbers of Gruppe", "actionNummern_in_Zeile_einsetzen", "Nummern in Zeile einsetzen",
         [this] { window->bufInterface->document()->setLineMarks(QLatin1Char('k'), QStringLiteral("01")); },
         armingChoice({3, QString(), {}, {}, {}, {}})},
    };
    const ChildReport report = runInChild([] { return true; }, [&] {
        reportEndsOfThisChild();
        const auto sweep = [&] {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            SetUp();
            const QByteArray before = savedTable();
            QAction *action = window->findChild<QAction *>(QString::fromLatin1(c.action));
            ASSERT_NE(action, nullptr);
            QPointer<QAction> held(action);
            bool through = false;
            int stopped = 0;
            for (std::size_t budget = 1024; budget <= (std::size_t(1) << 26) && !through; budget *= 2) {
                SCOPED_TRACE("budget " + std::to_string(budget));
                if (c.prepare)
                    c.prepare();
                const int shown = int(seam.shown.size());
                const auto arm = [budget] { limitAllocations(budget, CountedAllocations::EveryBlock); };
                if (c.answers)
                    c.answers(arm);
                else
                    arm();
                action->trigger();
                through = !allocationFailed();
                seam.dropAnswers();
                if (through)
                    break;
                const QStringList texts = seam.shownTexts().mid(shown);
                if (texts.filter(QStringLiteral("Arbeitsspeicher")).isEmpty()) {
                    // Where the program does without the memory (the tidy of the text pools,
                    // the panes' painting): the command got through.
                    SetUp();
                    action = window->findChild<QAction *>(QString::fromLatin1(c.action));
                    held = action;
                    continue;
                }
                ++stopped;
                const QString message = memoryMessage(texts, c.command);
                ASSERT_FALSE(message.isEmpty());
                ASSERT_NO_FATAL_FAILURE(expectAsBefore(message, before));
            }
            EXPECT_TRUE(through);
            EXPECT_GE(stopped, 3);
            EXPECT_NE(savedTable(), before);
        }
        };
        sweep();
        return QByteArray(::testing::Test::HasFailure() ? "failed" : "ok"); });
    ASSERT_TRUE(report.finished);
    EXPECT_EQ(report.text, QByteArray("ok"));
}

// Inserting a row or a column and the quick sorts make sure of the room the panes' repaint
// takes before they change anything: under a budget below it each stops with one message, the
// table byte for byte as it was and not counted as changed. In a child process, as above.
TEST_F(FailingCommands, InsertingAndSortingShortOfRoomStopBeforeAnythingChanges)
{
    const struct {
        const char *action;
        const char *command;
    } cases[] = {
        {"actionZeile_einf_gen", "Zeile einfügen"},
        {"actionSpalte_einf_gen", "Spalte einfügen"},
        {"actionZeilen_sortieren", "Zeilen sortieren"},
        {"actionSpalten_sortieren", "Spalten sortieren"},
    };
    const ChildReport report = runInChild([] { return true; }, [&] {
        reportEndsOfThisChild();
        for (const auto &c : cases) {
            SCOPED_TRACE(c.action);
            SetUp();
            window->gotoCell(RlomCell{ArtDataArea, 1, 1}, true, false, false);
            const QByteArray before = savedTable();
            QAction *action = window->findChild<QAction *>(QString::fromLatin1(c.action));
            EXPECT_NE(action, nullptr);
            if (!action)
                continue;
            const QPointer<QAction> held(action);
            const int shown = int(seam.shown.size());
            limitAllocations(std::size_t(256) << 10);
            action->trigger();
            EXPECT_TRUE(allocationFailed());
            const QString message = memoryMessage(seam.shownTexts().mid(shown), c.command);
            if (!message.isEmpty())
                expectAsBefore(message, before);
        }
        return QByteArray(::testing::Test::HasFailure() ? "failed" : "ok"); });
    ASSERT_TRUE(report.finished);
    EXPECT_EQ(report.text, QByteArray("ok"));
}

// The boundaries of the main window and of the other windows, any n-th heap block refused on
// the way into a command (Qt's own blocks too: its widgets use what malloc answers without
// looking), the command then failing after it showed a window: the boundary takes no block
// inside Qt to note the windows (the list of Qt's top-level widgets did, and ended the
// program), the window the command showed is hidden again, and at most one message names
// the command. In a child process: an end there is the fault the test looks for.
TEST_F(FailingCommands, BoundariesNoteTheWindowsACommandShowsWithoutAskingQt)
{
    const ChildReport report = runInChild([] { return true; }, [&] {
        reportEndsOfThisChild();
        QStringList faults;
        for (const bool mainWindow : {true, false}) {
            bool reached = false;
            for (long n = 1; n <= 64 && !reached; ++n) {
                QPointer<QWidget> opened;
                const auto command = [&] {
                    // The command began before the refused block: the way in is done.
                    reached = countedAllocations() < n;
                    allocationFailed();
                    opened = new QWidget;
                    opened->resize(200, 100);
                    opened->show();
                    throw std::bad_alloc();
                };
                const int shown = int(seam.shown.size());
                failAllocation(n, CountedAllocations::EveryBlock);
                if (mainWindow)
                    window->runCommand(QStringLiteral("Probe"), command);
                else
                    runWindowCommand(window.get(), QStringLiteral("Probe"), command);
                allocationFailed();
                const QString where = QStringLiteral(" (%1, block %2)").arg(mainWindow ? "main window" : "other window").arg(n);
                if (opened && opened->isVisible())
                    faults << QStringLiteral("the window the command showed stayed") + where;
                delete opened;
                if (seam.shownTexts().mid(shown).filter(QStringLiteral("„Probe“")).size() > 1)
                    faults << QStringLiteral("more than one message") + where;
            }
            if (!reached)
                faults << QStringLiteral("the way in took more than 64 blocks");
        }
        return faults.join(QLatin1Char('\n')).toUtf8(); });
    ASSERT_TRUE(report.finished) << "the child ended";
    EXPECT_EQ(report.text, QByteArray());
}

// A dialog whose modal run an exception ended (one thrown inside its event loop, as a refused
// block inside Qt's handling of an event does) is dropped and the exception goes on: the
// dialog's record of its run's event loop points into the stack the exception unwound, and
// the drop must not wake that loop.
TEST_F(FailingCommands, ADialogWhoseModalRunAnExceptionEndedIsDroppedWithoutItsLoop)
{
    const ChildReport report = runInChild([] { return true; }, [&] {
        reportEndsOfThisChild();
        QStringList faults;
        for (int run = 0; run < 20; ++run) {
            seam.answerDialog([](QDialog &dialog) {
                QTimer::singleShot(0, &dialog, [] { throw std::bad_alloc(); });
                return dialog.exec();
            });
            auto *dialog = new QDialog(window.get());
            const QPointer<QDialog> held(dialog);
            bool thrown = false;
            try {
                execOrDrop(dialog, QStringLiteral("Probe"));
            } catch (const std::bad_alloc &) {
                thrown = true;
            }
            if (!thrown)
                faults << QStringLiteral("the exception did not reach the caller");
            if (held)
                faults << QStringLiteral("the dialog was not dropped");
        }
        return faults.join(QLatin1Char('\n')).toUtf8(); });
    ASSERT_TRUE(report.finished) << "the child ended";
    EXPECT_EQ(report.text, QByteArray());
}

// The table named at the start (once the window is on screen) is read as "Öffnen" reads it, its n-th allocation failing,
// n doubling from 1 until it is read: each failure is one message naming "Öffnen", the empty
// table the window came up with is the one shown and counts as unchanged when the message
// says so, no wait cursor is left, and the settings written at the end keep the cell size.
TEST_F(FailingCommands, TableNamedAtTheStartIsReadThroughTheCommandsBoundary)
{
    const QStringList programOnly{QStringLiteral("lomarix")};
    bool through = false;
    int failures = 0;
    for (long n = 1; n <= (1L << 22) && !through; n *= 2) {
        SCOPED_TRACE("allocation " + std::to_string(n));
        window.reset();
        window = std::make_unique<Lomed>(nullptr, dir.path(), &programOnly);
        window->resize(900, 600);
        const int rowsBefore = kopfRows() + doc().artRowCount();
        const int shown = int(seam.shown.size());
        failAllocation(n);
        window->openAtStart(tablePath);
        through = !allocationFailed();
        if (through)
            break;
        const QStringList messages = seam.shownTexts().mid(shown).filter(QStringLiteral("Arbeitsspeicher"));
        if (messages.isEmpty()) {
            // Where the program does without the memory: the table was read.
            EXPECT_EQ(doc().columnCount(), 6);
            continue;
        }
        ++failures;
        ASSERT_EQ(messages.size(), 1);
        const QString &message = messages.front();
        EXPECT_TRUE(message.startsWith(QStringLiteral("„Öffnen“"))) << message.toStdString();
        EXPECT_EQ(seam.busyDepth, 0);
        if (message.contains(QStringLiteral("Die Tabelle ist unverändert."))) {
            EXPECT_FALSE(changed());
            EXPECT_EQ(kopfRows() + doc().artRowCount(), rowsBefore);
        } else {
            EXPECT_TRUE(changed());
        }
        // Closing writes the settings; the cell size stays what the panes take.
        window->saveSettingsOnClose = true;
        if (changed())
            seam.answerButton(QMessageBox::No);
        window->close();
        const QStringList size = window->settings.getValue(window->settings.tbCellDim).split(QLatin1Char(','));
        ASSERT_EQ(size.size(), 2);
        EXPECT_GT(size.at(0).toInt(), 0);
        EXPECT_GT(size.at(1).toInt(), 0);
    }
    EXPECT_TRUE(through);
    EXPECT_GE(failures, 3);
    EXPECT_EQ(doc().columnCount(), 6);
    EXPECT_FALSE(changed());
    window.reset();
    SetUp();
}

namespace {

// A table of `columns` relevés of five species, the covers in percent varying along them.
QString wideTable(const QString &headLabel, int columns)
{
    QString text = QStringLiteral("T\t") + headLabel + QStringLiteral("\t");
    for (int c = 0; c < columns; ++c)
        text += QStringLiteral("\tR%1").arg(c + 1);
    text += QLatin1Char('\n');
    const char *const species[] = {"Fagus sylvatica", "Oxalis acetosella", "Carex flava", "Poa annua",
                                   "Juncus effusus"};
    for (int s = 0; s < 5; ++s) {
        text += QStringLiteral("A\t") + QString::fromLatin1(species[s]) + QLatin1Char('\t');
        for (int c = 0; c < columns; ++c)
            text += (c + s) % 3 == 0 ? QStringLiteral("\t") : QStringLiteral("\t%1").arg((c * 7 + s * 13) % 90 + 1);
        text += QLatin1Char('\n');
    }
    return text;
}

}   // namespace

// Under a real limit of the address space, as a user's machine has it: the determination of
// every value of 3,000 relevés against 3,000 by Jaccard and Bray-Curtis needs 2 x 3,000 x
// 3,000 values, which it refuses at once, naming what it needs; the table stays as it was,
// and the best rank, which fits, runs afterwards under the same limit.
TEST_F(FailingCommands, DeterminationOfEveryValueBeyondTheMemoryLeftIsRefusedAtOnce)
{
    if (!MemoryCanBeLimited)
        GTEST_SKIP() << "AddressSanitizer ends the program when memory runs out";
    constexpr int Releves = 3000;
    seam.answerFile(dir.write(QStringLiteral("breit.tab"), wideTable(QStringLiteral("Aufnahme"), Releves)));
    trigger("action_ffnen");
    ASSERT_EQ(doc().columnCount(), Releves);
    const QString reference = dir.write(QStringLiteral("breit_ref.tab"), wideTable(QStringLiteral("Einheit"), Releves));
    const QByteArray before = savedTable();
    const QString needed = fileSizeText(qint64(2) * Releves * Releves * qint64(sizeof(double)));
    const ChildReport report = runInChild([] { return limitMemory(96 << 20); }, [&] {
        QStringList seen;
        seam.answerFile(reference);
        seam.answerDialog(answerChoice({-1, determinationChecks({0, 4}), {}, {QStringLiteral("0"), QStringLiteral("0")},
                                        {QStringLiteral("01")}, {}}));
        trigger("actionAufnahmen_bestimmen");
        seen << seam.shown.last().text << QString::number(changed()) << QString::number(savedTable() == before)
               << QString::number(seam.busyDepth) << QString::number(otherWindowShown(*window));
        const int rows = kopfRows();
        seam.answerFile(reference);
        seam.answerDialog(answerChoice({-1, determinationChecks({0, 4}), {}, {}, {}, {}}));
        trigger("actionAufnahmen_bestimmen");
        seen << QString::number(kopfRows() > rows) << seam.shown.last().text;
        return seen.join(QLatin1Char('\n')).toUtf8(); });
    if (!report.prepared)
        GTEST_SKIP() << "the address space could not be limited";
    ASSERT_TRUE(report.finished) << report.text.toStdString();
    const QStringList told = QString::fromUtf8(report.text).split(QLatin1Char('\n'));
    ASSERT_GE(told.size(), 7) << report.text.toStdString();
    EXPECT_TRUE(told.at(0).startsWith(QStringLiteral("„Aufnahmen bestimmen“ wurde nicht ausgeführt: Der Arbeitsspeicher "
                                                     "reicht nicht aus. Das Ergebnis bräuchte etwa ")
                                      + needed))
        << told.at(0).toStdString();
    EXPECT_EQ(told.at(1), QStringLiteral("Die Tabelle ist unverändert."));
    EXPECT_EQ(told.mid(2, 4), QStringList({"0", "1", "0", "0"})) << report.text.toStdString();
    // The best rank either got through or ran out of memory as well, with the table as it was.
    if (told.at(6) == QStringLiteral("0")) {
        EXPECT_EQ(told.mid(7), QStringList({QStringLiteral("„Aufnahmen bestimmen“ wurde abgebrochen: Der Arbeitsspeicher "
                                                           "reichte nicht aus."),
                                            QStringLiteral("Die Tabelle ist unverändert.")}));
    }
}

// A determination stopped anywhere after its dialog leaves nothing behind that changes its next
// run: run again with memory back, it writes what a run in a window of its own writes.
TEST_F(FailingCommands, DeterminationRunAgainAfterAStopWritesWhatAWholeRunWrites)
{
    const Answers bestByJaccard = [this](const std::function<void()> &arm) {
        seam.answerFile(dir.write(QStringLiteral("referenz_eindeutig.tab"), QString::fromUtf8(UniqueBestReferenceText)));
        answerArming({-1, determinationChecks({0}), {}, {}, {QStringLiteral("01")}, {}}, arm);
    };
    runWhole("actionAufnahmen_bestimmen", nullptr, bestByJaccard);
    const QByteArray whole = savedTable();
    ASSERT_EQ(kopfValues(kopfRows() - 4), QStringList({"1", "2", "1", "3", "3", "3"}));
    // In a child process: a failure inside Qt's own functions may leave Qt's state broken for
    // the windows of later tests.
    const ChildReport report = runInChild([] { return true; }, [&] {
        reportEndsOfThisChild();
        int stops = 0;
        for (long n = 1; n <= (1L << 20); n *= 2) {
            SCOPED_TRACE("allocation " + std::to_string(n));
            SetUp();
            QAction *action = window->findChild<QAction *>(QStringLiteral("actionAufnahmen_bestimmen"));
            if (!runStopped(*action, bestByJaccard, n))
                break;
            ++stops;
            bestByJaccard([] {});
            trigger("actionAufnahmen_bestimmen");
            EXPECT_EQ(savedTable(), whole);
        }
        EXPECT_GE(stops, 3);
        return QByteArray(::testing::Test::HasFailure() ? "failed" : "ok"); });
    ASSERT_TRUE(report.finished) << report.text.toStdString();
    EXPECT_EQ(report.text, QByteArray("ok"));
}

namespace {

using FailingSpeciesCommands = SpeciesWindowTest;

}   // namespace

// The species commands that switch the wait cursor on and off around their questions, their
// n-th allocation failing, n doubling from 1 until they get through: no wait cursor is left
// after the message, and the message says what became of the table: "unverändert" only where
// the saved table is byte for byte as before and not counted as changed, else it counts as
// changed. "Kürzel für Artnamen", one undo step, is taken back whole. "Prüfen" opens a choice
// dialog: an object refused inside Qt's building of one of its widgets (which Qt cannot take
// back) must leave no freed widget among the application's widgets, which the next window's
// change of language walks.
TEST_F(FailingSpeciesCommands, StoppedCommandsLeaveNoWaitCursorAndTellWhatBecameOfTheTable)
{
    const QStringList table{"carex flava|1|", "Fagus sylvatica L.|2|", "oxalis acetosella||r"};
    const struct {
        const char *action;
        const char *command;
        std::function<void()> answers;
        bool wholeOrNothing;
    } cases[] = {
        {"actionK_rzel_f_r_Artnamen", "Kürzel für Artnamen", [this] { seam.answerText(QStringLiteral("4 4")); }, true},
        {"actionAutoren_entfernen", "Autoren entfernen", nullptr, true},
        {"actionPr_fen", "Prüfen",
         [this] {
             cursorTo(3, 0, 1);
             answerReplace(ReplaceYes, true);
         },
         false},
    };
    const QString path = dir.path(QStringLiteral("arten.tab"));
    const auto saved = [&] {
        trigger("actionSpeichern");
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const ChildReport report = runInChild([] { return true; }, [&] {
        reportEndsOfThisChild();
        const auto sweep = [&] {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.action);
            open(table);
            const QByteArray before = saved();
            bool through = false;
            int failures = 0;
            for (long n = 1; n <= (1L << 22) && !through; n *= 2) {
                SCOPED_TRACE("allocation " + std::to_string(n));
                open(table);
                if (c.answers)
                    c.answers();
                QAction *const action = window->findChild<QAction *>(QString::fromLatin1(c.action));
                const QPointer<QAction> held(action);
                const int shown = int(seam.shown.size());
                failAllocation(n);
                action->trigger();
                through = !allocationFailed();
                if (through)
                    break;
                seam.dropAnswers();
                const QStringList messages = seam.shownTexts().mid(shown).filter(QStringLiteral("Arbeitsspeicher"));
                if (messages.isEmpty())
                    continue;   // where the program does without the memory
                ++failures;
                ASSERT_EQ(messages.size(), 1);
                const QString &message = messages.front();
                EXPECT_TRUE(message.startsWith(QStringLiteral("„") + QString::fromUtf8(c.command) + QStringLiteral("“")))
                    << message.toStdString();
                EXPECT_EQ(seam.busyDepth, 0) << message.toStdString();
                const bool unchanged = message.contains(QStringLiteral("Die Tabelle ist unverändert."));
                if (c.wholeOrNothing) {
                    EXPECT_TRUE(unchanged) << message.toStdString();
                }
                if (unchanged) {
                    EXPECT_FALSE(changed());
                    ASSERT_EQ(saved(), before);
                } else {
                    EXPECT_TRUE(changed());
                }
            }
            EXPECT_TRUE(through);
            EXPECT_GE(failures, 3);
        }
        };
        sweep();
        return QByteArray(::testing::Test::HasFailure() ? "failed" : "ok"); });
    ASSERT_TRUE(report.finished);
    EXPECT_EQ(report.text, QByteArray("ok"));
}
