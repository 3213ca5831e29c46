/*
 * Keeps one MainWindowState for the whole run, built on first call.
 */
#include "game/main_window_state.h"

namespace orv {

MainWindowState& main_window_state() {
  static MainWindowState state;
  return state;
}

}  // namespace orv
