// The tool buttons that change the course of the main game (undo, go back, pass), the
// clocks and the handicap stones.

#include <algorithm>
#include <exception>
#include <vector>

#include "game/display_modes.h"
#include "game/game_texts.h"
#include "game/handicap_layouts.h"
#include "game/main_game.h"
#include "game/status_pane.h"
#include "board/board_state.h"
#include "board/move_play.h"
#include "game/main_window_state.h"
#include "common/services.h"
#include "engine/candidate_tables.h"

namespace orv {
namespace {

constexpr std::int32_t kClockLimitSeconds = 10000;

// Colour of replayed move i: Black on odd numbers.
std::int16_t colour_of_move(long i) { return i % 2 == 1 ? kBlack : kWhite; }

// The take-back's flags go back to rest however the replay ends.
struct ReplayFlags {
  bool undo;
  ~ReplayFlags() {
    MainWindowState& mw = main_window_state();
    mw.replay_in_progress = 0;
    if (undo) mw.undo_in_progress = 0;
  }
};

}  // namespace

void MainGame::Command_huiqi_Click() {
  const MainWindowState& mw = main_window_state();
  if (mw.computer_opponent_on >= 1) {
    if (engine_state().engine_busy == -1) return show_message(computer_thinking_message());
    if (mw.game_stopped == -1) return show_message(game_over_message(), MessageIcon::error);
  }
  if (board_state().slot_move_count[board_state().main_slot] <= 1) return Command_new_Click();
  take_back(mw.computer_opponent_on >= 1 ? 2 : 1, true);
}

void MainGame::Command_goback_3_Click() {
  if (display_mode_traits(main_window_state().display_mode).go_back_enabled) take_back(3, false);
}

void MainGame::Command_goback_8_Click() {
  if (display_mode_traits(main_window_state().display_mode).go_back_enabled) take_back(8, false);
}

// Takes back `moves` moves: copies the moves to keep, restarts the board by a silent new
// game and replays them. The captures are counted again over the replayed moves and the
// clocks keep their time (the silent new game would otherwise zero both). A game against
// the computer is written again at once: a user who quits right after must not find the
// taken-back moves in the file.
void MainGame::take_back(std::int16_t moves, bool undo) {
  if (refuse_while_loading()) return;
  MainWindowState& mw = main_window_state();
  BoardState& b = board_state();
  const std::int16_t slot = b.main_slot;
  if (undo) mw.undo_in_progress = -1;
  ReplayFlags flags{undo};

  const long n = std::max<long>(0, b.slot_move_count[slot] - moves);
  std::vector<PointXY> kept;
  for (long i = 1; i <= n; ++i) kept.push_back(b.slot_moves[slot][i]);
  GameWindowState& g = game_window_state();
  const std::int32_t black_clock = g.black_clock_seconds;
  const std::int32_t white_clock = g.white_clock_seconds;

  mw.game_stopped = -1;
  mw.replay_in_progress = -1;
  Command_new_Click();
  if (b.slot_move_count[slot] != 0) {  // the restart was refused: keep the game as it is
    mw.game_stopped = 0;
    return;
  }
  g.black_clock_seconds = black_clock;
  g.white_clock_seconds = white_clock;
  g.black_captures = 0;
  g.white_captures = 0;
  replay_moves(slot, kept);

  const PointXY last = n > 0 ? kept.back() : PointXY{};
  const std::int16_t colour = n > 0 ? colour_of_move(n) : std::int16_t{0};
  if (undo) {
    mw.last_human_x = last.x;
    mw.last_human_y = last.y;
  }
  redraw_after_move(slot, last.x, last.y, colour, false);
  if (StatusPane* status = open_status_pane()) {
    status->set_Text_hftz(number_text(g.black_captures));
    status->set_Text_bftz(number_text(g.white_captures));
    status->set_Text_yshf(tm_zhuanhuan(g.black_clock_seconds));
    status->set_Text_ysbf(tm_zhuanhuan(g.white_clock_seconds));
  }
  if (undo) mw.computer_may_move = -1;
  show_mode_overlay(mw.display_mode, slot, last.x, last.y, colour);
  mw.game_stopped = 0;
  auto_save_game();
}

// Replays moves that were legal when they were played, without legality tests, counting
// the stones each one removes for the side that gains them.
void MainGame::replay_moves(std::int16_t slot, const std::vector<PointXY>& moves) {
  BoardState& b = board_state();
  GameWindowState& g = game_window_state();
  for (std::size_t k = 0; k < moves.size(); ++k) {
    const PointXY m = moves[k];
    const std::int16_t colour = colour_of_move(static_cast<long>(k + 1));
    play_full(slot, m.x, m.y, colour);
    if (m.x == 0 || b.captured_by_last_play == 0) continue;
    // A move whose own stone is gone was an Ing block suicide: its stones count for the
    // opponent.
    const bool own_stones = b.board_cells[slot][m.x][m.y].colour != colour;
    const bool black_gains = (colour == kBlack) != own_stones;
    std::int16_t& count = black_gains ? g.black_captures : g.white_captures;
    count = static_cast<std::int16_t>(count + b.captured_by_last_play);
  }
}

void MainGame::Command_pass_Click() {
  MainWindowState& mw = main_window_state();
  const std::int16_t mode = mw.display_mode;
  if (!display_mode_traits(mode).pass_enabled || refuse_while_loading()) return;
  if (mw.computer_opponent_on >= 1) {
    if (engine_state().engine_busy == -1) return show_message(computer_thinking_message());
    if (mw.game_stopped == -1) return show_message(game_over_message(), MessageIcon::error);
  }
  const std::int16_t slot = board_state().main_slot;
  if (slot_full(slot)) return show_message(game_full_message());
  const std::int16_t c = colour_to_move(slot);
  show_message(pass_message(c));
  mw.last_human_x = 0;
  mw.last_human_y = 0;
  play_full(slot, 0, 0, c);
  show_out_ME(slot, 0, 0, c);
  auto_save_game();
  mw.computer_may_move = -1;
  if (display_mode_traits(mode).overlay != ModeOverlay::none) {
    show_mode_overlay(mode, slot, 0, 0, c);
    mw.game_stopped = 0;
  }
}

void MainGame::Timer_shijian_Timer() {
  GameWindowState& g = game_window_state();
  StatusPane* status = open_status_pane();
  if (main_window_state().game_stopped == -1 || g.black_clock_seconds >= kClockLimitSeconds ||
      g.white_clock_seconds >= kClockLimitSeconds || !status)
    return;
  if (colour_to_move(board_state().main_slot) == kBlack)
    status->set_Text_yshf(tm_zhuanhuan(++g.black_clock_seconds));
  else
    status->set_Text_ysbf(tm_zhuanhuan(++g.white_clock_seconds));
}

void MainGame::SHOW_rangzi(std::int16_t slot, std::int16_t stones) {
  // Errors end the placement silently; the stones played so far stay.
  try {
    const std::vector<PointXY> layout = handicap_stones(stones);
    for (const PointXY& stone : layout) {
      if (&stone != &layout.front()) play_full(slot, 0, 0, kWhite);
      play_full(slot, stone.x, stone.y, kBlack);
    }
    if (layout.empty())
      show_out_ME(slot, 0, 0, 0);
    else
      show_out_ME(slot, layout.back().x, layout.back().y, kBlack);
  } catch (const std::exception&) {
  }
}

}  // namespace orv
