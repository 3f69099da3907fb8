// The way back from a failed command that every boundary shares, and the window builder that makes sure of a window's room before its first widget.
#include <QDialog>
#include <QPointer>
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "memoryrefusal.h"
#include "memoryreserve.h"
#include "messages.h"
#include "roomchecks.h"
#include "scriptedseam.h"
#include "windowcommand.h"

namespace {

// Which parts of the reserve are held: "RM" both, "-M" the message part alone, "--" neither.
QString reserveState()
{
    return QString(reserveHeld(ReservePart::Recovery) ? QLatin1Char('R') : QLatin1Char('-'))
           + QLatin1Char(reserveHeld(ReservePart::Message) ? 'M' : '-');
}

// A boundary's take-back that notes what it met at each step.
class NotingTakeBack final : public FailureTakeBack {
public:
    NotingTakeBack(const ScriptedSeam &scripted, QWidget *opened, bool failingMessage)
        : seam(scripted), window(opened), messageFails(failingMessage)
    {
    }

    void takeBack(WindowsShownDuring &shown) noexcept override
    {
        steps << QStringLiteral("take back ") + reserveState();
        shown.hideThem();
        steps << QStringLiteral("window %1").arg(window->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"));
    }

    QString message() const override
    {
        steps << QStringLiteral("message ") + reserveState();
        if (messageFails)
            throw std::bad_alloc();
        return QStringLiteral("Probe misslungen.");
    }

    void told() noexcept override { steps << QStringLiteral("told after %1 shown").arg(seam.shown.size()); }

    mutable QStringList steps;

private:
    const ScriptedSeam &seam;
    QWidget *window;
    const bool messageFails;
};

// A dialog that counts how often one was built.
class CountedDialog : public QDialog {
public:
    explicit CountedDialog(QWidget *parent) : QDialog(parent) { ++built; }
    static inline int built = 0;
};

// Refuses every room check while it lives, as a shortage would, and puts the watch back after.
class RoomRefused {
public:
    RoomRefused() : before(roomCheckWatch())
    {
        RoomCheckWatch refusing = before;
        refusing.asked = [](std::size_t) noexcept { return true; };
        watchRoomChecks(refusing);
    }
    ~RoomRefused() { watchRoomChecks(before); }
    RoomRefused(const RoomRefused &) = delete;
    RoomRefused &operator=(const RoomRefused &) = delete;

private:
    RoomCheckWatch before;
};

}   // namespace

// Each step finds its part of the reserve given back, the windows the command opened are hidden
// by the take-back, the message (or its failure) comes before the note that it was told, and the
// reserve is made again at the end.
TEST(FailureRecovery, TakesEachStepInOrderOnItsPartOfTheReserve)
{
    struct Case {
        bool messageFails;
        QStringList steps;
        int shown;
    };
    const Case cases[] = {
        {false,
         {QStringLiteral("take back -M"), QStringLiteral("window hidden"), QStringLiteral("message --"),
          QStringLiteral("told after 1 shown")},
         1},
        {true,
         {QStringLiteral("take back -M"), QStringLiteral("window hidden"), QStringLiteral("message --"),
          QStringLiteral("told after 0 shown")},
         0},
    };
    for (const Case &c : cases) {
        ScriptedSeam seam;
        watchShownWindows();
        ASSERT_TRUE(keepReserve());
        QWidget owner;
        QDialog opened;
        NotingTakeBack hook(seam, &opened, c.messageFails);
        {
            WindowsShownDuring shown;
            opened.show();
            recoverFromFailure(&owner, hook, shown);
        }
        EXPECT_EQ(hook.steps, c.steps) << "message fails: " << c.messageFails;
        EXPECT_EQ(reserveState(), QStringLiteral("RM"));
        ASSERT_EQ(seam.shown.size(), c.shown);
        if (c.shown > 0) {
            EXPECT_EQ(seam.shown[0].kind, QStringLiteral("message"));
            EXPECT_EQ(seam.shown[0].title, ProgramTitle);
            EXPECT_EQ(seam.shown[0].text, QStringLiteral("Probe misslungen."));
        }
    }
}

// The other windows' boundary says that the table is unchanged, counts the stop as a shortage
// told (an outer command that goes on went on short of memory), and hides what the command showed.
TEST(FailureRecovery, TheWindowsBoundaryTellsTheStopAndHidesWhatTheCommandShowed)
{
    ScriptedSeam seam;
    watchShownWindows();
    ASSERT_TRUE(keepReserve());
    QWidget owner;
    QDialog opened;
    const long toldBefore = shortagesTold();
    runWindowCommand(&owner, QStringLiteral("Probe"), [&opened] {
        opened.show();
        throw std::runtime_error("kaputt");
    });
    EXPECT_FALSE(opened.isVisible());
    EXPECT_EQ(shortagesTold(), toldBefore + 1);
    EXPECT_EQ(reserveState(), QStringLiteral("RM"));
    ASSERT_EQ(seam.shown.size(), 1);
    EXPECT_EQ(seam.shown[0].text, QStringLiteral("„Probe“ wurde wegen eines Fehlers im Programm abgebrochen.\n"
                                                 "Technische Angabe: kaputt\nDie Tabelle ist unverändert."));
}

// A window whose room is refused is not built; one built is handed over as asked: kept for the
// caller, shown, or run modally through the seam under its name.
TEST(OpenWindow, BuildsOnlyWithItsRoomAndHandsTheWindowOverAsAsked)
{
    ScriptedSeam seam;
    QWidget owner;
    const int builtBefore = CountedDialog::built;
    {
        const RoomRefused refused;
        EXPECT_THROW(openWindow<CountedDialog>(WindowRun::Shown, QStringLiteral("Probe"), &owner), std::bad_alloc);
    }
    EXPECT_EQ(CountedDialog::built, builtBefore);

    struct Case {
        WindowRun run;
        bool visible;
        qsizetype dialogs;   // modal runs the seam saw
    };
    const Case cases[] = {{WindowRun::Built, false, 0}, {WindowRun::Shown, true, 0}, {WindowRun::Modal, false, 1}};
    for (const Case &c : cases) {
        seam.shown.clear();
        if (c.run == WindowRun::Modal)
            seam.answerDialog(int(QDialog::Accepted));
        CountedDialog *window = openWindow<CountedDialog>(c.run, QStringLiteral("Probe"), &owner);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->parentWidget(), &owner);
        EXPECT_EQ(window->isVisible(), c.visible) << int(c.run);
        ASSERT_EQ(seam.shown.size(), c.dialogs) << int(c.run);
        if (c.dialogs > 0) {
            EXPECT_EQ(seam.shown[0].kind, QStringLiteral("dialog"));
            EXPECT_EQ(seam.shown[0].text, QStringLiteral("Probe"));
        }
        delete window;
    }
    EXPECT_EQ(CountedDialog::built, builtBefore + 3);
}

