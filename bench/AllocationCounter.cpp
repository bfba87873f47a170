// The program's allocation count. Without the address sanitizer the C library's allocation functions
// are replaced by counting ones that call glibc's own; operator new of the standard library allocates
// through malloc, so it is counted once. With the sanitizer, its malloc hook counts instead (the
// sanitizer owns the allocation functions then).
#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>

namespace {
std::atomic<uint64_t> sAllocations{0};
void count() { sAllocations.fetch_add(1, std::memory_order_relaxed); }
} // namespace

namespace vantrel::bench {
uint64_t allocationsSoFar() { return sAllocations.load(std::memory_order_relaxed); }
} // namespace vantrel::bench

#if defined(__SANITIZE_ADDRESS__)

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));
namespace {
[[maybe_unused]] const bool sHooked = __sanitizer_install_malloc_and_free_hooks([](const volatile void*, size_t) { count(); },
                                                               [](const volatile void*) {}) != 0;
} // namespace

#else

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);

void* malloc(size_t size) {
    count();
    return __libc_malloc(size);
}
void* calloc(size_t n, size_t size) {
    count();
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t size) {
    count();
    return __libc_realloc(p, size);
}
void free(void* p) { __libc_free(p); }
void* memalign(size_t alignment, size_t size) {
    count();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
    count();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return 22; // EINVAL
    count();
    void* p = __libc_memalign(alignment, size);
    if (!p) return 12; // ENOMEM
    *out = p;
    return 0;
}
}

#endif
