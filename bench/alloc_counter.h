#pragma once
// Counts every heap allocation of the program while counting is on: malloc, calloc, realloc and
// the aligned forms are interposed (so allocations inside SDL, Box2D and the C++ runtime count),
// and operator new goes straight to glibc's allocator and counts once. Include in exactly one
// benchmark source per program.

#include <execinfo.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <new>

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);
}

namespace alloc_counter {
inline long long g_count = 0;
inline bool g_on = false;
inline long long g_traceLeft = 0;  // allocations still to be traced to stderr
inline bool g_inTrace = false;
inline void Tick() {
  if (!g_on) return;
  ++g_count;
  if (g_traceLeft > 0 && !g_inTrace) {
    g_inTrace = true;
    --g_traceLeft;
    void* frames[24];
    const int n = backtrace(frames, 24);
    static const char kSep[] = "---- allocation\n";
    (void)!write(2, kSep, sizeof kSep - 1);
    backtrace_symbols_fd(frames, n, 2);
    g_inTrace = false;
  }
}
/// Starts counting from zero; the first `trace` allocations counted print their call stacks.
inline void Begin(long long trace = 0) {
  if (trace > 0) {
    void* warm[2];
    backtrace(warm, 2);  // loads the unwinder before counting starts
  }
  g_count = 0;
  g_traceLeft = trace;
  g_on = true;
}
/// Stops counting; the number of allocations since Begin.
inline long long End() {
  g_on = false;
  return g_count;
}
}  // namespace alloc_counter

extern "C" {
void* malloc(std::size_t n) {
  alloc_counter::Tick();
  return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t s) {
  alloc_counter::Tick();
  return __libc_calloc(n, s);
}
void* realloc(void* p, std::size_t n) {
  alloc_counter::Tick();
  return __libc_realloc(p, n);
}
void* memalign(std::size_t a, std::size_t n) {
  alloc_counter::Tick();
  return __libc_memalign(a, n);
}
void* aligned_alloc(std::size_t a, std::size_t n) {
  alloc_counter::Tick();
  return __libc_memalign(a, n);
}
int posix_memalign(void** out, std::size_t a, std::size_t n) {
  alloc_counter::Tick();
  void* p = __libc_memalign(a, n);
  if (!p) return 12;  // ENOMEM
  *out = p;
  return 0;
}
void free(void* p) { __libc_free(p); }
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  alloc_counter::Tick();
  if (void* p = __libc_malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  alloc_counter::Tick();
  if (void* p = __libc_malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  alloc_counter::Tick();
  return __libc_malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  alloc_counter::Tick();
  return __libc_malloc(n ? n : 1);
}
void* operator new(std::size_t n, std::align_val_t a) {
  alloc_counter::Tick();
  if (void* p = __libc_memalign(static_cast<std::size_t>(a), n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete(void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { __libc_free(p); }
#pragma GCC diagnostic pop
