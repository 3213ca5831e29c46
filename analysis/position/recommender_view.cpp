#include "analysis/position/recommender_view.h"

#include "analysis/position/label_colours.h"
#include "board/board_view.h"
#include "board/legality.h"
#include "common/number_text.h"
#include "engine/candidate_tables.h"
#include "engine/corner_joseki_matcher.h"
#include "engine/empty_sides.h"
#include "engine/side_patterns.h"

namespace orv {

using namespace label_colour;

namespace {

// The empty-side finder's shortest stretch for this view, as in the game.
constexpr std::int16_t kMinimumStretch = 7;

// Puts the computer player's per-game state back when the view is done, whatever happened.
class KeepComputerGameState {
 public:
  KeepComputerGameState() : saved_(save_computer_game_state()) {}
  ~KeepComputerGameState() { restore_computer_game_state(saved_); }
  KeepComputerGameState(const KeepComputerGameState&) = delete;
  KeepComputerGameState& operator=(const KeepComputerGameState&) = delete;

 private:
  ComputerGameState saved_;
};

void mark_last_move(DrawingSurface& surface, std::int16_t slot) {
  const BoardState& b = board_state();
  const std::int16_t n = b.slot_move_count[slot];
  if (n <= 0) return;
  const PointXY last = b.slot_moves[slot][n];
  if (last.x == 0) return;
  const BoardViewState& view = board_view_state();
  draw_point_disc(surface, last.x, last.y, kStoneRadius, n % 2 == 1 ? view.black_stone_colour : view.white_stone_colour);
  draw_point_disc(surface, last.x, last.y, kMarkRadius, kLastMoveColour);
}

void clear_results() {
  EngineState& e = engine_state();
  for (long x = 1; x <= 19; ++x)
    for (long y = 1; y <= 19; ++y) {
      e.joseki_marks[x][y].score = -1;
      e.urgent_joseki_marks[x][y].score = -1;
      e.side_pattern_results[x][y].specificity = -1;
      // Left over from the main game or an earlier click, an urgent entry would show as a
      // blue number here.
      e.urgent_side_pattern_results[x][y].specificity = -1;
      e.empty_side_results[x][y].specificity = -1;
    }
}

// Numbers the points where `colour_of` gives a colour, in column order, from `counter` on.
template <typename ColourOf>
void number_points(DrawingSurface& surface, int& counter, ColourOf colour_of) {
  for (std::int16_t x = 1; x <= 19; ++x)
    for (std::int16_t y = 1; y <= 19; ++y)
      if (const Rgb colour = colour_of(x, y); colour != no_label)
        draw_point_label(surface, x, y, number_text(++counter), colour);
}

}  // namespace

void MAKE_jzd_list(std::int16_t slot, std::int16_t colour) {
  IllegalPointGrid& illegal = engine_state().illegal_points[slot];
  for (std::int16_t x = 1; x <= 19; ++x)
    for (std::int16_t y = 1; y <= 19; ++y)
      illegal[x][y] = check_move(slot, x, y, colour) != kMoveLegal ? std::int16_t{1} : std::int16_t{0};
}

void show_recommendations(DrawingSurface& surface, std::int16_t slot, Recommender recommender,
                          PointXY last_human_move) {
  draw_board(surface, slot);
  mark_last_move(surface, slot);

  const KeepComputerGameState keep;
  EngineState& e = engine_state();
  // Every corner and side counts as open for this view.
  e.empty_corner_flags.fill(-1);
  e.open_side_flags.fill(-1);
  const std::int16_t colour = board_state().slot_move_count[slot] % 2 == 0 ? kBlack : kWhite;
  MAKE_jzd_list(slot, colour);
  clear_results();

  int counter = 0;
  if (recommender == Recommender::corner_joseki) {
    recommend_corner_joseki(slot, colour, last_human_move);
    number_points(surface, counter, [&e](std::int16_t x, std::int16_t y) {
      if (e.joseki_marks[x][y].score <= 0) return no_label;
      return e.urgent_joseki_marks[x][y].score >= 1 ? blue : red;
    });
    return;
  }
  find_empty_sides(slot, kMinimumStretch);
  number_points(surface, counter, [&e](std::int16_t x, std::int16_t y) {
    return e.empty_side_results[x][y].specificity > 0 ? red : no_label;
  });
  match_side_patterns(slot, colour, last_human_move);
  number_points(surface, counter, [&e](std::int16_t x, std::int16_t y) {
    if (e.urgent_side_pattern_results[x][y].specificity >= 1) return blue;
    return e.side_pattern_results[x][y].specificity >= 1 ? red : no_label;
  });
}

}  // namespace orv
