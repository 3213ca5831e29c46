#include "common/bounded_array.h"

namespace orv {

void throw_index_error(long index, long lo, long hi) {
  throw std::out_of_range("Subscript out of range: " + std::to_string(index) + " is outside " +
                          std::to_string(lo) + ".." + std::to_string(hi));
}

}  // namespace orv
