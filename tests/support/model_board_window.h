#pragma once
// A board window without widgets for tests: the framework's model on a plain drawing
// surface, with a count of the redraws the window's own display would follow.

#include <cstdint>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "board/board_window_model.h"
#include "tests/support/board_window_fixture.h"

namespace orv::test {

class CountingModel final : public BoardWindowModel {
 public:
  using BoardWindowModel::BoardWindowModel;
  int redraws = 0;

 protected:
  void board_redrawn() override { ++redraws; }
};

struct ModelWindow {
  explicit ModelWindow(const std::string& window_class) { model.set_up_board(window_class); }
  std::int16_t slot() const { return model.window_slot(); }
  std::int16_t moves() const { return board_state().slot_move_count[slot()]; }
  std::int16_t colour_at(int x, int y) const { return board_state().board_cells[slot()][x][y].colour; }
  std::vector<PointXY> moves_on_board() const {
    std::vector<PointXY> out;
    for (std::int16_t i = 1; i <= moves(); ++i) out.push_back(board_state().slot_moves[slot()][i]);
    return out;
  }
  void click(int x, int y) { model.Form_MouseDown(x * kBoardWindowCell, y * kBoardWindowCell); }

  DrawingSurface surface;
  CountingModel model{surface};
};

}  // namespace orv::test
