// The figure lines of the benchmarks and the runs of their R peers.
#include "benchfigure.h"

#include <QByteArray>
#include <QList>
#include <QProcess>

#include <algorithm>
#include <cstdio>

namespace {

// Formats benchmark results as TAB-separated FIGURE lines and collects the times an R script
// prints in a similar form. Negative seconds stand for a missing time throughout: the median of no
// values is -1, and it is printed as "-".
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

// Takes a copy, since sorting reorders it. For 10, 1, 3, 2 the sorted middle pair is 2 and 3,
// giving 2.5.
double medianOf(QList<double> values)
{
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    const qsizetype half = values.size() / 2;
    return values.size() % 2 ? values.at(half) : (values.at(half - 1) + values.at(half)) / 2;
}

QString spreadOf(const QList<double> &values)
{
    if (values.isEmpty())
        return QStringLiteral("-");
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return QStringLiteral("median %1 ms, %2-%3 ms over %4")
        .arg(medianOf(values) * 1e3, 0, 'f', 1)
        .arg(*low * 1e3, 0, 'f', 1)
        .arg(*high * 1e3, 0, 'f', 1)
        .arg(values.size());
}

void printFigure(const BenchFigure &figure)
{
    // The temporary byte arrays live until the call ends, so their pointers stay valid while
    // printing.
    std::printf("FIGURE\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", oneLine(figure.key).constData(),
                secondsText(figure.first).constData(), secondsText(figure.warm).constData(),
                secondsText(figure.floor).constData(), secondsText(figure.r).constData(),
                figure.checked ? "ok" : "FAILED", oneLine(figure.note).constData());
    std::fflush(stdout);
}

QMap<QString, PeerTime> runPeers(const QStringList &arguments)
{
    QMap<QString, PeerTime> times;
    // An unset variable and an empty one both let R run; any other value, even "0", skips it.
    if (!qEnvironmentVariableIsEmpty("LOM_BENCH_NO_R")) {
        std::printf("R peers not run (LOM_BENCH_NO_R is set)\n");
        return times;
    }
    QProcess r;
    r.start(QStringLiteral("Rscript"), arguments);
    // The wait has no time limit. Any failure returns an empty map, so output printed before a
    // crash is not used.
    if (!r.waitForStarted() || !r.waitForFinished(-1) || r.exitStatus() != QProcess::NormalExit
        || r.exitCode() != 0) {
        std::printf("R peers not run (no Rscript, or it failed: %s)\n",
                    r.readAllStandardError().left(300).constData());
        return times;
    }
    for (const QByteArray &line : r.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split('\t');
        bool ok = false;
        // Asking for a missing field yields an empty text, which fails the conversion, so short
        // lines are skipped. "R", "read", "1.5" is stored as 1.5 under "read"; the fourth field is
        // optional, and a repeated name replaces the earlier time.
        const double seconds = parts.value(2).toDouble(&ok);
        if (parts.size() >= 3 && parts.at(0) == "R" && ok)
            times.insert(QString::fromUtf8(parts.at(1)), PeerTime{seconds, QString::fromUtf8(parts.value(3))});
    }
    return times;
}
