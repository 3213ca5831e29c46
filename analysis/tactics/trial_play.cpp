#include "analysis/tactics/trial_play.h"

#include "analysis/tactics/search_nodes.h"
#include "board/search_positions.h"

namespace orv {
namespace {

std::int32_t pack_trial(std::int16_t code, std::int16_t child) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint16_t>(code)) |
                                   (static_cast<std::uint32_t>(static_cast<std::uint16_t>(child)) << 16));
}

// The code of a stone just played at (x, y) on `played`, judged against `ko`, the ko point
// of the position it was tried on.
std::int16_t judge_trial(std::int16_t played, std::int16_t x, std::int16_t y, PointXY ko) {
  const BoardState& st = board_state();
  const StringRecord& own = st.node_strings[played][st.node_cells[played][x][y].string];
  if (own.liberty_count == 0) return kTrialSuicide;
  const bool ko_retake = ko.x != 0 && st.node_captured_count == 1 && own.liberty_count == 1 &&
                         own.stone_count == 1 && ko == PointXY{x, y};
  return ko_retake ? kTrialKo : kTrialLegal;
}

}  // namespace

std::int16_t test_move_legal(std::int16_t position, std::int16_t x, std::int16_t y,
                             std::int16_t colour) {
  if (x < 1 || y < 1) return kTrialLegal;
  BoardState& st = board_state();
  if (st.node_cells[position][x][y].colour != kEmpty) return kTrialOccupied;
  const PointXY ko = st.node_ko_point[position];
  // The scratch position's move count and ko point are not part of the trial.
  const std::int16_t scratch_moves = st.node_move_count[-1];
  const PointXY scratch_ko = st.node_ko_point[-1];
  copy_search_board(position, -1);
  play_stone_on_node(-1, x, y, colour);
  st.node_move_count[-1] = scratch_moves;
  st.node_ko_point[-1] = scratch_ko;
  return judge_trial(-1, x, y, ko);
}

std::int32_t try_move(std::int16_t position, std::int16_t x, std::int16_t y, std::int16_t colour) {
  BoardState& st = board_state();
  if (st.node_cells[position][x][y].colour != kEmpty) return pack_trial(kTrialOccupied, 0);
  const std::int16_t child = take_search_node();
  copy_search_node(position, child);
  // The play adds the move to the child's count and sets its ko point.
  play_stone_on_node(child, x, y, colour);
  const std::int16_t code = judge_trial(child, x, y, st.node_ko_point[position]);
  if (code != kTrialLegal) {
    release_search_node(child);
    return pack_trial(code, 0);
  }
  return pack_trial(kTrialLegal, child);
}

std::int16_t string_liberties_at(std::int16_t position, std::int16_t x, std::int16_t y) {
  const BoardState& st = board_state();
  const BoardCell& cell = st.node_cells[position][x][y];
  if (cell.colour != kBlack && cell.colour != kWhite) return 0;
  return st.node_strings[position][cell.string].liberty_count;
}

}  // namespace orv
