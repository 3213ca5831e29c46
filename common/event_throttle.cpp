/*
 * Counts ticks; every 512th tick (512, 1024, …) reads the clock and runs pending events once 50 ms
 * have passed.
 */
#include "common/event_throttle.h"

#include "common/services.h"

namespace orv {

void EventThrottle::tick() {
  if ((++count_ & 511u) != 0) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - last_ < std::chrono::milliseconds(50)) return;
  last_ = now;
  services().events->process_events();
}

}  // namespace orv
