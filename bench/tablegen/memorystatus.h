// The process's resident memory as the benchmarks report it.
#pragma once

// A line of /proc/self/status in MB ("VmRSS:" the resident memory now, "VmHWM:" its peak);
// 0 where it cannot be read.
double statusMegabytes(const char *key);
// Lets VmHWM start again from the present size.
void resetPeakMemory();
