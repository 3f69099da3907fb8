// The processor time of the calling thread, which the benchmarks report beside the wall time.
#pragma once

#include <ctime>

// Processor seconds of this thread: other programs on the machine disturb them far less than
// the wall time.
inline double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
