// Every action of the main window pressed in turn over a fresh table: cancelled, on its defaults, with marked rows, on an empty table and with Shift held.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <unistd.h>

#include "../table/tablefixture.h"
#include "filefolder.h"
#include "filerequest.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomed.h"
#include "lomedform.h"
#include "lomfindreplace.h"
#include "lomgraph.h"
#include "lomsettings.h"
#include "lomtable.h"
#include "readmegaps.h"
#include "testpaths.h"
#include "textcatalogue.h"
#include "walkseam.h"
#include "walkwindow.h"

namespace {

// Actions whose command gives a fixed notice by design: the name the notice shows after
// "Noch nicht implementiert: " when the dialogs are cancelled and when they are answered
// on their defaults (empty: no notice).
struct DesignedNotice {
    const char *action;
    const char *cancelled;
    const char *defaults;
};
const DesignedNotice designedNotices[] = {
    {"actionArten_nach_Datei_ordnen", "Arten nach Datei ordnen", "Arten nach Datei ordnen"},
    {"actionKSBzyklisch", "KSBzyklisch", "KSBzyklisch"},
    {"actioncfZyklisch", "CfZyklisch", "CfZyklisch"},
    {"actionImpressum", "Referenzen", "Referenzen"},
    {"actionListe_der_Tastenk_rzel", "Shortcuts", "Shortcuts"},
    {"actionReservierte_Zus_tze", "reservierte Zusätze", "reservierte Zusätze"},
    {"actionArtenNachZW", "nach Zeigerwerten markieren", "nach Zeigerwerten markieren"},
    {"actionRoteListe", "nach RL markieren", "nach RL markieren"},
    {"actionBasisdaten_abfragen", "Basisdaten abfragen", "Basisdaten abfragen"},
    {"actionRote_Liste_auswerten", "Rote Liste", "Rote Liste"},
    {"actionDeckungscodes_definieren", "Deckungscodes definieren", "Deckungscodes definieren"},
    {"actionDeckungscodes_definieren_2", "Deckungscodes definieren", "Deckungscodes definieren"},
    {"actionKarte_w_hlen", "Karte wählen", "Karte wählen"},
    // The first choice of their dialogs is one that is not available.
    {"actionGeometrische_Daten", "", "Alles ausser XYZ importieren"},
    {"actionDatenbank_f_r_Arten", "", "benützen"},
};


// The gaps the walk does not meet by pressing the menu: choices and buttons inside dialogs
// that give a notice or say that they compute nothing, and dialogs whose answers are not
// used. The README lists them beside the walk's notices.
const char *const gapsInsideDialogs[] = {
    "kumulieren",
    "klassieren",
    "skalieren",
    "moving functiom",
    "Zuordnen: Spalten (Kopfdaten) --> Referenz",
    "Ähnlichkeiten zwischen Spalten (Kopfdaten)",
    "Ähnlichkeiten zwischen Arten",
    "Ähnlichkeiten zwischen Aufnahmen",
    "Operatoren (ausser -x) und zusammengesetzte Funktionen",
    "Ersetzen",   // the formula function
    "Affinitäten der Arten berechnet diese Version nicht.",
    // Dialogs whose answers are not used.
    "Zusätze",
    "Eingabehilfen",
    "Zeigerwert-Dateien bearbeiten",
    "Datenbank für Angaben",
    "Externe Datenbanken",
    "Dateien bearbeiten",
    "ANOVA",
    // Graph settings that open a dialog and keep nothing of it.
    "Biplot: Vektoren einrichten",
    "Karte einrichten",
    // Buttons and choices of the graph's dialogs that nothing reads: the buttons of
    // "Grafik ergänzen, bearbeiten" without a function, its choice of species scores, and
    // the palette button whose word its handler does not know.
    "Zurücksetzen auf Wahl im Editor",
    "Layout laden von Datei",
    "Keine Species scores",
    "Species scores rechnen (=Standard)",
    "Species scores aus Resultattabelle",
    "Form anpassen",
};

// The button handlers of the choice dialogs that keep no answer: the buttons that call
// them are found in the descriptors of the sources.
const char *const handlersWithoutAnswer[] = {"doScale", "doGradient", "doTrans", "doSelect vectors"};

// What Undo does right after an action that changed the table: the action is one undo
// step (Undo gives back the table exactly as it was before), or it emptied the undo list
// (Undo changes nothing). Never a table mixed of both.
enum class UndoKind {
    OneStep,
    Clears,
    // One step when the command writes or empties cells or deletes rows or columns, the
    // lists emptied when it inserts rows or columns.
    ByWhatItChanges
};
struct UndoClass {
    const char *action;
    UndoKind kind;
};
const UndoClass undoClasses[] = {
    // Cell values: fill, numbering, content operations, row types, species names.
    {"actionZeilen_ausf_llen", UndoKind::OneStep},
    {"actionSpalten_ausf_llen", UndoKind::OneStep},
    {"actionNummern_in_Spalte_einsetzen", UndoKind::OneStep},
    {"actionNummern_in_Zeile_einsetzen", UndoKind::ByWhatItChanges},   // category numbers add two rows
    {"actionFelder_bearbeiten", UndoKind::OneStep},
    {"actionFelder_entfernen", UndoKind::OneStep},
    {"actionZeilentyp_ndern", UndoKind::OneStep},
    {"actionDeckungen_transformieren", UndoKind::OneStep},
    {"actionMarkierte_Zeilen_bezeichnen", UndoKind::OneStep},
    {"actionAutoren_entfernen", UndoKind::OneStep},
    {"actionAutoren_erg_nzen", UndoKind::OneStep},
    {"actionK_rzel_f_r_Artnamen", UndoKind::OneStep},
    {"actionLokalnamen_einsetzen", UndoKind::OneStep},
    {"actionEinf_genMenu", UndoKind::OneStep},
    // Delete and cut: emptied cells, or removed rows and columns with their cells.
    {"actionL_schen", UndoKind::OneStep},
    {"actionL_schen_Menu", UndoKind::OneStep},
    {"actionAusschneiden", UndoKind::OneStep},
    {"actionZeile_l_schen", UndoKind::OneStep},
    {"actionSpalte_l_schen", UndoKind::OneStep},
    {"actionKomplement_l_schen", UndoKind::OneStep},
    // Their dialogs insert (the lists emptied) or delete (one step).
    {"actionZeilen_einf_gen_l_schen", UndoKind::ByWhatItChanges},
    {"actionSpalten_einf_gen_l_schen", UndoKind::ByWhatItChanges},
    // Rows or columns moved, inserted or removed, or a table read.
    {"actionZeilen_sortieren", UndoKind::Clears},
    {"actionSpalten_sortieren", UndoKind::Clears},
    {"actionZeilen_sortMenu", UndoKind::Clears},
    {"actionSpalten_sortMenu", UndoKind::Clears},
    {"actionZeilen_verschmelzen", UndoKind::Clears},
    {"actionSpalten_verschmelzen", UndoKind::Clears},
    {"actionKopfdaten_aufteilen", UndoKind::Clears},
    {"actionZeile_einf_gen", UndoKind::Clears},
    {"actionSpalte_einf_gen", UndoKind::Clears},
    {"actionFelder_hinzuf_gen", UndoKind::Clears},
    {"actionEinf_gen", UndoKind::Clears},
    {"actionZeilen_transformieren", UndoKind::Clears},
    {"actionArtvorkommen_auswerten", UndoKind::Clears},
    {"actionAufnahmen_bestimmen", UndoKind::Clears},
    {"actionDiversit_t", UndoKind::Clears},
    {"actionTurnover", UndoKind::Clears},
    {"actionDateien_anf_gen", UndoKind::Clears},
    {"actionDateien_verkn_pfen", UndoKind::Clears},
    {"actionImport", UndoKind::Clears},
    {"actionNeu", UndoKind::Clears},
    {"actionNeu_ab_Vorlage", UndoKind::Clears},
    {"action_ffnen", UndoKind::Clears},
    {"action1", UndoKind::Clears},   // the recent files
    {"action2", UndoKind::Clears},
    {"action3", UndoKind::Clears},
};

// The action that has no command: choosing it changes nothing and shows nothing.
const QString actionWithoutCommand = QStringLiteral("actionKarte_anzeigen");

const QString noticePrefix = QStringLiteral("Noch nicht implementiert: ");

// The action running now, for the crash report; written before the action starts.
char runningAction[256] = "";

// A crash in an action names the action before the program ends as it would have.
extern "C" void reportCrash(int signal)
{
    const char head[] = "FAILED: the program crashed in ";
    (void)!write(2, head, sizeof head - 1);
    (void)!write(2, runningAction, strnlen(runningAction, sizeof runningAction));
    (void)!write(2, "\n", 1);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Ends the test program, naming the action, when an action runs past its time or crashes.
class Watchdog {
public:
    Watchdog() : thread([this] { watch(); })
    {
        for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL})
            std::signal(signal, reportCrash);
    }
    ~Watchdog()
    {
        for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL})
            std::signal(signal, SIG_DFL);
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        thread.join();
    }
    void arm(const std::string &name, std::chrono::seconds limit)
    {
        std::lock_guard<std::mutex> lock(mutex);
        action = name;
        std::snprintf(runningAction, sizeof runningAction, "%s", name.c_str());
        seconds = limit;
        deadline = std::chrono::steady_clock::now() + limit;
        armed = true;
        wake.notify_all();
    }
    void disarm()
    {
        std::lock_guard<std::mutex> lock(mutex);
        armed = false;
    }

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (!stopping) {
            if (!armed) {
                wake.wait(lock);
            } else if (wake.wait_until(lock, deadline) == std::cv_status::timeout && armed
                       && std::chrono::steady_clock::now() >= deadline) {
                std::fprintf(stderr, "FAILED: %s did not finish within %lld seconds\n", action.c_str(),
                             static_cast<long long>(seconds.count()));
                std::fflush(stderr);
                std::_Exit(1);
            }
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::string action;
    std::chrono::seconds seconds{0};
    std::chrono::steady_clock::time_point deadline;
    bool armed = false;
    bool stopping = false;
    std::thread thread;
};

