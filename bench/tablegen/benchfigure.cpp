// The figure lines of the benchmarks and the runs of their R peers.
#include "benchfigure.h"

#include <QByteArray>
#include <QList>
#include <QProcess>

#include <cstdio>

namespace {

QByteArray secondsText(double seconds)
{
    return seconds < 0 ? QByteArray("-") : QByteArray::number(seconds, 'g', 6);
}

// A note on one line: the figure line ends at its line break, and its fields at TABs.
QByteArray oneLine(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    bytes.replace('\t', ' ').replace('\n', ' ').replace('\r', ' ');
    return bytes;
}

}   // namespace

void printFigure(const BenchFigure &figure)
{
    std::printf("FIGURE\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", oneLine(figure.key).constData(),
                secondsText(figure.first).constData(), secondsText(figure.warm).constData(),
                secondsText(figure.floor).constData(), secondsText(figure.r).constData(),
                figure.checked ? "ok" : "FAILED", oneLine(figure.note).constData());
    std::fflush(stdout);
}

QMap<QString, PeerTime> runPeers(const QStringList &arguments)
{
    QMap<QString, PeerTime> times;
    if (!qEnvironmentVariableIsEmpty("LOM_BENCH_NO_R")) {
        std::printf("R peers not run (LOM_BENCH_NO_R is set)\n");
        return times;
    }
    QProcess r;
    r.start(QStringLiteral("Rscript"), arguments);
    if (!r.waitForStarted() || !r.waitForFinished(-1) || r.exitStatus() != QProcess::NormalExit
        || r.exitCode() != 0) {
        std::printf("R peers not run (no Rscript, or it failed: %s)\n",
                    r.readAllStandardError().left(300).constData());
        return times;
    }
    for (const QByteArray &line : r.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split('\t');
        bool ok = false;
        const double seconds = parts.value(2).toDouble(&ok);
        if (parts.size() >= 3 && parts.at(0) == "R" && ok)
            times.insert(QString::fromUtf8(parts.at(1)), PeerTime{seconds, QString::fromUtf8(parts.value(3))});
    }
    return times;
}
