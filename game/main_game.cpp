#include "game/main_game.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "game/display_modes.h"
#include "game/game_texts.h"
#include "game/status_pane.h"
#include "game/stone_choices.h"
#include "board/board_state.h"
#include "board/board_view.h"
#include "board/legality.h"
#include "board/move_play.h"
#include "board/slots.h"
#include "common/interface_language.h"
#include "common/handler_guard.h"
#include "game/main_window_state.h"
#include "common/program_folder.h"
#include "common/random_source.h"
#include "common/services.h"
#include "engine/candidate_tables.h"
#include "engine/centre_patterns.h"
#include "engine/computer_move.h"
#include "engine/runtime_library.h"
#include "engine/runtime_loader.h"
#include "engine/side_patterns.h"
#include "records/sgf_main_line.h"

namespace fs = std::filesystem;

namespace orv {
namespace {

constexpr Rgb kWhiteStoneEdge = rgb(96, 96, 96);

std::int32_t cell() { return board_view_state().board_cell_twips; }

std::int32_t cells(double factor) {
  return static_cast<std::int32_t>(round_half_even(factor * cell()));
}

// The computer's timer stands still while the computer chooses its move and runs again at
// 500 ms afterwards, whatever happens.
class ComputerTimerPause {
 public:
  explicit ComputerTimerPause(GameWindowPort& window) : window_(window) {
    window_.set_Timer_duizhan_interval(0);
  }
  ~ComputerTimerPause() {
    try {
      window_.set_Timer_duizhan_interval(kComputerMoveIntervalMs);
    } catch (const std::exception& e) {
      trace_append(std::string("computer move timer: ") + e.what());
    }
  }
  ComputerTimerPause(const ComputerTimerPause&) = delete;
  ComputerTimerPause& operator=(const ComputerTimerPause&) = delete;

