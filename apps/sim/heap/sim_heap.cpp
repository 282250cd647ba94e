// The headless driver's operator new: small blocks by size class, cut from large chunks and
// kept on free lists for reuse, never handed back (a run is short). Larger blocks go to malloc.
// Each block starts with a 16-byte header holding its class (0: from malloc), so the payload
// keeps the default new alignment. Not linked into sanitizer builds, which check the heap.
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

constexpr size_t kGrain = 16;    // the default new alignment
constexpr size_t kClasses = 32;  // payloads up to 512 bytes
constexpr size_t kChunkBytes = 256 * 1024;

struct alignas(kGrain) Header {
  size_t sizeClass;
};
static_assert(sizeof(Header) == kGrain);

struct FreeBlock {
  FreeBlock* next;
};

// Per thread, so a block freed on another thread is simply reused there.
thread_local FreeBlock* freeLists[kClasses + 1];
thread_local char* chunkNext = nullptr;
thread_local char* chunkEnd = nullptr;

void* fromSystem(size_t bytes) {
  for (;;) {
    if (void* p = std::malloc(bytes)) return p;
    std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
}

void* allocate(size_t size) {
  if (size == 0) size = 1;
  const size_t sizeClass = (size + kGrain - 1) / kGrain;
  if (sizeClass > kClasses) {
    auto* h = static_cast<Header*>(fromSystem(sizeof(Header) + size));
    h->sizeClass = 0;
    return h + 1;
  }
  if (FreeBlock* b = freeLists[sizeClass]) {
    freeLists[sizeClass] = b->next;
    return b;
  }
  const size_t blockBytes = sizeof(Header) + sizeClass * kGrain;
  if (chunkNext == nullptr || size_t(chunkEnd - chunkNext) < blockBytes) {
    chunkNext = static_cast<char*>(fromSystem(kChunkBytes));
    chunkEnd = chunkNext + kChunkBytes;
  }
  auto* h = reinterpret_cast<Header*>(chunkNext);
  chunkNext += blockBytes;
  h->sizeClass = sizeClass;
  return h + 1;
}

void release(void* p) noexcept {
  if (p == nullptr) return;
  Header* h = static_cast<Header*>(p) - 1;
  if (h->sizeClass == 0) {
    std::free(h);
    return;
  }
  auto* b = static_cast<FreeBlock*>(p);
  b->next = freeLists[h->sizeClass];
  freeLists[h->sizeClass] = b;
}

}  // namespace

void* operator new(size_t size) {
  return allocate(size);
}
void* operator new[](size_t size) {
  return allocate(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept {
  release(p);
}
void operator delete[](void* p) noexcept {
  release(p);
}
void operator delete(void* p, size_t) noexcept {
  release(p);
}
void operator delete[](void* p, size_t) noexcept {
  release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  release(p);
}