// One walk through the actions: how every question is answered and what each action starts from.
struct WalkPass {
    const char *name;
    WalkSeam::Policy policy;
    RlomCell cursor;                                    // table coordinates
    QList<int> markedKopfRows;                          // header rows marked before each action
    bool emptyTable = false;                            // a new empty table instead of the demonstration table
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;   // held while each action runs
};

class ActionWalk : public WalkWindowTest {
protected:
    ActionWalk() : WalkWindowTest(QStringLiteral("walk")) {}

    // The pass's table made afresh through the new or open command, with its marks and the
    // cursor on its cell.
    void reopen(const WalkPass &pass)
    {
        reopenTable(pass.emptyTable, pass.cursor, pass.markedKopfRows);
        if (!pass.emptyTable) {
            EXPECT_GT(doc().artRowCount(), 100) << "the demonstration table did not open again";
        }
    }

    // What is open after an action that should not be: modal dialogs, and windows other than
    // the result, graph and find windows.
    QStringList leftOpen() const
    {
        QStringList open;
        if (QWidget *modal = QApplication::activeModalWidget())
            open << QStringLiteral("the modal window \"%1\"").arg(modal->windowTitle());
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget == window.get() || !widget->isVisible())
                continue;
            const bool sideWindow = qobject_cast<lomTable *>(widget) || qobject_cast<lomGraph *>(widget)
                                    || qobject_cast<lomFindReplace *>(widget);
            if (!sideWindow || widget->isModal())
                open << QStringLiteral("the window \"%1\" (%2)")
                            .arg(widget->windowTitle(), QString::fromLatin1(widget->metaObject()->className()));
        }
        return open;
    }

    // The windows the action showed without a title of their own, by name or class (a
    // message box without one gets the program's name from the real seam).
    QStringList untitledWindows() const
    {
        QStringList untitled;
        for (const WalkSeam::Shown &shown : std::as_const(seam->shown))
            if (shown.kind == QLatin1String("dialog") && shown.title.trimmed().isEmpty())
                untitled << shown.text;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget != window.get() && widget->isVisible() && widget->windowTitle().trimmed().isEmpty())
                untitled << QString::fromLatin1(widget->metaObject()->className());
        return untitled;
    }

    // Writes the table with the program's writer, reads it into a fresh document and names
    // the first cell that did not come back; empty when every cell came back.
    QString roundTripFault()
    {
        const WalkSeam::Policy policy = seam->policy;
        const qsizetype shownBefore = seam->shown.size();
        seam->policy = WalkSeam::Policy::Reopen;
        const QString fault = compareWithWritten();
        seam->policy = policy;
        if (fault.isEmpty() && seam->shown.size() > shownBefore)
            return QStringLiteral("writing and reading the table asked \"%1\"").arg(seam->shown.at(shownBefore).text);
        return fault;
    }

    QString compareWithWritten()
    {
        FileRequest out;
        out.name = dir.filePath(QStringLiteral("roundtrip.tab"));
        out.mode = SaveAs;
        if (!doc().writeFile(&out))
            return QStringLiteral("the table could not be written");
        LomBuf back(&window->settings, window->speciesDb);
        FileRequest in;
        in.name = out.name;
        in.mode = OpenTable;
        if (!back.readFile(&in))
            return QStringLiteral("the written table could not be read");
        if (back.kopfRowCount() != doc().kopfRowCount() || back.artRowCount() != doc().artRowCount())
            return QStringLiteral("%1 header and %2 species rows came back as %3 and %4")
                .arg(doc().kopfRowCount())
                .arg(doc().artRowCount())
                .arg(back.kopfRowCount())
                .arg(back.artRowCount());
        for (int area = 1; area <= 4; ++area) {
            for (int row = 0; row < doc().rowCount(area); ++row) {
                const int width = std::max(doc().rowLength(area, row), back.rowLength(area, row));
                for (int col = 0; col < width; ++col) {
                    const RlomCell cell{area, row, col};
                    if (doc().getCellText(cell) != back.getCellText(cell))
                        return QStringLiteral("cell %1/%2/%3 \"%4\" came back as \"%5\"")
                            .arg(area)
                            .arg(row)
                            .arg(col)
                            .arg(doc().getCellText(cell), back.getCellText(cell));
                }
            }
        }
        return {};
    }

    // Every row of the table, area by area, for comparing whole tables.
    QStringList tableRows() const
    {
        QStringList rows;
        for (int area = 1; area <= 4; ++area)
            for (int row = 0; row < doc().rowCount(area); ++row) {
                QStringList cells;
                for (int col = 0; col < doc().rowLength(area, row); ++col)
                    cells << doc().getCellText(RlomCell{area, row, col});
                rows << QString::number(area) + QLatin1Char(':') + cells.join(QLatin1Char('\t'));
            }
        return rows;
    }

    // Presses Undo after an action that changed the table and checks the table against
    // the action's class; an action that changes the table must have one.
    void undoAfter(const QString &name, const std::string &where, const QStringList &before)
    {
        const QStringList after = tableRows();
        if (after == before || !window->isVisible())
            return;
        const WalkSeam::Policy policy = seam->policy;
        seam->policy = WalkSeam::Policy::Reopen;
        window->findChild<QAction *>(QStringLiteral("actionR_ckg_ngig"))->trigger();
        seam->policy = policy;
        const QStringList undone = tableRows();
        const char *result = undone == before ? "restored" : undone == after ? "unchanged"
                                                                             : "mixed";
        if (qEnvironmentVariableIsSet("LOM_WALK_UNDO"))
            std::printf("[ undo     ] %s %s\n", where.c_str(), result);
        const UndoClass *found = nullptr;
        for (const UndoClass &entry : undoClasses)
            if (name == QLatin1String(entry.action))
                found = &entry;
        if (!found) {
            ADD_FAILURE() << where << " changed the table but has no undo class; Undo left it " << result;
            return;
        }
        if (found->kind == UndoKind::OneStep)
            EXPECT_EQ(undone, before) << where << ": Undo did not give back the table before the action";
        else if (found->kind == UndoKind::Clears)
            EXPECT_EQ(undone, after) << where << ": Undo changed the table after an action that empties the list";
        else
            EXPECT_TRUE(undone == before || undone == after) << where << ": Undo left a table mixed of before and after";
    }

    // Every cell of the table, for the action that must change nothing.
    QStringList allCells() const
    {
        QStringList cells;
        for (int area = 1; area <= 4; ++area)
            for (int row = 0; row < doc().rowCount(area); ++row)
                for (int col = 0; col < doc().rowLength(area, row); ++col)
                    cells << doc().getCellText(RlomCell{area, row, col});
        return cells;
    }

    // The notices an action gave by design under the policy.
    static QStringList designedNotice(const QString &action, WalkSeam::Policy policy)
    {
        for (const DesignedNotice &notice : designedNotices) {
            if (action != QLatin1String(notice.action))
                continue;
            const char *name = policy == WalkSeam::Policy::Cancel ? notice.cancelled : notice.defaults;
            return *name ? QStringList{noticePrefix + QString::fromUtf8(name)} : QStringList();
        }
        return {};
    }

    // What the action showed and the windows it left beside the main window, one line each
    // (LOM_WALK_VERBOSE set).
    void listShown(const QString &action) const
    {
        for (const WalkSeam::Shown &shown : std::as_const(seam->shown)) {
            QString text = shown.text.left(150);
            text.replace(QLatin1Char('\n'), QLatin1Char('|'));
            std::printf("  %s %s: [%s] %s\n", qPrintable(action), qPrintable(shown.kind),
                        qPrintable(shown.title), qPrintable(text));
        }
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget != window.get() && widget->isVisible())
                std::printf("  %s window: [%s] %s\n", qPrintable(action), qPrintable(widget->windowTitle()),
                            widget->metaObject()->className());
    }

    // The notices an action gave are those of its design, each named in the README's list of
    // what the program does not do; no dialog was unknown to the catalogue.
    void expectDesignedNotices(const QString &name, const std::string &where, WalkSeam::Policy policy,
                               const QSet<QString> &gaps)
    {
        QStringList notices;
        for (const QString &text : seam->messageTexts()) {
            if (text.startsWith(noticePrefix)) {
                notices << text;
                EXPECT_TRUE(gaps.contains(text.mid(noticePrefix.size()).simplified()))
                    << where << ": the README's list of what the program does not do misses \""
                    << text.mid(noticePrefix.size()).toStdString() << "\"";
            }
            EXPECT_FALSE(text.contains(QLatin1String("Unbekannter Dialog"))) << where << ": " << text.toStdString();
        }
        EXPECT_EQ(notices.join(QLatin1Char('|')).toStdString(),
                  designedNotice(name, policy).join(QLatin1Char('|')).toStdString())
            << where << " gave other notices than its design";
    }

    // The pass's actions in all and its slowest action.
    static void printTimes(const WalkPass &pass, QList<QPair<qint64, QString>> &times)
    {
        std::sort(times.begin(), times.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        qint64 total = 0;
        for (const auto &time : std::as_const(times))
            total += time.first;
        std::printf("[ walk     ] %s: %lld actions in %lld ms; slowest %s %lld ms\n", pass.name,
                    static_cast<long long>(times.size()), static_cast<long long>(total),
                    times.isEmpty() ? "" : qPrintable(times.first().second),
                    static_cast<long long>(times.isEmpty() ? 0 : times.first().first));
    }

    // Presses every action of the form once as the pass says, each over its table made
    // afresh; reports each fault with its action.
    void walk(const WalkPass &pass)
    {
        const WalkSeam::Policy policy = pass.policy;
        QList<QAction *> actions;
        QStringList names;
        for (QAction *action : window->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly))
            if (action->objectName().startsWith(QLatin1String("action"))) {
                actions << action;
                names << action->objectName();
            }
        ASSERT_EQ(names.join(QLatin1Char(' ')).toStdString(), Ui_Lomed::actionNames().join(QLatin1Char(' ')).toStdString())
            << "the walk would miss or add actions";

        const bool verbose = qEnvironmentVariableIsSet("LOM_WALK_VERBOSE");
        const QSet<QString> gaps = readmeGaps();
        Watchdog watchdog;
        QList<QPair<qint64, QString>> times;
        for (QAction *action : std::as_const(actions)) {
            const QString name = action->objectName();
            reopen(pass);
            const QStringList before = name == actionWithoutCommand ? allCells() : QStringList();
            const QStringList rowsBefore = tableRows();
            seam->startAction();
            seam->policy = policy;
            QElapsedTimer clock;
            clock.start();
            const std::string where = name.toStdString() + " (" + pass.name + ")";
            watchdog.arm(where, std::chrono::seconds(30));
            seam->modifiers = pass.modifiers;
            action->trigger();
            seam->modifiers = Qt::NoModifier;
            QApplication::sendPostedEvents();
            watchdog.disarm();
            times.append({clock.elapsed(), name});
            if (verbose)
                listShown(name);

            for (const QString &note : std::as_const(seam->notes))
                std::printf("[ note     ] %s: %s\n", where.c_str(), qPrintable(note));
            for (const QString &fault : std::as_const(seam->faults))
                ADD_FAILURE() << where << ": " << fault.toStdString();
            for (const QString &open : leftOpen())
                ADD_FAILURE() << where << " left open " << open.toStdString();
            for (const QString &untitled : untitledWindows())
                ADD_FAILURE() << where << " showed a window without a title: " << untitled.toStdString();
            EXPECT_EQ(seam->busyDepth, 0) << where << " left the wait cursor on";
            if (!window->isVisible() && name != QLatin1String("actionReset_all"))
                ADD_FAILURE() << where << " closed the main window";

            expectDesignedNotices(name, where, policy, gaps);
            if (name == actionWithoutCommand) {
                EXPECT_TRUE(seam->shown.isEmpty()) << where << " showed " << seam->shown.first().text.toStdString();
                EXPECT_EQ(allCells(), before) << where << " changed the table";
            }
            const QString fault = roundTripFault();
            EXPECT_TRUE(fault.isEmpty()) << where << " left a table that does not come back from its file: "
                                         << fault.toStdString();
            undoAfter(name, where, rowsBefore);
            closeSideWindows();
        }

        printTimes(pass, times);
    }
};

}   // namespace

