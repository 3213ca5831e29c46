/*
 * Implements the take-backs and display transforms that both designers' boards share. Each
 * take-back works out how many moves to keep from the slot's move count. It then hands that number
 * to take_back_to, which copies moves 1..keep and replays them from an empty board. A transform
 * rewrites the displayed points and sets view_transformed_. From then on,
 * refuse_play_on_transformed_board blocks PASS and the derived designers' board clicks. new_game
 * clears the flag.
 */
#include "libraries/openings/designer_board.h"

#include <vector>

#include "board/slot_views.h"
#include "common/handler_guard.h"
#include "common/services.h"
#include "common/typed_number.h"

namespace orv {
namespace {

constexpr int kLeft = 120;
constexpr int kMiddle = 1200;
constexpr int kRight = 2400;
constexpr int kFarRight = 3360;
constexpr int kWide = 975;
constexpr int kNarrow = 855;

// 3-1变 uses symmetry 7 where its partner 1-3变 uses 3, and 7-1变 uses 3 where 1-7变 uses 7, so each
// of those right-hand buttons applies its partner's inverse. The other pairs share one symmetry.
// Lefts and tops are twips within the frame.
constexpr DisplayTransform kTransforms[] = {
    {"Command_b1_2", "1-2变", kLeft, 360, kWide, 2, true},
    {"Command_b1_3", "1-3变", kLeft, 720, kWide, 3, false},
    {"Command_b1_4", "1-4变", kLeft, 1080, kWide, 4, false},
    {"Command_b1_5", "1-5变", kLeft, 1440, kWide, 5, true},
    {"Command_b1_6", "1-6变", kMiddle, 360, kWide, 6, false},
    {"Command_b1_7", "1-7变", kMiddle, 720, kWide, 7, false},
    {"Command_b1_8", "1-8变", kMiddle, 1080, kWide, 8, true},
    {"Command_b_heibai", "黑白变", kMiddle, 1440, kWide, 0, false},
    {"Command_b2_1", "2-1变", kRight, 360, kNarrow, 2, true},
    {"Command_b3_1", "3-1变", kRight, 720, kNarrow, 7, false},
    {"Command_b4_1", "4-1变", kRight, 1080, kNarrow, 4, false},
    {"Command_b5_1", "5-1变", kRight, 1440, kNarrow, 5, true},
    {"Command_b6_1", "6-1变", kFarRight, 360, kNarrow, 6, false},
    {"Command_b7_1", "7-1变", kFarRight, 720, kNarrow, 3, true},
    {"Command_b8_1", "8-1变", kFarRight, 1080, kNarrow, 8, true},
};

}  // namespace

std::span<const DisplayTransform> display_transforms() { return kTransforms; }

std::int16_t list_number(const std::string& text) { return text_to_int16(text); }

void DesignerBoard::Command_huiqi_Click() {
  run_guarded([this] {
    const long count = board_state().slot_move_count[window_slot()];
    // A game of 0 or 1 moves keeps none, and a game of 7 moves keeps 6.
    take_back_to(count - 1 < 0 ? 0 : count - 1);
  });
}

void DesignerBoard::Command_back_dao_Click() {
  run_guarded([this] {
    const long count = board_state().slot_move_count[window_slot()];
    const std::int16_t n = list_number(Combo_back_dao);
    // Example: with 10 moves and N = 5, moves 1..5 stay. With 5 moves and N = 5 nothing would
    // change, so the click is refused. A negative N passes this test and keeps no moves.
    if (count <= n) {
      show_message(kNothingToTakeBackMessage, MessageIcon::error);
      return;
    }
    take_back_to(n < 0 ? 0 : n);
  });
}

void DesignerBoard::Command_back_qian_Click() {
  run_guarded([this] {
    const long count = board_state().slot_move_count[window_slot()];
    const std::int16_t n = list_number(Combo_back_qian);
    // A negative count would replay moves beyond the game, left over from a longer one.
    if (n < 0 || count - n <= 0) {
      show_message(kNothingToTakeBackMessage, MessageIcon::error);
      return;
    }
    take_back_to(count - n);
  });
}

void DesignerBoard::Command_pass_Click() {
  if (refuse_play_on_transformed_board()) return;
  BoardWindowModel::Command_pass_Click();
}

void DesignerBoard::Command_transform_Click(const DisplayTransform& transform) {
  run_guarded([this, &transform] {
    if (transform.symmetry == 0)
      exchange_slot_colours(window_slot());
    else
      show_slot_in_symmetry(window_slot(), transform.symmetry);
    // Set after the rewrite, so every later play click goes through
    // refuse_play_on_transformed_board.
    view_transformed_ = true;
    show_out_JB_me();
    if (transform.numbers) number_transformed_candidates(transform.symmetry);
  });
}

bool DesignerBoard::refuse_play_on_transformed_board() const {
  if (!view_transformed_) return false;
  show_message(kTransformedBoardMessage, MessageIcon::error);
  return true;
}

void DesignerBoard::new_game() {
  view_transformed_ = false;
  BoardWindowModel::new_game();
}

void DesignerBoard::take_back_to(long keep) {
  const BoardState& st = board_state();
  std::vector<PointXY> kept;
  kept.reserve(static_cast<std::size_t>(keep));
  // slot_moves numbers moves from 1, so indices 1..keep are the moves kept, in order of play.
  for (long i = 1; i <= keep; ++i) kept.push_back(st.slot_moves[window_slot()][i]);
  replay_from_empty(kept);
}

}  // namespace orv
