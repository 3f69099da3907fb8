// A forked child's crash report that tells first which allocation was refused before the crash.
#pragma once

#include "crashreport.h"
#include "failingallocation.h"

// As reportCrashesTo, with the last allocation refused since the arming written before the
// signal and the stack: a child that ends after a refused block says where the block was asked
// for.
inline void reportCrashesAndFailedAllocationTo(int fd)
{
    reportCrashesTo(fd);
    takeCrashSignals([](int caught) {
        writeFailedAllocation(crashReportFd);
        reportChildCrash(caught);
    });
}
