// Times the program from its start with a table named on its command line to the first paint of
// its four panes, beside the whole-file reader's first call in a fresh process on the same file.
#include "startup.h"

#include "benchfigure.h"
#include "covercodes.h"
#include "freedmemory.h"
#include "lombuf.h"
#include "lomsettings.h"
#include "tablegen.h"
#include "threadclock.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace {

// What one child printed in its line "<tag><TAB>seconds[<TAB>more]", and its wall time.
struct ChildTime {
    bool ok = false;
    // Stays -1 when the child prints no line with the tag, for instance because it never started,
    // and that alone keeps ok false.
    double seconds = -1;
    double wall = -1;
    // The third tab field: the table's shape from the reader, the stages from the program; empty
    // when the line has two fields.
    QString more;
    QString output;
};

// Runs one child to its end and picks its own measurement out of its standard output. The child
// times itself; only the wall time is taken here, so it also covers process creation and exit.
ChildTime runTimed(const QString &program, const QStringList &arguments, const QByteArray &tag,
                   const QProcessEnvironment &environment)
{
    ChildTime time;
    QProcess child;
    child.setProcessEnvironment(environment);
    // Errors go straight to the benchmark's own error stream, so the output read below holds only
    // standard output.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(program, arguments);
    // A question the program asks would wait for ever: a minute is enough for any start.
    if (!child.waitForFinished(60000)) {
        child.kill();
        // The second wait lets the killed child end, so that its exit status is known when ok is
        // worked out.
        child.waitForFinished();
    }
    time.wall = double(timer.nsecsElapsed()) / 1e9;
    const QByteArray out = child.readAllStandardOutput();
    time.output = QString::fromUtf8(out);
    // With tag "read", the line "read<TAB>0.412000<TAB>20000 x 3000 + 30" gives seconds 0.412 and
    // more "20000 x 3000 + 30". Other lines are passed over, and of several matching lines the
    // last one counts.
    for (const QByteArray &line : out.split('\n')) {
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() >= 2 && parts.at(0) == tag) {
            time.seconds = parts.at(1).toDouble();
            time.more = QString::fromUtf8(parts.value(2));
        }
    }
    time.ok = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 && time.seconds > 0;
    return time;
}

// A folder of the program's own, so that its settings file there chooses the generated table's
// cover code (else the open would ask about the covers and wait): the program hard-linked (or
// copied) in, everything else beside it linked.
bool makeProgramFolder(const QString &programDir, const QString &folder)
{
    const QDir source(programDir);
    for (const QFileInfo &entry : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
        const QString target = folder + QLatin1Char('/') + entry.fileName();
        if (entry.fileName() == QLatin1String("lomarix")) {
            // A hard link keeps the executable's path inside the new folder, where a symbolic link
            // would resolve back to the source. It fails across file systems, hence the copy. Both
            // fail if the target already exists, so the folder must not hold the program yet.
            if (link(QFile::encodeName(entry.absoluteFilePath()).constData(), QFile::encodeName(target).constData()) != 0
                && !QFile::copy(entry.absoluteFilePath(), target))
                return false;
        } else if (!entry.fileName().startsWith(QLatin1String("lomarixSettings"))) {
            // Settings files are left out, since saving through a link to one could change the
            // original.
            QFile::link(entry.absoluteFilePath(), target);
        }
    }
    lomSettings settings;
    settings.appDir = folder;
    settings.setDeckSetting(QString::number(CoverCodeKind::BrBlExt));
    return settings.save();
}

// The generated table as "table.tab" and the program's own folder as "program" in `folder`.
bool prepareStart(const QString &folder, const TableGenSpec &spec)
{
    const QString programFolder = folder + QStringLiteral("/program");
    LomBuf buf(nullptr, nullptr);
    generateTable(buf, spec);
    // The order matters: the program's folder must exist before anything is linked into it, and a
    // failed step skips the rest.
    if (writeTableFile(buf, folder + QStringLiteral("/table.tab")) && QDir().mkpath(programFolder)
        && makeProgramFolder(QCoreApplication::applicationDirPath(), programFolder))
        return true;
    std::printf("could not prepare the table and the program's folder in %s\n", qUtf8Printable(folder));
    return false;
}

}   // namespace

