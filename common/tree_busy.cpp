/*
 * Claims a tree's busy flag for a guard's lifetime and clears it again on destruction.
 */
#include "common/tree_busy.h"

#include <stdexcept>

namespace orv {

TreeBusy::TreeBusy(std::int16_t& flag, const std::string& what, Hold hold) : flag_(flag) {
  if (flag_ != 0) throw std::runtime_error(LongAction::busy_message());
  if (hold == Hold::long_action) action_.emplace(what);
  // Set only after both checks pass, so a throw leaves the flag unchanged.
  flag_ = -1;
}

TreeBusy::~TreeBusy() { flag_ = 0; }

}  // namespace orv
