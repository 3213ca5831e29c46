#pragma once
// Fixed-size tables indexed by the program's own ranges (slots -1..100, strings 1..150,
// nodes 0..320000 ...). Every access is checked: an index outside the range throws
// std::out_of_range, which the window handler guard turns into a message box, so a bad
// index ends the current action instead of corrupting memory.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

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

// Heap storage, allocated once when the owner is constructed; for the large tables
// (board pools, library records) that must not live on the stack or in static data.
template <typename T, long Lo, long Hi>
class BoundedTable {
  static_assert(Hi >= Lo, "empty range");

 public:
  static constexpr long lo = Lo;
  static constexpr long hi = Hi;
  static constexpr std::size_t size() { return static_cast<std::size_t>(Hi - Lo + 1); }

  BoundedTable() : data_(std::make_unique<T[]>(size())) {}
  BoundedTable(const BoundedTable& other) : BoundedTable() { *this = other; }
  BoundedTable& operator=(const BoundedTable& other) {
    if (this != &other)
      for (std::size_t i = 0; i < size(); ++i) data_[i] = other.data_[i];
    return *this;
  }
  BoundedTable(BoundedTable&&) noexcept = default;
  BoundedTable& operator=(BoundedTable&&) noexcept = default;

  T& operator[](long i) { return data_[offset(i)]; }
  const T& operator[](long i) const { return data_[offset(i)]; }

  void fill(const T& value) {
    for (std::size_t i = 0; i < size(); ++i) data_[i] = value;
  }
  T* begin() { return data_.get(); }
  T* end() { return data_.get() + size(); }
  const T* begin() const { return data_.get(); }
  const T* end() const { return data_.get() + size(); }

 private:
  static std::size_t offset(long i) {
    if (i < Lo || i > Hi) throw_index_error(i, Lo, Hi);
    return static_cast<std::size_t>(i - Lo);
  }
  std::unique_ptr<T[]> data_;
};

}  // namespace orv