// Cancel everywhere, from a header cell: every action either stops cleanly or runs on
// without asking.
TEST_F(ActionWalk, EveryActionCancelled)
{
    walk({"cancelled", WalkSeam::Policy::Cancel, RlomCell{2, 0, 0}, {}});
}

// OK on every dialog's defaults, from a cover value of a species: every command runs.
TEST_F(ActionWalk, EveryActionOnItsDefaults)
{
    walk({"on defaults", WalkSeam::Policy::Defaults, RlomCell{4, 1, 0}, {}});
}

// The same with three numeric header rows marked, so that the statistics, graphs and
// summaries have data to work on.
TEST_F(ActionWalk, EveryActionOnItsDefaultsWithMarkedRows)
{
    walk({"on defaults, rows marked", WalkSeam::Policy::Defaults, RlomCell{4, 1, 0}, {3, 4, 7}});
}

// A new empty table, as the program starts without a file: nothing may assume rows or
// relevés.
TEST_F(ActionWalk, EveryActionOnAnEmptyTable)
{
    walk({"empty table, cancelled", WalkSeam::Policy::Cancel, RlomCell{2, 0, 0}, {}, true});
    walk({"empty table, on defaults", WalkSeam::Policy::Defaults, RlomCell{4, 0, 0}, {}, true});
}

