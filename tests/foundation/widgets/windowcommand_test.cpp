// The way back from a failed command that every boundary shares.
#include <QDialog>
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "memoryrefusal.h"
#include "memoryreserve.h"
#include "messages.h"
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