 private:
  GameWindowPort& window_;
};

}  // namespace

GameWindowState& game_window_state() {
  static GameWindowState state;
  return state;
}

fs::path auto_save_path() { return program_path(text_path("棋谱/new_GAME.sgf")); }

bool slot_full(std::int16_t slot) { return board_state().slot_move_count[slot] >= kMaxMoves; }

bool refuse_while_loading() {
  if (!LongAction::running()) return false;
  show_message(LongAction::busy_message());
  return true;
}

bool refuse_while_thinking() {
  if (main_window_state().computer_opponent_on >= 1 && engine_state().engine_busy == -1) {
    show_message(computer_thinking_message());
    return true;
  }
  return false;
}

std::int16_t colour_to_move(std::int16_t slot) {
  return board_state().slot_move_count[slot] % 2 == 0 ? kBlack : kWhite;
}

StudyBrowser& MainGame::study() const {
  if (!study_)
    throw std::logic_error(bilingual("The study browser is not connected to the main game.",
                                     "学习浏览器未连接到主对局。"));
  return *study_;
}

void MainGame::show_mode_overlay(std::int16_t mode, std::int16_t slot, std::int16_t x,
                                 std::int16_t y, std::int16_t colour) {
  switch (display_mode_traits(mode).overlay) {
    case ModeOverlay::record:
      return study().show_record_browse_node(slot, x, y, colour);
    case ModeOverlay::opening:
      return study().show_opening_browse_node(slot, x, y, colour);
    case ModeOverlay::joseki:
      return study().show_joseki_browse_node(slot, x, y, colour);
    case ModeOverlay::half_game:
      return study().show_half_game_browse_node(slot, x, y, colour);
    case ModeOverlay::none:
      return;
  }
}

// The game's play of a move: the board's full play, then the computer waits for the next
// human move, as after every legality test of the game. The auto-saved file no longer holds
// the whole game: the game's next auto-save writes it again.
void MainGame::play_full(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t colour) {
  play_move_full(slot, x, y, colour);
  MainWindowState& mw = main_window_state();
  mw.computer_may_move = 0;
  mw.auto_saved_this_turn = 0;
}

void prepare_computer_libraries() {
  const EngineState& engine = engine_state();
  if (switch_on(engine.use_half_game_library) && half_game_runtime().half_game_runtime_loaded == 0)
    load_half_game_runtime();
  if (switch_on(engine.use_corner_joseki) && joseki_runtime().joseki_runtime_loaded == 0)
    load_joseki_runtime_library();
  if (switch_on(engine.use_side_patterns)) prepare_side_patterns();
  if (switch_on(engine.use_centre_patterns)) prepare_centre_patterns();
}

void MainGame::ini_renji_duizhan() {
  MainWindowState& mw = main_window_state();
  EngineState& engine = engine_state();
  mw.auto_saved_this_turn = 0;
  if (!prepare_libraries_)
    throw std::logic_error("No library preparation is connected to the main game.");
  prepare_libraries_();
  reset_computer_game_state();
  mw.computer_may_move = -1;
  mw.display_mode = 0;
  engine.corner_keys_ready = 0;
  window_.set_Timer_duizhan_interval(kComputerMoveIntervalMs);
}

void MainGame::Command_new_Click() {
  if (refuse_while_loading()) return;
  MainWindowState& mw = main_window_state();
  BoardState& b = board_state();
  const std::int16_t slot = b.main_slot;
  trace_set("");

  if (mw.computer_opponent_on == 0) {
    const std::int16_t mode = mw.display_mode;
    if (is_record_mode(mode)) {
      mw.current_library_node = 0;
      clear_board_slot(slot);
      draw_empty_board(window_.main_surface());
      if (study().record_loaded()) {
        show_mode_overlay(mode, slot, 0, 0, 0);
        mw.game_stopped = 0;
        if (mw.replay_in_progress != -1) study().show_problem_start();
      }
      return;
    }
    if (is_library_mode(mode)) {
      clear_board_slot(slot);
      draw_empty_board(window_.main_surface());
      if (mw.replay_in_progress != -1) show_mode_overlay(mode, slot, 0, 0, 0);
      mw.game_stopped = 0;
      return;
    }
  }

  if (mw.computer_opponent_on >= 1 && engine_state().engine_busy == -1) {
    show_message(computer_thinking_message());
    return;
  }
  if (b.slot_move_count[slot] >= 1 && mw.game_stopped == 0 &&
      !ask_yes_no(new_game_question()))
    return;

  GameWindowState& g = game_window_state();
  g.block_suicide_flag = 0;
  clear_board_slot(slot);
  draw_empty_board(window_.main_surface());
  mw.last_human_x = 0;
  mw.last_human_y = 0;
  g.black_captures = 0;
  g.white_captures = 0;
  g.black_clock_seconds = 0;
  g.white_clock_seconds = 0;
  mw.auto_saved_this_turn = 0;

  if (StatusPane* status = open_status_pane()) {
    status->set_Label_ZX("X=0");
    status->set_Label_zy("Y=0");
    status->set_Text_dqdjs("0");
    status->set_Label_HBXZ("轮到黑方下子");
    status->set_Text_hftz("0");
    status->set_Text_bftz("0");
    status->set_Text_yshf("0");
    status->set_Text_ysbf("0");
  }

  if (mw.computer_opponent_on == 1) {
    ini_renji_duizhan();
    if (mw.computer_opponent_on == 1) {
      mw.computer_may_move = -1;
      window_.set_Timer_shijian_interval(kClockIntervalMs);
    }
  }
  mw.game_stopped = 0;
}

void MainGame::choose_man_to_man() {
  main_window_state().computer_opponent_on = 0;
  board_state().slot_computer_colour[board_state().main_slot] = 0;
  window_.set_Timer_duizhan_interval(0);
}

void MainGame::choose_computer_opponent(std::int16_t colour) {
  if (refuse_while_thinking() || refuse_while_loading()) return;
  show_message("My level is very low \nThe exhibitions please\n\n我的水平还很低\n请多多指教\n");
  BoardState& b = board_state();
  b.slot_computer_colour[b.main_slot] = colour;
  main_window_state().computer_opponent_on = 1;
  // On an empty board the new game prepares the game itself; preparing it first as well
  // would retry every missing library and show its failure twice.
  if (b.slot_move_count[b.main_slot] == 0)
    run_guarded([&] { Command_new_Click(); });
  else
    ini_renji_duizhan();
  window_.set_Timer_duizhan_interval(kComputerMoveIntervalMs);
}

void MainGame::choose_computer_colour(std::int16_t colour) {
  if (refuse_while_thinking()) return;
  board_state().slot_computer_colour[board_state().main_slot] = colour;
  look_at_the_turn();
}

// In a game against the computer, the next tick looks at whose turn it is: the computer
// moves when its colour is to move (after handicap stones or a change of its colour, in
// whatever order the user chose them), else the human's turn begins.
void MainGame::look_at_the_turn() {
  MainWindowState& mw = main_window_state();
  if (mw.computer_opponent_on == 1) mw.computer_may_move = -1;
}

bool MainGame::computers_turn() const {
  const BoardState& b = board_state();
  return main_window_state().computer_opponent_on == 1 &&
         b.slot_computer_colour[b.main_slot] == colour_to_move(b.main_slot);
}

void MainGame::choose_rule_set(std::int16_t rules) { main_window_state().rule_set = rules; }

void MainGame::choose_handicap(int stones) {
  if (refuse_while_loading()) return;
  MainWindowState& mw = main_window_state();
  if (mw.game_stopped == 0 && !ask_yes_no("对局没有结束，是否要新对局！")) return;
  const std::int16_t stopped = mw.game_stopped;
  mw.game_stopped = -1;
  run_guarded([&] { Command_new_Click(); });
  const std::int16_t slot = board_state().main_slot;
  // A refused new game (the computer thinking) leaves the game as it was, without stones.
  if (board_state().slot_move_count[slot] != 0) {
    mw.game_stopped = stopped;
    return;
  }
  if (stones > 1) SHOW_rangzi(slot, static_cast<std::int16_t>(stones));
  look_at_the_turn();
}

void MainGame::Form_MouseDown(int button, double X, double Y) {
  if (button == 2) {
    window_.open_board_popup();
    return;
  }
  if (refuse_while_loading()) return;
  MainWindowState& mw = main_window_state();
  const std::int16_t slot = board_state().main_slot;
  mw.replay_in_progress = 0;
  if (mw.computer_opponent_on >= 1 && engine_state().engine_busy == -1) {
    show_message(computer_thinking_message());
    return;
  }
  if (board_state().slot_move_count[slot] == 0) Command_new_Click();

  PointXY p = click_to_point(X, Y);
  if (p.x < 1 || p.x > 19 || p.y < 1 || p.y > 19) return;
  if (mw.display_mode == 4 && p == mw.tenuki_marker_point)
    p = PointXY{};
  // A slot holds 1000 moves; the game cannot go on beyond them.
  if (slot_full(slot)) {
    show_message(game_full_message());
    return;
  }
  // A click in the game never plays the computer's colour: the computer moves at the next
  // tick, or, in a stopped game, not before a new game.
  if (!is_study_mode(mw.display_mode) && computers_turn()) {
    if (mw.game_stopped == -1) return show_message(game_over_message(), MessageIcon::error);
    mw.computer_may_move = -1;
    show_message(computer_thinking_message());
    return;
  }

  const std::int16_t c = colour_to_move(slot);
  const std::int16_t code = check_move_full(slot, p.x, p.y, c, mw.rule_set);
  mw.computer_may_move = 0;  // a refused click leaves the computer waiting as well
  if (code != kMoveLegal && code != kMoveIngBlockSuicide) {
    if (const auto message = rule_message(code)) show_message(*message, MessageIcon::error);
    return;
  }
  mw.last_human_x = p.x;
  mw.last_human_y = p.y;
  if (is_study_mode(mw.display_mode))
    play_for_study_mode(p.x, p.y, c);
  else
    play_in_game(p.x, p.y, c, code);
}

void MainGame::play_for_study_mode(std::int16_t x, std::int16_t y, std::int16_t colour) {
  const std::int16_t slot = board_state().main_slot;
  play_full(slot, x, y, colour);
  show_out_ME(slot, x, y, colour);
  show_mode_overlay(main_window_state().display_mode, slot, x, y, colour);
}

void MainGame::play_in_game(std::int16_t x, std::int16_t y, std::int16_t colour,
                            std::int16_t code) {
  const std::int16_t slot = board_state().main_slot;
  GameWindowState& g = game_window_state();
  g.block_suicide_flag = code == kMoveIngBlockSuicide ? -1 : 0;
  play_full(slot, x, y, colour);
  show_out_ME(slot, x, y, colour);
  g.block_suicide_flag = 0;
  auto_save_game();
  if (code == kMoveIngBlockSuicide) show_message(block_suicide_warning(x, y), MessageIcon::warning);
  main_window_state().computer_may_move = -1;
}

void MainGame::Timer_duizhan_Timer() {
  // A message box shown inside a tick lets further ticks run; they wait for this one.
  if (tick_running_) return;
  tick_running_ = true;
  struct TickEnd {
    bool& flag;
    ~TickEnd() { flag = false; }
  } tick_end{tick_running_};

  MainWindowState& mw = main_window_state();
  if (mw.computer_opponent_on == 0) {
    window_.set_Timer_duizhan_interval(0);
    return;
  }
  if (mw.computer_may_move == 0 || mw.game_stopped == -1 || engine_state().engine_busy == -1 ||
      mw.computer_opponent_on != 1)
    return;
  const std::int16_t slot = board_state().main_slot;
  const std::int16_t c = colour_to_move(slot);
  const std::int16_t k = board_state().slot_computer_colour[slot];
  // The tick ends without a box whatever fails; the reason goes to the trace pane, and
  // the computer player has already put its busy flag and the timer back.
  try {
    if (k == c)
      computer_turn(c);
    else if (k == -c)
      human_turn();
  } catch (const std::exception& e) {
    trace_append(e.what());
  }
}

void MainGame::computer_turn(std::int16_t colour) {
  MainWindowState& mw = main_window_state();
  const std::int16_t slot = board_state().main_slot;
  if (slot_full(slot)) {
    mw.computer_may_move = 0;
    trace_append(game_full_message());
    auto_save_game();  // the game stops here: the file holds its last move
    return;
  }
  if (StatusPane* status = open_status_pane()) status->select_Option_bjsk();
  // While a library load lets events run the computer waits, and the timer keeps asking.
  if (LongAction::running()) return;
  std::optional<std::int32_t> move;
  {
    const ComputerTimerPause pause(window_);
    // However the choice ends, the next human turn may be auto-saved again.
    struct TurnEnd {
      ~TurnEnd() { main_window_state().auto_saved_this_turn = 0; }
    } turn_end;
    mw.computer_may_move = 0;
    const ComputerTurn turn{colour, mw.rule_set, PointXY{mw.last_human_x, mw.last_human_y}};
    move = choose_computer_move(turn, move_sources_);
  }
  if (!move) return;
  const PointXY p = unpack_move(*move);
  mw.last_computer_x = p.x;
  mw.last_computer_y = p.y;
  play_full(slot, p.x, p.y, colour);
  show_out_ME(slot, p.x, p.y, colour);
  // The human is to move: the waiting status and the auto-save follow at once.
  human_turn();
}

// The human's turn: the status window (when open) shows that the computer waits, and the
// game is written if no step has written it since the last move (a new game, or a game
// handed to the computer).
void MainGame::human_turn() {
  if (StatusPane* status = open_status_pane(); status && !status->Option_dfsk_selected())
    status->select_Option_dfsk();
  auto_save_game();
}

// A game against the computer is written once after each move, the human's as well as the
// computer's, whether or not the status window is open: the file holds every move played
// whenever the user quits.
void MainGame::auto_save_game() {
  MainWindowState& mw = main_window_state();
  if (mw.computer_opponent_on != 1 || mw.auto_saved_this_turn != 0) return;
  save_sgf_auto(board_state().main_slot, auto_save_path());
  mw.auto_saved_this_turn = -1;
}

void MainGame::show_out_ME(std::int16_t slot, std::int16_t x, std::int16_t y,
                           std::int16_t colour) {
  redraw_after_move(slot, x, y, colour, true);
}

void MainGame::redraw_after_move(std::int16_t slot, std::int16_t x, std::int16_t y,
                                 std::int16_t colour, bool count_the_move) {
  run_guarded([&] {
    MainWindowState& mw = main_window_state();
    DrawingSurface& surface = window_.main_surface();
    draw_empty_board(surface);
    if (mw.display_mode != 4) mw.colour_multiplier = 1;
    paint_stones(slot);
    if (x != 0) disc(x, y, kLastMoveColour, cells(0.2));
    // Captures are always counted; the status window only shows them.
    if (x != 0 && count_the_move) count_captures(colour);
    show_status_after_move(slot, x, y, colour);
    if (x != 0) play_click_sound();
    if (mw.replay_in_progress == 0 && mw.computer_opponent_on >= 1 && x == 0 &&
        colour == board_state().slot_computer_colour[slot]) {
      const std::string message = computer_pass_message(colour);
      if (!message.empty()) show_message(message);
    }
  });
}

void MainGame::count_captures(std::int16_t colour) {
  GameWindowState& g = game_window_state();
  const std::int16_t captured = board_state().captured_by_last_play;
  // The stones of a block suicide are the mover's own: they count for the opponent.
  const bool black_gains = (colour == kBlack) != (g.block_suicide_flag == -1);
  if (black_gains)
    g.black_captures = static_cast<std::int16_t>(g.black_captures + captured);
  else
    g.white_captures = static_cast<std::int16_t>(g.white_captures + captured);
}

void MainGame::show_status_after_move(std::int16_t slot, std::int16_t x, std::int16_t y,
                                      std::int16_t colour) {
  StatusPane* status = open_status_pane();
  if (!status) return;
  status->set_Label_ZX(coordinate_label("X=", x));
  status->set_Label_zy(coordinate_label("Y=", y));
  status->set_Text_dqdjs(number_text(board_state().slot_move_count[slot]));
  status->set_Label_HBXZ(side_to_move_text(colour, interface_language()));
  if (x != 0) {
    status->set_Text_hftz(number_text(game_window_state().black_captures));
    status->set_Text_bftz(number_text(game_window_state().white_captures));
  }
}

void MainGame::show_out_JB_me(DrawingSurface& target, std::int16_t slot) {
  MainWindowState& mw = main_window_state();
  if (mw.display_mode != 4) mw.colour_multiplier = 1;
  draw_empty_board(target);
  paint_stones(slot);
}

// The stone pictures of the main window (the stones chosen in the basic settings): a stone
// one cell wide on every point, black or white by the point's colour times
// colour_multiplier (the joseki browser's colour swap).
void MainGame::paint_stones(std::int16_t slot) {
  DrawingSurface& surface = window_.main_surface();
  const auto& cells_of_slot = board_state().board_cells[slot];
  const std::int16_t multiplier = main_window_state().colour_multiplier;
  const std::int32_t radius = static_cast<std::int32_t>(round_half_even(cell() / 2.0)) - 8;
  surface.set_fill_solid(true);
  for (std::int16_t x = 1; x <= 19; ++x)
    for (std::int16_t y = 1; y <= 19; ++y) {
      const int v = cells_of_slot[x][y].colour * multiplier;
      if (v != 1 && v != -1) continue;
      const Rgb fill = v == 1 ? main_black_stone() : main_white_stone();
      surface.set_fill_colour(fill);
      surface.circle(x * cell(), y * cell(), radius, v == 1 ? fill : kWhiteStoneEdge);
    }
}

void MainGame::disc(std::int16_t x, std::int16_t y, Rgb colour, std::int32_t radius) {
  DrawingSurface& surface = window_.main_surface();
  surface.set_fill_colour(colour);
  surface.set_fore_colour(colour);
  surface.set_fill_solid(true);
  surface.circle(x * cell(), y * cell(), radius);
}

void MainGame::print_form_yuan(std::int16_t x, std::int16_t y, Rgb colour) {
  if (x < 1 || x > 19 || y < 1 || y > 19) return;
  disc(x, y, colour, cells(0.3));
}

void MainGame::print_form_XXyuan(std::int16_t x, std::int16_t y, Rgb colour) {
  print_form_yuan(x, y, colour);
}

void MainGame::print_form_BGyuan(std::int16_t x, std::int16_t y, Rgb colour, float factor) {
  if (x < 1 || x > 19 || y < 1 || y > 19) return;
  disc(x, y, colour, cells(factor));
}

void MainGame::save_sgf_auto(std::int16_t slot, const fs::path& path) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::string failure = ec ? ec.message() : write_sgf_main_line(path, slot,
                                                                board_state().slot_move_count[slot]);
  if (!failure.empty())
    trace_append("自动保存失败 Auto-save failed: " + path_text(path) + ": " + failure);
}

}  // namespace orv
