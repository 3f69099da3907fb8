// Presses every action of the main window on a generated national table, each on a freshly
// opened table, with every dialog answered on its defaults, in four marking states: nothing
// marked, every species row, every column, the whole species pane. For each action it times
// the whole press and the longest stretch in which the user sees neither the wait cursor, nor
// a progress window, nor a dialog waiting for an answer: the time the window looks frozen.
// Usage: bench_busywalk [columns [speciesRows [headerRows [states]]]]   (default 20000 3000 30 4;
// states: how many of the four marking states to walk, in the order above)
// Prints every action whose press took over a second or whose longest such stretch is over
// 0.1 s, then the longest stretch of all. Wall time; run it alone on the machine.
#include "coverreading.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomed.h"
#include "lomedform.h"
#include "tablegen.h"
#include "walkseam.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>

namespace {

// The walk's seam, timing when something shows the user that the program works or waits
// for an answer.
class TimedSeam : public WalkSeam {
public:
    using WalkSeam::WalkSeam;

    void startPress()
    {
        clock.start();
        shown = 0;
        bareSince = 0;
        longestBare = 0;
        longestWhere.clear();
    }
    // The longest stretch without a sign since startPress, and where it ended.
    qint64 finishPress()
    {
        endBare(QStringLiteral("at the end"));
        return longestBare;
    }
    QString where() const { return longestWhere; }

    int messageBox(const MessageBoxRequest &request) override
    {
        const Sign sign(*this, QStringLiteral("before the message \"") + request.text.left(40) + QLatin1Char('"'));
        return WalkSeam::messageBox(request);
    }
    bool inputText(const TextInputRequest &request, QString &text) override
    {
        const Sign sign(*this, QStringLiteral("before the input \"") + request.title + QLatin1Char('"'));
        return WalkSeam::inputText(request, text);
    }
    QStringList chooseFiles(const FileDialogRequest &request) override
    {
        const Sign sign(*this, QStringLiteral("before the file dialog \"") + request.caption + QLatin1Char('"'));
        return WalkSeam::chooseFiles(request);
    }
    int execDialog(QDialog &dialog, const QString &name) override
    {
        const Sign sign(*this, QStringLiteral("before the dialog ") + name.left(40));
        return WalkSeam::execDialog(dialog, name);
    }
    void setBusy(bool busy) override
    {
        WalkSeam::setBusy(busy);
        if (busy)
            beginSign(QStringLiteral("before the wait cursor"));
        else
            endSign();
    }
    std::unique_ptr<ProgressWindow> openProgress(const QString &label, int, QWidget *) override
    {
        return std::make_unique<Progress>(*this, label);
    }

protected:
    ChoiceResult runChoice(const ChoiceRequest &request, lomSettings *settings, QWidget *parent) override
    {
        const Sign sign(*this, QStringLiteral("before a choice dialog"));
        return WalkSeam::runChoice(request, settings, parent);
    }

private:
    class Sign {
    public:
        Sign(TimedSeam &seam_, const QString &what) : seam(seam_) { seam.beginSign(what); }
        ~Sign() { seam.endSign(); }
        Sign(const Sign &) = delete;
        Sign &operator=(const Sign &) = delete;

    private:
        TimedSeam &seam;
    };
    // A progress window that is never cancelled; it is a sign until it closes.
    class Progress : public ProgressWindow {
    public:
        Progress(TimedSeam &seam_, const QString &label) : seam(seam_)
        {
            seam.beginSign(QStringLiteral("before the progress \"") + label + QLatin1Char('"'));
        }
        ~Progress() override { close(); }
        void setValue(int) override {}
        void close() override
        {
            if (open) {
                open = false;
                seam.endSign();
            }
        }
        bool wasCancelled() const override { return false; }

    private:
        TimedSeam &seam;
        bool open = true;
    };

    void beginSign(const QString &what)
    {
        if (shown++ == 0)
            endBare(what);
    }
    void endSign()
    {
        if (shown > 0 && --shown == 0)
            bareSince = clock.elapsed();
    }
    void endBare(const QString &what)
    {
        if (shown > 0)
            return;
        const qint64 bare = clock.elapsed() - bareSince;
        if (bare > longestBare) {
            longestBare = bare;
            longestWhere = what;
        }
    }

