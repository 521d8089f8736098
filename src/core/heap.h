// The heap of the process, whichever allocator serves it.
#pragma once

#include <malloc.h>

#ifdef ZIBO_JEMALLOC
#include <jemalloc/jemalloc.h>
#endif

namespace Brimvale {

/// Gives the system back the free pages of the heap, as between two runs of the app: what the allocator keeps for
/// reuse would otherwise count as held by the process.
inline void GiveBackFreeHeap() {
#ifdef ZIBO_JEMALLOC
#define ZIBO_ALL_ARENAS_STRING(n) #n
#define ZIBO_ALL_ARENAS(n) ZIBO_ALL_ARENAS_STRING(n)
  mallctl("arena." ZIBO_ALL_ARENAS(MALLCTL_ARENAS_ALL) ".purge", nullptr, nullptr, nullptr, 0);
#undef ZIBO_ALL_ARENAS
#undef ZIBO_ALL_ARENAS_STRING
#endif
  malloc_trim(0);
}

}  // namespace Brimvale
