#pragma once
// Fixed-size tables indexed by the program's own ranges (slots -1..100, strings 1..150,
// nodes 0..320000 ...). Every access is checked: an index outside the range throws
// std::out_of_range, which the window handler guard turns into a message box, so a bad
// index ends the current action instead of corrupting memory.

#include <cstddef>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace orv {

[[noreturn]] void throw_index_error(long index, long lo, long hi);

// Inline storage; for small tables and for the rows of nested tables.
template <typename T, long Lo, long Hi>
class BoundedArray {
  static_assert(Hi >= Lo, "empty range");

 public:
  static constexpr long lo = Lo;
  static constexpr long hi = Hi;
  static constexpr std::size_t size() { return static_cast<std::size_t>(Hi - Lo + 1); }

  T& operator[](long i) { return data_[offset(i)]; }
  const T& operator[](long i) const { return data_[offset(i)]; }

  void fill(const T& value) {
    for (auto& e : data_) e = value;
  }
  T* begin() { return data_; }
  T* end() { return data_ + size(); }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size(); }

 private:
  static std::size_t offset(long i) {
    if (i < Lo || i > Hi) throw_index_error(i, Lo, Hi);
    return static_cast<std::size_t>(i - Lo);
  }
  T data_[size()]{};
};

// Memory that reads as zeros until it is written, for tables whose entries start as all
// zero bytes: large blocks come as fresh pages from the system, which takes a page only
// when an entry on it is first written. Throws std::bad_alloc.
void* zeroed_block(std::size_t count, std::size_t size);
void free_zeroed_block(void* block) noexcept;

// Whether a default T is all zero bytes and can be taken from a zeroed block as it stands
// (trivially copyable types only: such a block holds their objects without construction).
template <typename T>
bool default_is_zero_bytes() {
  if constexpr (!std::is_trivially_copyable_v<T> || !std::is_trivially_destructible_v<T> ||
                alignof(T) > alignof(std::max_align_t)) {
    return false;
  } else {
    static const bool zero = [] {
      void* raw = zeroed_block(1, sizeof(T));
      const T* probe = ::new (raw) T();
      const auto* bytes = reinterpret_cast<const unsigned char*>(probe);
      bool all_zero = true;
      for (std::size_t i = 0; i < sizeof(T) && all_zero; ++i) all_zero = bytes[i] == 0;
      free_zeroed_block(raw);
      return all_zero;
    }();
    return zero;
  }
}

// Heap storage for the large tables (board pools, library records) that must not live on
// the stack or in static data. The entries are allocated when the table is first used, not
// when its owner is constructed; entries that start as zero bytes are never written ahead
// of use, so a table pays only for the pages its used entries lie on.
template <typename T, long Lo, long Hi>
class BoundedTable {
  static_assert(Hi >= Lo, "empty range");

 public:
  static constexpr long lo = Lo;
  static constexpr long hi = Hi;
  static constexpr std::size_t size() { return static_cast<std::size_t>(Hi - Lo + 1); }

  BoundedTable() = default;
  ~BoundedTable() { release(); }
  BoundedTable(const BoundedTable& other) { *this = other; }
  BoundedTable& operator=(const BoundedTable& other) {
    if (this == &other) return *this;
    if (!other.data_) {
      release();  // both read as default entries
      return *this;
    }
    T* mine = storage();
    for (std::size_t i = 0; i < size(); ++i) mine[i] = other.data_[i];
    return *this;
  }
  BoundedTable(BoundedTable&& other) noexcept : data_(other.data_) { other.data_ = nullptr; }
  BoundedTable& operator=(BoundedTable&& other) noexcept {
    std::swap(data_, other.data_);
    other.release();
    return *this;
  }

  T& operator[](long i) { return storage()[offset(i)]; }
  const T& operator[](long i) const { return storage()[offset(i)]; }

  void fill(const T& value) {
    T* all = storage();
    for (std::size_t i = 0; i < size(); ++i) all[i] = value;
  }
  T* begin() { return storage(); }
  T* end() { return storage() + size(); }
  const T* begin() const { return storage(); }
  const T* end() const { return storage() + size(); }

 private:
  static std::size_t offset(long i) {
    if (i < Lo || i > Hi) throw_index_error(i, Lo, Hi);
    return static_cast<std::size_t>(i - Lo);
  }
  T* storage() const {
    if (!data_) [[unlikely]]
      allocate();
    return data_;
  }
  [[gnu::noinline]] void allocate() const {
    if (default_is_zero_bytes<T>()) {
      T* block = static_cast<T*>(zeroed_block(size(), sizeof(T)));
      // The zeroed block holds the entries already; the pointer stands for them.
      data_ = std::launder(block);
    } else {
      data_ = new T[size()]();
    }
  }
  void release() noexcept {
    if (!data_) return;
    if (default_is_zero_bytes<T>())
      free_zeroed_block(data_);
    else
      delete[] data_;
    data_ = nullptr;
  }
  // Allocated on first use, from a const read too: a table nobody reads costs nothing.
  mutable T* data_ = nullptr;
};

}  // namespace orv
