#pragma once
// The busy flag of a library tree. A load, save, compilation or import that lets window
// events run marks its tree busy, so that no handler run from those events reloads,
// rewrites or edits the tree half way through.

#include <cstdint>
#include <optional>
#include <string>

#include "common/handler_guard.h"

namespace orv {

class TreeBusy {
 public:
  // tree_only: for a caller that starts a long action of its own inside (a compilation).
  enum class Hold { tree_only, long_action };

  // Sets flag to -1 for the guard's lifetime. Throws std::runtime_error, changing nothing,
  // when the flag is set already or (with Hold::long_action) another long action runs.
  TreeBusy(std::int16_t& flag, const std::string& what, Hold hold);
  ~TreeBusy();
  TreeBusy(const TreeBusy&) = delete;
  TreeBusy& operator=(const TreeBusy&) = delete;

 private:
  std::int16_t& flag_;
  std::optional<LongAction> action_;
};

}  // namespace orv
