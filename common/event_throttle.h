#pragma once
// Lets window events run now and then during a long loop of small steps, so the windows
// stay painted: at most every 50 ms, the clock looked at only every 512 steps.

#include <chrono>

namespace orv {

class EventThrottle {
 public:
  void tick();

 private:
  unsigned count_ = 0;
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

}  // namespace orv
