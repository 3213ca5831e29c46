#pragma once
// Window events that run one more operation on a library tree the first time a load or
// save lets them run, recording the refusal that operation meets.

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/services.h"

namespace orv::test {

class ReenteringEvents final : public EventPump {
 public:
  explicit ReenteringEvents(std::function<void()> action) : action_(std::move(action)) {}
  void process_events() override {
    if (done_) return;
    done_ = true;
    try {
      action_();
    } catch (const std::runtime_error& e) {
      refusal = e.what();
    }
  }
  std::string refusal;  // empty when the operation ran

 private:
  std::function<void()> action_;
  bool done_ = false;
};

}  // namespace orv::test
