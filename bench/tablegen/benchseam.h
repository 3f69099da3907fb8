// The scripted seam the benchmarks answer the program's questions through, as the tests do, and
// the check of a benchmark's work.
#pragma once

#include "scriptedinteraction.h"

// Installed for its lifetime (tests/support/scriptedinteraction.h): a notice is answered OK
// and kept in `shown`, a question, dialog or choice takes the next queued answer. One without
// an answer is printed and counted, and answered as cancelled; a benchmark that must not meet
// one checks `unexpected`, one that cancels on purpose sets its own `onUnexpected`.
class BenchSeam : public ScriptedInteraction {
public:
    BenchSeam();
    ~BenchSeam() override;
    BenchSeam(const BenchSeam &) = delete;
    BenchSeam &operator=(const BenchSeam &) = delete;

    // The calls that found no answer queued.
    int unexpected = 0;
    // The texts of the notices and questions shown since the last call (all, at the first).
    QStringList takeShownTexts();

private:
    qsizetype taken = 0;
};

// Ends the benchmark with "FAILED: <what>" and status 1 where `done` is false: the work it was
// to time did not happen, and its times would say nothing.
void checkWork(bool done, const char *what);