// A modal run that an exception ends takes the window away and lets the exception go on.
TEST(OpenWindow, AModalRunThatFailsDropsTheWindow)
{
    ScriptedSeam seam;
    QWidget owner;
    ASSERT_TRUE(keepReserve());
    QPointer<QDialog> window = openWindow<QDialog>(WindowRun::Built, QString(), &owner);
    seam.answerDialog([](QDialog &) -> int { throw std::bad_alloc(); });
    EXPECT_THROW(runWindow(window, WindowRun::Modal, QStringLiteral("Probe")), std::bad_alloc);
    EXPECT_TRUE(window.isNull());
    keepReserve();
}

// A failed event stops the innermost command or wait it came in, and only that one: a result
// window's own command that was told of it leaves the analysis waiting on the window to go on,
// so the user gets one message for one stop; a failure outside the inner command still stops
// the wait around it.
TEST(FailureRecovery, AFailedEventStopsOnlyTheInnermostCommandItCameIn)
{
    struct Case {
        bool failsInsideTheWindowsCommand;
        bool failsInTheWaitAlone;
        bool waitStops;
        int messages;
    };
    const Case cases[] = {
        {true, false, false, 1},
        {false, true, true, 0},
        {true, true, true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.failsInsideTheWindowsCommand << c.failsInTheWaitAlone);
        ScriptedSeam seam;
        QWidget owner;
        ASSERT_TRUE(keepReserve());
        auto *window = new QDialog(&owner);
        seam.answerDialog([&](QDialog &dialog) -> int {
            if (c.failsInTheWaitAlone)
                noteEventFailure(std::make_exception_ptr(std::bad_alloc()));
            runWindowCommand(&dialog, QStringLiteral("Schließen"), [&] {
                if (c.failsInsideTheWindowsCommand)
                    noteEventFailure(std::make_exception_ptr(std::bad_alloc()));
            });
            return QDialog::Rejected;
        });
        bool stopped = false;
        try {
            execOrDrop(window, QStringLiteral("Ergebnis"));
        } catch (const std::bad_alloc &) {
            stopped = true;
        }
        EXPECT_EQ(stopped, c.waitStops);
        // The dialog's own run through the seam comes first, then the messages.
        ASSERT_EQ(seam.shown.size(), 1 + c.messages);
        if (c.messages == 1) {
            EXPECT_TRUE(seam.shown[1].text.startsWith(QStringLiteral("„Schließen“ wurde abgebrochen")));
        }
        if (!stopped)
            delete window;
        keepReserve();
    }
}
