/*
 * Runs handler bodies under a catch-all that shows the error text in a message box and returns
 * false. Also keeps one process-wide flag and name for the long action that is running.
 */
#include "common/handler_guard.h"

#include <exception>
#include <stdexcept>

namespace orv {
namespace {
bool g_long_action = false;
std::string g_long_action_name;
}  // namespace

bool run_guarded(const std::function<void()>& body, const std::string& title) {
  try {
    body();
    return true;
  } catch (const std::exception& e) {
    services().messages->show(title, e.what());
  } catch (...) {
    services().messages->show(title, "Unknown error");
  }
  return false;
}

LongAction::LongAction(const std::string& what) {
  // The check comes before the flag is set, and a throwing constructor runs no destructor, so a
  // refused second action leaves the first one's flag and name in place.
  if (g_long_action) throw std::runtime_error(busy_message());
  g_long_action = true;
  g_long_action_name = what;
}

LongAction::~LongAction() {
  g_long_action = false;
  g_long_action_name.clear();
}

bool LongAction::running() { return g_long_action; }

const std::string& LongAction::current() { return g_long_action_name; }

std::string LongAction::busy_message() {
  return "Busy: " + g_long_action_name + "\n\n" + "正在处理：" + g_long_action_name;
}

void pump_events() { services().events->process_events(); }

}  // namespace orv