// Prints the line that runTimed parses, even after a failed read; the exit code then tells the
// failure. Returns 2 when no file is named.
int readOnce(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    LomBuf buf(nullptr, nullptr);
    // The clock starts after the empty document is built, so only the reading is counted.
    const double start = threadSeconds();
    const bool read = readTableFile(buf, QString::fromLocal8Bit(argv[2]));
    const double seconds = threadSeconds() - start;
    std::printf("read\t%.6f\t%d x %d + %d\n", seconds, buf.columnCount(), buf.artRowCount(), buf.kopfRowCount());
    return read ? 0 : 1;
}

int prepareStartFolder(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    // Shifted by two, the folder's name takes the slot of the program's name, and the column count
    // follows as the first argument.
    const TableGenSpec spec = tableSpecFromArgs(argc - 2, argv + 2, 20000, 3000, 30);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    return QDir().mkpath(folder) && prepareStart(folder, spec) ? 0 : 1;
}

int runStartRounds(int argc, char **argv)
{
    // Text that is no number gives 0 from atoi and so one round.
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    const TableGenSpec spec = tableSpecFromArgs(std::max(1, argc - 2), argv + 2, 20000, 3000, 30);
    // Made beside the executable rather than in the system's temporary folder, so that both
    // normally share a file system and the hard link works. It is removed on return.
    QTemporaryDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/start-XXXXXX"));
    const QString table = folder.filePath(QStringLiteral("table.tab"));
    const QString programFolder = folder.filePath(QStringLiteral("program"));
    if (!prepareStart(folder.path(), spec))
        return 1;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcessEnvironment programEnvironment = environment;
    programEnvironment.insert(QString::fromLatin1("LOMARIX_FIRST_PAINT_EXIT"), QStringLiteral("1"));
    const QString program = programFolder + QStringLiteral("/lomarix");
    // Must match the format readOnce prints, as in "20000 x 3000 + 30".
    const QString expected = QStringLiteral("%1 x %2 + %3").arg(spec.columns).arg(spec.speciesRows).arg(spec.headerRows);

    QList<double> starts, reads, startWalls;
    bool checked = true;
    for (int round = 0; round < rounds; ++round) {
        // Program and reader take turns within each round, so a slow drift in the machine's speed
        // touches both series alike.
        const ChildTime start = runTimed(program, {table}, "first paint", programEnvironment);
        const ChildTime read = runTimed(QCoreApplication::applicationFilePath(), {QStringLiteral("--read-once"), table},
                                        "read", environment);
        // A clean exit is not enough: the shape read must also equal the one asked for.
        const bool readRight = read.ok && read.more == expected;
        // One bad round fails the whole run, though the good rounds still enter the medians.
        checked = checked && start.ok && readRight;
        // A failed start may carry -1 seconds, which would distort the median.
        if (start.ok) {
            starts.append(start.seconds);
            startWalls.append(start.wall);
        }
        if (readRight)
            reads.append(read.seconds);
        std::printf("round %d: program start to first paint %7.3f s cpu (%.3f s wall to its end), reader's first "
                    "call %7.3f s cpu (%s)%s\n",
                    round + 1, start.seconds, start.wall, read.seconds, qUtf8Printable(read.more),
                    start.ok && readRight ? "" : " FAILED");
        if (!start.ok)
            std::printf("  the program printed: %s\n", qUtf8Printable(start.output.trimmed()));
        else if (!start.more.isEmpty())
            std::printf("  the program's stages (processor seconds so far): %s\n", qUtf8Printable(start.more));
    }
    BenchFigure figure;
    figure.key = QStringLiteral("start-%1x%2").arg(spec.columns).arg(spec.speciesRows);
    // Medians keep a single disturbed round from moving the figure: 1.0, 1.1 and 3.0 s give 1.1.
    figure.first = medianOf(starts);
    figure.floor = medianOf(reads);
    figure.checked = checked && !starts.isEmpty() && !reads.isEmpty();
    figure.note = QStringLiteral("processor time of the whole process from its start to the first paint of the four "
                                 "panes, the table named on the command line, medians of %1 rounds (%2); the floor "
                                 "is the whole-file reader's first call in a fresh process (%3)")
                      .arg(rounds)
                      .arg(spreadOf(starts), spreadOf(reads));
    std::printf("start to first paint / reader's first call: %.2f x\n", figure.first / figure.floor);
    printFigure(figure);
    return figure.checked ? 0 : 1;
}
