#pragma once
// A pool of analysis results counted from position 1, with its capacity fixed when it is
// made. Every access is checked like the program's other tables: a position outside
// 1..capacity throws std::out_of_range.

#include <cstdint>
#include <span>
#include <vector>

#include "common/bounded_array.h"

namespace orv {

template <typename T>
class AnalysisPool {
 public:
  explicit AnalysisPool(long capacity) : items_(static_cast<std::size_t>(capacity)) {}

  long capacity() const { return static_cast<long>(items_.size()); }

  T& operator[](long position) { return items_[offset(position)]; }
  const T& operator[](long position) const { return items_[offset(position)]; }

  // The run of `count` entries from `start`; an empty run may start one past the end.
  std::span<const T> run(long start, long count) const {
    if (count == 0) return {};
    offset(start);
    offset(start + count - 1);
    return {items_.data() + (start - 1), static_cast<std::size_t>(count)};
  }

 private:
  std::size_t offset(long position) const {
    if (position < 1 || position > capacity()) throw_index_error(position, 1, capacity());
    return static_cast<std::size_t>(position - 1);
  }
  std::vector<T> items_;
};

}  // namespace orv
