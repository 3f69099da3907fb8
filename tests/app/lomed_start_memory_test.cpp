// The program's start with memory short from the window's showing on: it ends with the memory message, or a line on standard error, and a failure code, never inside the C++ runtime.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <functional>
#include <string>

#include "childprocess.h"
#include "failingallocation.h"
#include "filefolder.h"
#include "lomed.h"
#include "memoryshortage.h"
#include "scriptedseam.h"
#include "testpaths.h"

namespace {

// What a start in a child process came to.
struct StartOutcome {
    bool finished = false;   // the child ended normally, not by a signal or std::terminate
    QByteArray text;         // "through", "shown", or "ended" with what the user was told
};

// Builds the window over a program folder of its own (not short of memory: the window's
// construction is the program's before), then in a child process shows it and opens `table`
// with memory short as `arm` makes it.
class StartShortOfMemory {
public:
    StartShortOfMemory()
    {
        const QString source = programDir();
        QFile::link(source + QStringLiteral("/lomarixDlg.$ms"), dir.filePath(QStringLiteral("lomarixDlg.$ms")));
        QFile::link(source + QStringLiteral("/DB"), dir.filePath(QStringLiteral("DB")));
        table = dir.filePath(QStringLiteral("start.tab"));
        writeOrFail(table, "T\tAufnahme\t\tR1\tR2\nA\tFagus sylvatica\t\t3\t1\n");
        const QStringList arguments{QStringLiteral("lomarix")};
        window = std::make_unique<Lomed>(nullptr, dir.path(), &arguments);
        window->saveSettingsOnClose = false;
        window->resize(900, 600);
    }

    StartOutcome run(const std::function<void()> &arm)
    {
        const QString errors = dir.filePath(QStringLiteral("stderr.txt"));
        const ChildReport report = runInChild([] { alarm(20); return true; }, [&]() -> QByteArray {
            // Standard error into a file, read once the start is over.
            const int file = ::open(QFile::encodeName(errors).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (file < 0 || ::dup2(file, STDERR_FILENO) < 0)
                return "no standard error";
            arm();
            const bool shown = window->showAndOpen(table);
            const bool failed = allocationFailed();
            if (!failed && shown)
                return "through";
            if (shown)
                return "shown";
            const QStringList told = seam.shownTexts().filter(QStringLiteral("Arbeitsspeicher"));
            return "ended; messages: " + told.join(QLatin1Char('|')).toUtf8() + "; standard error: " + readBytes(errors); });
        return {report.finished, report.text};
    }

    // A seam whose messages can be refused, as when not even the message's window can be had.
    struct Seam : ScriptedSeam {
        bool refuseMessages = false;
        int messageBox(const MessageBoxRequest &request) override
        {
            if (refuseMessages)
                throw std::bad_alloc();
            return ScriptedSeam::messageBox(request);
        }
    } seam;
    QTemporaryDir dir;
    QString table;
    std::unique_ptr<Lomed> window;
};

}   // namespace

// The first showing and painting of the window, with memory short by budgets from nothing and
// 1 KB doubling, every heap block counted, and with the n-th of the program's objects failing
// (n = 1, 2, 4 …), each in a child process of its own, until a start gets through: no start
// ends in the C++ runtime (std::terminate) or by a signal. One that stops tells the user once,
// with the memory message naming the program's start, or, where not even that could be shown,
// with a line on standard error, and answers false, so that the program ends with a failure code.
TEST(LomedStart, AStartShortOfMemoryEndsWithTheMemoryMessage)
{
    StartShortOfMemory start;
    const CountedAllocations counted = heapCallsRefusable() ? CountedAllocations::EveryBlock : CountedAllocations::Objects;
    int ended = 0;
    const auto sweep = [&](const std::string &kind, long first, long (*next)(long), const std::function<void(long)> &arm) {
        bool through = false;
        for (long k = first; !through && k < (1L << 30); k = next(k)) {
            SCOPED_TRACE(kind + " " + std::to_string(k));
            const StartOutcome outcome = start.run([&] { arm(k); });
            ASSERT_TRUE(outcome.finished) << outcome.text.toStdString();
            through = outcome.text == "through";
            // Memory that ran out while the table was read is the opening's, told by its boundary.
            if (through || outcome.text == "shown")
                continue;
            ++ended;
            const QString text = QString::fromUtf8(outcome.text);
            const bool told = text.contains(QStringLiteral("messages: „Programmstart“ wurde abgebrochen: Der Arbeitsspeicher reichte nicht aus."));
            const bool written = text.contains(QStringLiteral("LOMARIX: Programmstart abgebrochen, der Arbeitsspeicher reichte nicht aus."));
            EXPECT_TRUE(told != written) << text.toStdString();
            EXPECT_EQ(text.count(QStringLiteral("Arbeitsspeicher")), 1) << text.toStdString();
        }
        EXPECT_TRUE(through);
    };
    sweep(
        "budget", 0, [](long budget) { return budget ? budget * 2 : 1024L; },
        [counted](long budget) { limitAllocations(std::size_t(budget), counted); });
    sweep(
        "allocation", 1, [](long n) { return n * 2; }, [](long n) { failAllocation(n); });
    EXPECT_GE(ended, 10);
    // Not even the message's window to be had: the line on standard error says it.
    start.seam.refuseMessages = true;
    const StartOutcome unshown = start.run([counted] { limitAllocations(0, counted); });
    EXPECT_TRUE(unshown.finished);
    EXPECT_EQ(unshown.text, "ended; messages: ; standard error: LOMARIX: Programmstart abgebrochen, der Arbeitsspeicher reichte nicht aus.\n");
}
