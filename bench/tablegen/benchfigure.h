// The figure lines the benchmarks print for bench/readme_table.sh, and the R peers they run.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// One timed job as the README's table gives it: processor seconds of the first call (on a
// table freshly read from its file, what a user meets), of the best warm call and of the best
// run of the floor, R's processor seconds; a negative time is one that was not measured.
// `checked` is the benchmark's check that the work was done (rows written, values present,
// the floor's count matched); a figure without it is reported as failed.
struct BenchFigure {
    QString key;
    double first = -1;
    double warm = -1;
    double floor = -1;
    double r = -1;
    bool checked = false;
    QString note;   // what else the table says of the job: memory, rates
};

// What a benchmark's check found after a timed call: whether the work was done (rows written,
// values present), and what it saw.
struct WorkCheck {
    bool done = false;
    QString text;
};

// Prints the figure as one line that the script collects:
// "FIGURE<TAB>key<TAB>first<TAB>warm<TAB>floor<TAB>R<TAB>ok|FAILED<TAB>note", the times in
// seconds, "-" where there is none.
void printFigure(const BenchFigure &figure);

// The median of the times (-1 for none), and their median, lowest and highest in ms with their number.
double medianOf(QList<double> values);
QString spreadOf(const QList<double> &values);

// One job of an R peer: R's processor seconds (user and system) and what it timed.
struct PeerTime {
    double seconds = -1;
    QString what;
};

// Runs Rscript with the arguments (a peers script and its own) and gives the jobs it
// reported, one line "R<TAB>key<TAB>processor seconds<TAB>what" each, by key. Empty when
// R is not run: Rscript is missing, it failed, or the environment sets LOM_BENCH_NO_R.
QMap<QString, PeerTime> runPeers(const QStringList &arguments);
