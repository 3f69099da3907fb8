// The resident memory of the benchmark's process, for the peak memory a job adds.
#pragma once

// A line of /proc/self/status in MB ("VmRSS:", "VmHWM:"); 0 where it cannot be read.
double statusMegabytes(const char *key);

// Lets VmHWM start again from the present size.
void resetPeakMemory();
