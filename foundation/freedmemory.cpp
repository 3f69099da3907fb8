// Giving freed heap memory back to the system, and setting up the heap.
#include "freedmemory.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/auxv.h>
#include <unistd.h>
#endif

namespace {

constexpr const char *LargePageHeapTunable = "glibc.malloc.hugetlb";

// Whether the system backs memory with large pages where a program asks for them.
bool largePagesOnRequest()
{
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::stringstream text;
    text << setting.rdbuf();
    // "always [madvise] never": the chosen one in brackets; "always" needs no request.
    return text.str().find("[madvise]") != std::string::npos;
}

}   // namespace

std::string tunablesWithLargePageHeap(const char *tunables)
{
    const std::string present = tunables ? tunables : "";
    // A tunable stands at the start or after a colon; any value the user gave stays.
    const std::string name = LargePageHeapTunable;
    for (std::size_t at = present.find(name); at != std::string::npos; at = present.find(name, at + 1))
        if ((at == 0 || present[at - 1] == ':') && present.compare(at + name.size(), 1, "=") == 0)
            return {};
    return (present.empty() ? std::string() : present + ":") + name + "=1";
}

void setUpHeap(char **argv)
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, int(HeapBlockLimit));
    mallopt(M_TRIM_THRESHOLD, int(FreedMemoryThreshold));
#endif
#if defined(__GLIBC__) && defined(__linux__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 35))
    // A program started with raised rights (AT_SECURE) may have the C library drop the choice.
    if (!argv || !argv[0] || getauxval(AT_SECURE) != 0 || !largePagesOnRequest())
        return;
    const char *present = std::getenv("GLIBC_TUNABLES");
    const bool wasSet = present != nullptr;
    const std::string before = wasSet ? present : "";
    const std::string tunables = tunablesWithLargePageHeap(present);
    if (tunables.empty() || setenv("GLIBC_TUNABLES", tunables.c_str(), 1) != 0)
        return;
    execv("/proc/self/exe", argv);
    // Not restarted: the program runs on as it is, and what it starts does not inherit the choice.
    if (wasSet)
        setenv("GLIBC_TUNABLES", before.c_str(), 1);
    else
        unsetenv("GLIBC_TUNABLES");
#else
    (void)argv;
#endif
}

std::size_t freeHeapBytes()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    return mallinfo2().fordblks;
#else
    return 0;
#endif
}

void handFreedPagesBack()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void giveFreedMemoryBack()
{
    if (freeHeapBytes() >= FreedMemoryThreshold)
        handFreedPagesBack();
}
