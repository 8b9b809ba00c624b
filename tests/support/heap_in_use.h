// The bytes the program holds on the heap right now, for the soak tests:
// the C library's count (large blocks, which it maps by themselves,
// included), or under AddressSanitizer the sanitizer's own count of the bytes
// allocated and not yet freed.
#pragma once

#include <malloc.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define QUORVALE_TEST_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVALE_TEST_UNDER_ASAN 1
#endif
#endif

#ifdef QUORVALE_TEST_UNDER_ASAN
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

inline std::size_t HeapInUse() {
#ifdef QUORVALE_TEST_UNDER_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}
