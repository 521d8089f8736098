#pragma once

#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZIBO_HEAP_OF_THE_SANITIZER 1
#endif
#endif

#ifdef ZIBO_HEAP_OF_THE_SANITIZER
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace Engine {

/// The bytes of all blocks that are allocated now, whichever allocator serves them.
inline std::size_t HeapInUse() {
#ifdef ZIBO_HEAP_OF_THE_SANITIZER
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
#endif
}

}  // namespace Engine
