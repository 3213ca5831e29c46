#pragma once
// An allocator for the runtime libraries' big tables (tens of megabytes filled once by a
// load): blocks of 1 MB and more are rounded up to whole 2 MB blocks, aligned to 2 MB and,
// on Linux, offered to the kernel for huge pages. Filling 60 MB of fresh memory otherwise
// costs some 15,000 page faults, as long as the whole rest of a load; each of the 1.25 MB
// tables by record id or member position would take some 300 of them instead of one.
//
// A vector grown without a value (resize(n)) leaves its new plain records unwritten, as
// the memory came: a load writes each record once into the place kept for it, instead of
// clearing every place first and touching its page twice. Every caller writes the places
// it grows before it reads them.

#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace orv {

template <typename T>
struct LargeBlockAllocator {
  using value_type = T;

  LargeBlockAllocator() = default;
  template <typename U>
  LargeBlockAllocator(const LargeBlockAllocator<U>&) {}

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kLargeBlock) return static_cast<T*>(::operator new(bytes));
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* block = std::aligned_alloc(kHugePage, rounded);
    if (!block) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    ::madvise(block, rounded, MADV_HUGEPAGE);  // only advice: a refusal changes nothing
#endif
    return static_cast<T*>(block);
  }

  template <typename U>
  void construct(U* p) noexcept {
    static_assert(std::is_trivially_copyable_v<U> && std::is_trivially_destructible_v<U>,
                  "only plain records are left unwritten");
    (void)p;  // the allocated block holds the record already (an implicit-lifetime type)
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }

  void deallocate(T* p, std::size_t n) noexcept {
    if (n * sizeof(T) < kLargeBlock)
      ::operator delete(p);
    else
      std::free(p);
  }

  template <typename U>
  friend bool operator==(const LargeBlockAllocator&, const LargeBlockAllocator<U>&) {
    return true;
  }

 private:
  static constexpr std::size_t kHugePage = std::size_t{2} << 20;
  static constexpr std::size_t kLargeBlock = kHugePage / 2;
};

}  // namespace orv
