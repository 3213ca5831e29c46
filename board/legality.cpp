#include "board/legality.h"

#include "board/board_state.h"
#include "board/play_engine.h"

namespace orv {
namespace {

constexpr std::int16_t kScratchSlot = -1;

struct TrialResult {
  std::int16_t liberties = 0;
  std::int16_t size = 0;  // stones of the new stone's string
};

// Tries colour at the empty point (x, y) of the slot on the scratch slot -1: the stone is
// placed and the enemy strings it leaves without liberties are taken off. The strings
// around a captured string are not recounted: only the new string's count matters here.
TrialResult run_trial(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t colour) {
  BoardState& st = board_state();
  const auto scratch = play_engine::slot_tables(kScratchSlot);
  play_engine::copy_board(play_engine::slot_tables(slot), scratch);
  st.slot_move_count[kScratchSlot] = static_cast<std::int16_t>(st.slot_move_count[slot] + 1);
  const std::int16_t string = play_engine::place_stone(scratch, x, y, colour);
  st.captured_by_last_play = 0;
  play_engine::capture_around(scratch, x, y, colour, false);
  TrialResult result;
  result.liberties = play_engine::count_liberties(scratch, string);
  result.size = scratch.strings[string].stone_count;
  return result;
}

bool is_ko_retake(std::int16_t slot, std::int16_t x, std::int16_t y, const TrialResult& trial) {
  const BoardState& st = board_state();
  const PointXY ko = st.slot_ko_point[slot];
  return ko.x != 0 && st.captured_by_last_play == 1 && trial.liberties == 1 && trial.size == 1 &&
         ko == PointXY{x, y};
}

bool trial_matches_history(std::int16_t slot, long entry) {
  const BoardState& st = board_state();
  const ColourGrid& stored = st.slot_position_history[slot][entry];
  const BoardGrid& trial = st.board_cells[kScratchSlot];
  for (long x = 1; x <= 19; ++x)
    for (long y = 1; y <= 19; ++y)
      if (stored[x][y] != trial[x][y].colour) return false;
  return true;
}

// Whole-board repetition: does the trial repeat the position after the move 1, 3, 5 or 7
// moves before the tried one? Only moves of this game are compared, so that a ko retake
// is refused from the start of the game too (the history entries of moves that were
// never played hold a former game's positions).
std::int16_t repetition_code(std::int16_t slot) {
  const std::int16_t played = board_state().slot_move_count[slot];
  for (const int back : {1, 3, 5, 7}) {
    const int move = played - back;
    if (move < 1) break;
    const long entry = (move & 7) == 0 ? 8 : (move & 7);
    if (!trial_matches_history(slot, entry)) continue;
    if (back == 1) return kMoveKo;
    return back == 7 ? kMoveFourKoCycle : kMoveThreeKoCycle;
  }
  return kMoveLegal;
}

// Whether colour at the empty point (x, y) of a board with kept counts is legal under
// every rule set without a trial: an empty neighbour leaves the stone a liberty, and no
// enemy string beside it has the point as its last liberty, so nothing is captured, which
// rules out a ko and a repetition as well.
bool plainly_legal(const BoardGrid& cells, const StringCounts& counts, std::int16_t x,
                   std::int16_t y, std::int16_t colour) {
  const BoardCell* at = &cells[0][0] + x * 21 + y;  // the grid is laid out [x][y], 21 x 21
  bool liberty = false;
  for (const int step : {-21, 21, -1, 1}) {
    const BoardCell& cell = at[step];
    if (cell.colour == kEmpty) liberty = true;
    if (cell.colour == -colour && counts.liberties[static_cast<std::size_t>(cell.string)] == 1)
      return false;
  }
  return liberty;
}

}  // namespace

std::int16_t check_move(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t colour) {
  if (x <= 0 || y <= 0) return kMoveLegal;
  if (board_state().board_cells[slot][x][y].colour != kEmpty) return kMoveOccupied;
  const TrialResult trial = run_trial(slot, x, y, colour);
  if (trial.liberties == 0) return kMoveSuicide;
  return is_ko_retake(slot, x, y, trial) ? kMoveKo : kMoveLegal;
}

std::int16_t check_move_full(std::int16_t slot, std::int16_t x, std::int16_t y,
                             std::int16_t colour, std::int16_t rules) {
  if (x < 1 || y < 1) return kMoveLegal;
  const BoardState& st = board_state();
  if (st.board_cells[slot][x][y].colour != kEmpty) return kMoveOccupied;
  const TrialResult trial = run_trial(slot, x, y, colour);
  if (trial.liberties == 0) {
    if (rules == 0 || rules == 1) return kMoveSuicide;
    if (rules == 2 || rules == 3)
      return trial.size == 1 ? kMoveIngSingleSuicide : kMoveIngBlockSuicide;
    // The computer rules have no suicide test; such a trial captured nothing.
  }
  const std::int16_t captured = st.captured_by_last_play;
  if ((captured != 1 && captured != 2) || (trial.size != 1 && trial.size != 2)) return kMoveLegal;
  if (rules == 4) return is_ko_retake(slot, x, y, trial) ? kMoveKo : kMoveLegal;
  return repetition_code(slot);
}

void build_illegal_map(std::int16_t slot, std::int16_t colour, std::int16_t rules,
                       IllegalPointTable& illegal_points) {
  IllegalPointGrid& map = illegal_points[slot];
  const auto tables = play_engine::slot_tables(slot);
  // Most empty points need no trial when the slot's counts are kept; the others are tried
  // on the scratch slot as check_move_full does.
  const StringCounts* counts =
      colour == kBlack || colour == kWhite ? play_engine::kept_counts(tables) : nullptr;
  PointXY untried_last{};  // the last empty point, when it was passed without a trial
  for (std::int16_t x = 1; x <= 19; ++x)
    for (std::int16_t y = 1; y <= 19; ++y) {
      if (counts && tables.cells[x][y].colour == kEmpty &&
          plainly_legal(tables.cells, *counts, x, y, colour)) {
        map[x][y] = 0;
        untried_last = PointXY{x, y};
        continue;
      }
      map[x][y] = check_move_full(slot, x, y, colour, rules) != kMoveLegal ? 1 : 0;
      if (tables.cells[x][y].colour == kEmpty) untried_last = PointXY{};
    }
  // The scratch slot and captured_by_last_play are left holding the last empty point's
  // trial, as when every point is tried.
  if (untried_last.x != 0) check_move_full(slot, untried_last.x, untried_last.y, colour, rules);
}

}  // namespace orv
