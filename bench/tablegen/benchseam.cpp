// The benchmarks' scripted seam.
#include "benchseam.h"

#include <cstdio>
#include <cstdlib>

// Registers itself as the program's interaction while it lives, so that calls with no queued
// answer are printed and counted here.
BenchSeam::BenchSeam()
{
    onUnexpected = [this](const QString &what) {
        ++unexpected;
        std::printf("unexpected: %s\n", qPrintable(what));
        std::fflush(stdout);
    };
    setInteraction(this);
}

BenchSeam::~BenchSeam()
{
    // A seam installed after this one stays in place, as only the current one is withdrawn.
    if (&interaction() == this)
        setInteraction(nullptr);
}

QStringList BenchSeam::takeShownTexts()
{
    QStringList texts;
    for (qsizetype i = taken; i < shown.size(); ++i)
        texts << shown[i].text;
    taken = shown.size();
    return texts;
}

void checkWork(bool done, const char *what)
{
    if (done)
        return;
    std::printf("FAILED: %s\n", what);
    std::fflush(stdout);
    std::exit(1);
}
