#include "common/bounded_array.h"

#include <cstdlib>

namespace orv {

void throw_index_error(long index, long lo, long hi) {
  throw std::out_of_range("Subscript out of range: " + std::to_string(index) + " is outside " +
                          std::to_string(lo) + ".." + std::to_string(hi));
}

void* zeroed_block(std::size_t count, std::size_t size) {
  // calloc hands large blocks out as fresh pages that the system zeroes when they are
  // first touched, and clears only reused memory itself.
  void* block = std::calloc(count, size);
  if (!block) throw std::bad_alloc();
  return block;
}

void free_zeroed_block(void* block) noexcept { std::free(block); }

}  // namespace orv
