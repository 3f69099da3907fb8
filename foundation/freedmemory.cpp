// Giving freed heap memory back to the system.
#include "freedmemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void giveFreedMemoryBack()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
