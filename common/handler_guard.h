#pragma once
// Every window event handler runs its body through run_guarded: any exception ends the
// handler and its text is shown in a message box, and the program goes on.

#include <functional>
#include <string>

#include "common/services.h"

namespace orv {

// Returns true when the body finished without an exception.
bool run_guarded(const std::function<void()>& body, const std::string& title = kAppTitle);

// Long actions (library loads and builds) let window events run between their steps.
// While one runs, a second long action, and anything that must not see half-built data
// (the computer's turn, starting a game), is refused.
class LongAction {
 public:
  // Throws std::runtime_error when another long action is running.
  explicit LongAction(const std::string& what);
  ~LongAction();
  LongAction(const LongAction&) = delete;
  LongAction& operator=(const LongAction&) = delete;

  static bool running();
  static const std::string& current();
  // The refusal of what must wait for the running long action.
  static std::string busy_message();
};

// Lets pending window events run (the progress points of long loops).
void pump_events();

}  // namespace orv
