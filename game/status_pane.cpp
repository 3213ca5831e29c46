/*
 * Keeps the registered status window and returns it only while game_settings_open is -1.
 */
#include "game/status_pane.h"

#include "game/main_window_state.h"

namespace orv {
namespace {
StatusPane*& registered() {
  static StatusPane* pane = nullptr;
  return pane;
}
}  // namespace

void set_status_pane(StatusPane* pane) {
  registered() = pane;
  main_window_state().game_settings_open = pane ? -1 : 0;
}

StatusPane* open_status_pane() {
  // A registered pane stays hidden once other code clears the flag.
  return main_window_state().game_settings_open == -1 ? registered() : nullptr;
}

}  // namespace orv
