// Every action of the main window pressed on a saved table: the table counts as changed, and the save question asks, exactly when saving it again would write other bytes.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "filefolder.h"
#include "filerequest.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomed.h"
#include "lomedform.h"
#include "walkseam.h"
#include "walkwindow.h"
#include "windowchanged.h"

namespace {

// The actions that put another table in the window (a new one, a file read or imported, a
// table made of other files): the state they leave is the new table's, checked against what
// its own file holds.
const char *const replacingActions[] = {
    "actionNeu",
    "actionNeu_ab_Vorlage",
    "action_ffnen",
    "action1",
    "action2",
    "action3",
    "actionImport",
    "actionDateien_anf_gen",
};

// The action that ends the program's settings and closes the window.
const QString closingAction = QStringLiteral("actionReset_all");

struct SweepPass {
    const char *name;
    WalkSeam::Policy policy;
    RlomCell cursor;                                    // table coordinates
    QList<int> markedKopfRows;                          // header rows marked before each action
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;   // held while each action runs
};

class ChangedStateSweep : public WalkWindowTest {
protected:
    ChangedStateSweep() : WalkWindowTest(QStringLiteral("changed")) {}

    // The demonstration table read afresh through the open command, which marks it saved,
    // with the pass's marks and cursor.
    void reopen(const SweepPass &pass) { reopenTable(false, pass.cursor, pass.markedKopfRows); }

    // The bytes a save of the window's table writes.
    QByteArray savedBytes(LomBuf &table)
    {
        FileRequest out;
        out.name = dir.filePath(QStringLiteral("saved-again.tab"));
        out.mode = SaveAs;
        out.trim = true;
        QFile::remove(out.name);
        if (!table.writeFile(&out))
            return QByteArrayLiteral("(not written)");
        return readBytes(out.name);
    }

    // The bytes a save writes of the table the window's own file holds; empty without a file.
    QByteArray ownFileBytes()
    {
        if (doc().fileName().isEmpty() || !QFileInfo::exists(doc().fileName()))
            return {};
        LomBuf fromFile(&window->settings, window->speciesDb);
        FileRequest in;
        in.name = doc().fileName();
        in.mode = OpenTable;
        if (!fromFile.readFile(&in))
            return {};
        return savedBytes(fromFile);
    }

    // Whether the save question comes, as "Neu" asks it before the table goes; answered No.
    bool saveQuestionAsked()
    {
        seam->startAction();
        seam->policy = WalkSeam::Policy::Reopen;
        if (!window->isVisible())
            window->show();
        window->findChild<QAction *>(QStringLiteral("actionNeu"))->trigger();
        for (const QString &text : seam->messageTexts())
            if (text.contains(QLatin1String("Speichern?")))
                return true;
        return false;
    }

    static bool replaces(const QString &name)
    {
        for (const char *action : replacingActions)
            if (name == QLatin1String(action))
                return true;
        return false;
    }

    // What the action left, checked: the reason of each fault.
    QStringList faultsAfter(const QString &name, const QByteArray &before)
    {
        QStringList faults;
        const bool changed = windowChanged(*window);
        const QByteArray after = savedBytes(doc());
        bool same = after == before;
        if (replaces(name)) {
            // A table that counts as saved is what its file holds (a new table has none).
            const QByteArray own = ownFileBytes();
            same = own.isEmpty() ? !changed : own == after;
        }
        bool saysUnchanged = false;
        for (const QString &text : seam->messageTexts())
            if (text.contains(QLatin1String("unverändert")))
                saysUnchanged = true;
        if (changed && same)
            faults << QStringLiteral("counts as changed, but a save writes the same bytes");
        if (!changed && !same)
            faults << QStringLiteral("changed the table but does not count it as changed");
        if (saysUnchanged && after != before && !replaces(name))
            faults << QStringLiteral("says the table is unchanged, but a save writes other bytes");
        const bool asked = saveQuestionAsked();
        if (asked != changed)
            faults << QStringLiteral("the save question %1").arg(asked ? QStringLiteral("asks") : QStringLiteral("does not ask"));
        return faults;
    }

    // Presses every action once over the saved table, as the pass says.
    void sweep(const SweepPass &pass)
    {
        QList<QAction *> actions;
        for (QAction *action : window->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly))
            if (action->objectName().startsWith(QLatin1String("action")))
                actions << action;
        ASSERT_EQ(actions.size(), Ui_Lomed::actionNames().size()) << "the sweep would miss or add actions";
        for (QAction *action : std::as_const(actions)) {
            const QString name = action->objectName();
            if (name == closingAction)
                continue;
            reopen(pass);
            ASSERT_FALSE(windowChanged(*window)) << "the table read afresh counts as changed";
            const QByteArray before = savedBytes(doc());
            seam->startAction();
            seam->policy = pass.policy;
            seam->modifiers = pass.modifiers;
            action->trigger();
            seam->modifiers = Qt::NoModifier;
            QApplication::sendPostedEvents();
            closeSideWindows();
            for (const QString &fault : faultsAfter(name, before))
                ADD_FAILURE() << name.toStdString() << " (" << pass.name << ") " << fault.toStdString();
        }
    }
};

}   // namespace

// Cancel everywhere: a cancelled dialog changes nothing, and says so.
TEST_F(ChangedStateSweep, EveryActionCancelled)
{
    sweep({"cancelled", WalkSeam::Policy::Cancel, RlomCell{2, 0, 0}, {}});
}

// OK on every dialog's defaults, from a cover value.
TEST_F(ChangedStateSweep, EveryActionOnItsDefaults)
{
    sweep({"on defaults", WalkSeam::Policy::Defaults, RlomCell{4, 1, 0}, {}});
}

// The same with three numeric header rows marked, so that the statistics, graphs and
// summaries have data to work on.
TEST_F(ChangedStateSweep, EveryActionOnItsDefaultsWithMarkedRows)
{
    sweep({"on defaults, rows marked", WalkSeam::Policy::Defaults, RlomCell{4, 1, 0}, {3, 4, 7}});
}

// Shift held: the variants it selects.
TEST_F(ChangedStateSweep, EveryActionWithShiftHeld)
{
    sweep({"Shift held", WalkSeam::Policy::Defaults, RlomCell{4, 1, 0}, {3, 4, 7}, Qt::ShiftModifier});
}