    QElapsedTimer clock;
    int shown = 0;
    qint64 bareSince = 0;
    qint64 longestBare = 0;
    QString longestWhere;
};

struct Pass {
    const char *name;
    void (*mark)(LomBufInterface &);
};

const Pass passes[] = {
    {"nothing marked", [](LomBufInterface &) {}},
    {"every species row marked", [](LomBufInterface &layer) { layer.markAllLines(QLatin1Char('a'), true); }},
    {"every column marked", [](LomBufInterface &layer) { layer.markAllLines(QLatin1Char('c'), true); }},
    {"the species pane marked", [](LomBufInterface &layer) { layer.markPane(RlomCell{ArtDataArea, 0, 0}, true); }},
};

// The longest stretch of all, and where.
struct Worst {
    qint64 ms = -1;
    QString action;
    QString pass;
    QString where;
};

// Writes the generated table to `path`: its count of species rows, -1 after saying so where it
// could not be written.
int writeGeneratedTable(const TableGenSpec &spec, const QString &path)
{
    LomBuf buf(nullptr, nullptr);
    generateTable(buf, spec);
    if (!writeTableFile(buf, path)) {
        std::printf("could not write %s\n", qUtf8Printable(path));
        return -1;
    }
    return buf.artRowCount();
}

// Opens the table afresh, places the cursor and sets the pass's marks, painted: false where the
// table opened is not the generated one.
bool reopenAndMark(Lomed &window, TimedSeam &seam, const Pass &pass, int artRows)
{
    seam.policy = WalkSeam::Policy::Reopen;
    if (!window.isVisible())
        window.show();
    window.findChild<QAction *>(QStringLiteral("action_ffnen"))->trigger();
    const bool opened = window.bufInterface->document()->artRowCount() == artRows;
    window.gotoCell(RlomCell{ArtDataArea, 1, 0}, true, false, true);
    pass.mark(*window.bufInterface);
    window.paintMarks();
    QApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return opened;
}

}   // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const TableGenSpec spec = tableSpecFromArgs(argc, argv, 20000, 3000, 30);

    // The window writes its settings, templates and exchange files into its program folder:
    // a copy of the program's files, so that the walk leaves the build's own alone.
    QTemporaryDir folder;
    const QString program = QCoreApplication::applicationDirPath();
    copyProgramFiles(program, folder.path());
    const QString path = folder.filePath(QStringLiteral("table.tab"));
    const int artRows = writeGeneratedTable(spec, path);
    if (artRows < 0)
        return 1;

    TimedSeam seam(folder.filePath(QStringLiteral("files")), path);
    seam.policy = WalkSeam::Policy::Reopen;
    const QStringList arguments{QStringLiteral("lomarix"), path};
    Lomed window(nullptr, folder.path(), &arguments);
    window.saveSettingsOnClose = false;
    window.settings.setDeckSetting(QString::number(CoverCodeKind::BrBlExt));
    window.resize(1366, 768);
    window.show();
    QCoreApplication::processEvents();

    std::printf("every action of the window on %d relevés x %d species rows, one press each on a table opened afresh\n",
                spec.columns, spec.speciesRows);
    Worst worst;
    int presses = 0;
    int reopenFaults = 0;
    const int states = argc > 4 ? std::clamp(std::atoi(argv[4]), 1, int(std::size(passes))) : int(std::size(passes));
    for (int state = 0; state < states; ++state) {
        const Pass &pass = passes[state];
        std::printf("-- %s\n", pass.name);
        for (const QString &name : Ui_Lomed::actionNames()) {
            QAction *action = window.findChild<QAction *>(name);
            if (!action)
                continue;
            if (!reopenAndMark(window, seam, pass, artRows))
                ++reopenFaults;

            seam.startAction();
            seam.policy = WalkSeam::Policy::Defaults;
            QElapsedTimer press;
            press.start();
            seam.startPress();
            action->trigger();
            QApplication::sendPostedEvents();
            const qint64 total = press.elapsed();
            const qint64 bare = seam.finishPress();
            ++presses;
            if (total > 1000 || bare > 100)
                std::printf("  %-48s press %7.2f s   longest without a sign %5.2f s (%s)\n", qUtf8Printable(name),
                            double(total) / 1000, double(bare) / 1000, qUtf8Printable(seam.where()));
            if (bare > worst.ms)
                worst = Worst{bare, name, QString::fromLatin1(pass.name), seam.where()};
            std::fflush(stdout);

            seam.policy = WalkSeam::Policy::Reopen;
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (widget != &window && widget->isVisible())
                    widget->close();
        }
    }
    if (presses == 0 || reopenFaults > 0) {
        std::printf("FAILED: %d presses, %d opens that did not give the generated table\n", presses, reopenFaults);
        return 1;
    }
    std::printf("%d presses; the longest stretch without the wait cursor, a progress window or a dialog: %.2f s, %s, %s (%s)\n",
                presses, double(worst.ms) / 1000, qUtf8Printable(worst.action), qUtf8Printable(worst.pass),
                qUtf8Printable(worst.where));
    return 0;
}
