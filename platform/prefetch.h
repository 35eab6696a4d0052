// SPDX-License-Identifier: GPL-3.0-or-later
// Asking for memory ahead of its use: a walk through a large table in an order of its own waits
// for each record in turn unless the records it needs next are already on their way.
#pragma once

#include <cstddef>

namespace vp {

// Brings the bytes of an object about to be read and written into the cache; a hint only (nothing
// happens on compilers without one).
inline void PrefetchForWrite(const void* object, size_t bytes) {
#if defined(__GNUC__) || defined(__clang__)
    constexpr size_t kCacheLine = 64;
    const char* p = static_cast<const char*>(object);
    for (size_t b = 0; b < bytes; b += kCacheLine) __builtin_prefetch(p + b, 1);
#else
    (void)object;
    (void)bytes;
#endif
}

}  // namespace vp