// Shift held: the variants it selects (descending sorts, inserting after the line, the
// check set-up, row statistics by formula).
TEST_F(ActionWalk, EveryActionWithShiftHeld)
{
    walk({"Shift held", WalkSeam::Policy::Defaults, RlomCell{4, 1, 0}, {3, 4, 7}, false, Qt::ShiftModifier});
}

// The README lists every menu entry, dialog choice and button that only gives a notice,
// keeps no answer or changes nothing, and nothing else: the entries come from the walk's
// notices, the notices and answerless buttons in the sources, the buttons that show
// "(noch nicht implementiert)" and the choices shown disabled (ticked or not) in the dialogs
// of the catalogue and of the sources, also where the program's insert items disable a
// catalogue entry, and the graph window's actions that have no command.
TEST(ReadmeGaps, ListEveryEntryThatGivesOnlyANoticeOrKeepsNoAnswer)
{
    QSet<QString> expected;
    for (const DesignedNotice &notice : designedNotices)
        for (const char *name : {notice.cancelled, notice.defaults})
            if (*name)
                expected.insert(QString::fromUtf8(name));
    for (const char *name : gapsInsideDialogs)
        expected.insert(QString::fromUtf8(name));
    lomSettings settings;
    LomBuf doc(&settings, nullptr);
    expected.insert(QStringLiteral("Karte anzeigen"));   // actionWithoutCommand

    const QStringList sources = programSources();
    ASSERT_GT(sources.size(), 50) << "the sources were not found under " << sourceDir().toStdString();
    static const QRegularExpression notice(QStringLiteral("notImplemented\\(\\s*QStringLiteral\\(\"([^\"]+)\"\\)"));
    QString handlers;
    for (const char *handler : handlersWithoutAnswer)
        handlers += (handlers.isEmpty() ? QString() : QStringLiteral("|")) + QRegularExpression::escape(QString::fromLatin1(handler));
    const QRegularExpression answerless(QStringLiteral(";(?:<[^>]*>)*([^;<>\"]+)<(?:%1)[ >]").arg(handlers));
    QStringList descriptors;
    const TextMap shippedDialogs = catalogueDialogs(readText(sourceDir() + QStringLiteral("/data/lomarixDlg.$ms")).split(QLatin1Char('\n')));
    int filledDescriptors = 0;
    for (const QString &text : sources) {
        for (auto match = notice.globalMatch(text); match.hasNext();)
            expected.insert(match.next().captured(1));
        for (auto match = answerless.globalMatch(text); match.hasNext();)
            expected.insert(match.next().captured(1));
        descriptors << sourceDescriptors(text);
        // Catalogue dialogs whose entries the program's insert items disable.
        const QStringList filled = insertedDescriptors(text, shippedDialogs);
        filledDescriptors += int(filled.size());
        descriptors << filled;
    }
    EXPECT_GT(filledDescriptors, 0) << "no catalogue dialog filled with disabling items was found";
    // The dialogs of the catalogue beside the program and of the one compiled in.
    for (const QString &path : {sourceDir() + QStringLiteral("/data/lomarixDlg.$ms"), BuiltInCataloguePath}) {
        const QStringList dialogs = catalogueDescriptors(readText(path).split(QLatin1Char('\n')));
        EXPECT_GT(dialogs.size(), 100) << "the catalogue " << path.toStdString() << " was not read";
        descriptors << dialogs;
    }
    int shownGaps = 0;
    for (const QString &descriptor : std::as_const(descriptors)) {
        for (const QString &gap : descriptorGaps(descriptor)) {
            expected.insert(gap);
            ++shownGaps;
        }
    }
    EXPECT_GT(shownGaps, 0) << "no descriptor of the program was read";

    // The graph window's actions whose command the window does not have.
    fillTable(doc, {"F|x||1|2|3", "F|y||2|1|3"}, {"A|Poa annua||1|2|3"});
    doc.markLine('k', 0);
    doc.markLine('k', 1);
    lomGraph graph(GraphScatter, &settings, &doc, nullptr, nullptr);
    int connected = 0;
    for (QAction *action : std::as_const(graph.actions)) {
        if (QObject::disconnect(action, SIGNAL(triggered()), &graph, nullptr))
            ++connected;
        else
            expected.insert(action->text());
    }
    EXPECT_GT(connected, 10);

    const QSet<QString> listed = readmeGaps();
    ASSERT_FALSE(listed.isEmpty()) << "README.md has no list of what the program does not do";
    QStringList missing = QStringList(expected.cbegin(), expected.cend());
    missing.erase(std::remove_if(missing.begin(), missing.end(), [&](const QString &n) { return listed.contains(n); }),
                  missing.end());
    QStringList extra = QStringList(listed.cbegin(), listed.cend());
    extra.erase(std::remove_if(extra.begin(), extra.end(), [&](const QString &n) { return expected.contains(n); }),
                extra.end());
    missing.sort();
    extra.sort();
    EXPECT_TRUE(missing.isEmpty()) << "the README does not list: \"" << missing.join(QStringLiteral("\", \"")).toStdString() << "\"";
    EXPECT_TRUE(extra.isEmpty()) << "the README lists what the program no longer lacks: \""
                                 << extra.join(QStringLiteral("\", \"")).toStdString() << "\"";
}
