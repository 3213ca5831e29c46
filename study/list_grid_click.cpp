#include "study/list_grid_click.h"

#include <exception>

#include "game/main_window_state.h"
#include "study/joseki_overlay.h"
#include "study/library_overlays.h"

namespace orv {
namespace {

bool grid_click(MainGame& game, StudyWindowPort& window, int row) {
  MainWindowState& mw = main_window_state();
  if (row == 0 || mw.list_grid_content == 0) return false;
  // The corner and colour choices of the joseki view, before its first move.
  if (mw.display_mode == 4 && choose_joseki_view(game, row)) return false;
  mw.computer_opponent_on = 0;
  if (mw.list_grid_content != 2) return true;
  if (mw.display_mode == 5) play_half_game_child(game, window, row);
  return true;
}

}  // namespace

bool Mg_Click(MainGame& game, StudyWindowPort& window, int row) {
  try {
    return grid_click(game, window, row);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace orv
