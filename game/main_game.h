#pragma once
// The main window's game, without the widgets: starting a game and preparing the computer
// player, the road of a board click (legality, the rule messages, the play, the redraw,
// the study overlay), the computer's turn on its timer with the auto-save of the game
// during the human's turn, and the redraws and discs that the study browser draws with.
// The window supplies its drawing surface, its two timers and its board popup through
// GameWindowPort, and forwards its handlers here. The study browser, which lies above the
// game, is connected by the program's shell through StudyBrowser.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "board/board_state.h"
#include "board/drawing_surface.h"
#include "engine/computer_move.h"

namespace orv {

// Form variables of the main window that only the game reads.
struct GameWindowState {
  std::int16_t black_captures = 0;  // stones captured by Black in this game
  std::int16_t white_captures = 0;
  std::int32_t black_clock_seconds = 0;
  std::int32_t white_clock_seconds = 0;
  // -1 only while the move being drawn is an Ing block suicide, whose stones go to the
  // opponent's capture count.
  std::int16_t block_suicide_flag = 0;
};

GameWindowState& game_window_state();

class GameWindowPort {
 public:
  virtual ~GameWindowPort() = default;
  // The main window's own drawing surface, where the board lies at the top left.
  virtual DrawingSurface& main_surface() = 0;
  virtual void set_Timer_duizhan_interval(int interval_ms) = 0;
  virtual void set_Timer_shijian_interval(int interval_ms) = 0;
  // The board popup menu at the mouse (a right click on the board).
  virtual void open_board_popup() = 0;
};

// What the game asks of the study browser in the display modes 1..7: the overlay of the
// reached record or library node after every move, and a record's problems.
class StudyBrowser {
 public:
  virtual ~StudyBrowser() = default;
  virtual void show_record_browse_node(std::int16_t slot, std::int16_t x, std::int16_t y,
                                       std::int16_t colour) = 0;  // display modes 1, 2, 6, 7
  virtual void show_opening_browse_node(std::int16_t slot, std::int16_t x, std::int16_t y,
                                        std::int16_t colour) = 0;  // display mode 3
  virtual void show_joseki_browse_node(std::int16_t slot, std::int16_t x, std::int16_t y,
                                       std::int16_t colour) = 0;  // display mode 4
  virtual void show_half_game_browse_node(std::int16_t slot, std::int16_t x, std::int16_t y,
                                          std::int16_t colour) = 0;  // display mode 5
  // The start of the record's current problem.
  virtual void show_problem_start() = 0;
  // True while a record is loaded in the record tree.
  virtual bool record_loaded() const = 0;
};

inline constexpr int kComputerMoveIntervalMs = 500;
inline constexpr int kClockIntervalMs = 1000;

// The auto-saved game: 棋谱/new_GAME.sgf in the program folder.
std::filesystem::path auto_save_path();

// The colour to move on a slot: Black (1) after an even number of moves, else White (-1).
std::int16_t colour_to_move(std::int16_t slot);

// True when the slot holds its 1000 moves: nothing more can be played on it.
bool slot_full(std::int16_t slot);

// A library load or build lets window events run while its tables are half built: the
// commands that restart or change the game wait until it has finished. True, with the busy
// message shown, while one runs.
bool refuse_while_loading();

// Loads each library source that is switched on and not loaded yet (the half-game and
// corner-joseki runtime libraries; the side and centre patterns with their runtime forms).
// A library that fails to load shows its message and stays off.
void prepare_computer_libraries();

// While the computer chooses a move against a human, the commands that change the game
// wait. True, with the message shown, while it thinks.
bool refuse_while_thinking();

class MainGame {
 public:
  explicit MainGame(GameWindowPort& window) : window_(window) {}

  // The study browser the display modes 1..7 hand their moves to. Until one is connected,
  // a study mode's overlay is an error that says so.
  void connect_study(StudyBrowser* study) { study_ = study; }
  // The library sources the computer asks; the program's own matchers unless replaced.
  void use_move_sources(MoveSources sources) { move_sources_ = std::move(sources); }
  // What preparing a game against the computer loads; prepare_computer_libraries unless
  // replaced (tests that have no library files replace it).
  void use_library_preparation(std::function<void()> prepare) { prepare_libraries_ = std::move(prepare); }

  // Prepares a game against the computer: loads the switched-on libraries that are not
  // loaded, resets the computer player's per-game state, lets the computer move (display
  // mode 0) and starts its timer at 500 ms.
  void ini_renji_duizhan();

  // New game; in the study modes without a computer opponent, the restart of the board
  // at the record's start or the library's root.
  void Command_new_Click();

  // Take-backs replay the moves to keep on a silently restarted board: undo takes back one
  // move (two against the computer), the go-back buttons three and eight.
  void Command_huiqi_Click();
  void Command_goback_3_Click();
  void Command_goback_8_Click();
  // A pass for the side to move.
  void Command_pass_Click();

  // The choices of the game settings window.
  // Two people at the board: the computer stops.
  void choose_man_to_man();
  // The computer takes `colour` (1 black, -1 white): the game is prepared, an empty board
  // starts a new game, and the computer's timer runs. Refused while the computer thinks or
  // a library loads.
  void choose_computer_opponent(std::int16_t colour);
  // The computer's colour for the coming moves; refused while it thinks.
  void choose_computer_colour(std::int16_t colour);
  // The rules of the game: 0 Chinese, 1 Japanese, 2 Ing, 4 computer rules.
  void choose_rule_set(std::int16_t rules);
  // A handicap of `stones`: asks before ending a running game, starts a new one and places
  // the stones (none for 0 or 1). A refused new game leaves the game as it was.
  void choose_handicap(int stones);

  // One tick of the clock timer: a second for the side to move, shown in the status window.
  void Timer_shijian_Timer();

  // Plays the handicap layout of `stones` black stones (2..9, 13, 17, 21), each followed
  // by a White pass, on the slot, and redraws; any other number places nothing.
  void SHOW_rangzi(std::int16_t slot, std::int16_t stones);

  // A mouse-down on the board at (X, Y) twips: button 2 opens the board popup, any other
  // plays the point for the side to move.
  void Form_MouseDown(int button, double X, double Y);

  // One tick of the computer-move timer.
  void Timer_duizhan_Timer();

  // Redraws the main window after a move (x, y) of `colour` on the slot: the board, every
  // stone, the last-move mark, the status fields, the capture counts, the click sound and
  // the computer's pass message. (0, 0, colour) is a pass; (0, 0, 0) redraws the position
  // without a last move.
  void show_out_ME(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t colour);

  // The main window's drawing surface: the board, where the study overlays write their
  // letters, labels and move numbers.
  DrawingSurface& main_surface() { return window_.main_surface(); }

  // The empty board on `target`, then every stone of the slot on the main window.
  void show_out_JB_me(DrawingSurface& target, std::int16_t slot);

  // A filled disc of radius 0.3 cell in `colour` on point (x, y) (ignored off the board).
  void print_form_yuan(std::int16_t x, std::int16_t y, Rgb colour);
  void print_form_XXyuan(std::int16_t x, std::int16_t y, Rgb colour);
  // The same with a radius of factor x cell.
  void print_form_BGyuan(std::int16_t x, std::int16_t y, Rgb colour, float factor);

  // Writes the slot's moves as the SGF main line to the path, creating its folder when it
  // is missing. A failure never interrupts the game with a box: it is one line in the
  // trace pane.
  void save_sgf_auto(std::int16_t slot, const std::filesystem::path& path);

 private:
  StudyBrowser& study() const;
  // The overlay of display mode `mode` (none in mode 0) on the move just drawn.
  void show_mode_overlay(std::int16_t mode, std::int16_t slot, std::int16_t x, std::int16_t y,
                         std::int16_t colour);
  void play_full(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t colour);
  void redraw_after_move(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t colour,
                         bool count_the_move);
  void take_back(std::int16_t moves, bool undo);
  void replay_moves(std::int16_t slot, const std::vector<PointXY>& moves);
  void paint_stones(std::int16_t slot);
  void count_captures(std::int16_t colour);
  void show_status_after_move(std::int16_t slot, std::int16_t x, std::int16_t y,
                              std::int16_t colour);
  void play_for_study_mode(std::int16_t x, std::int16_t y, std::int16_t colour);
  void play_in_game(std::int16_t x, std::int16_t y, std::int16_t colour, std::int16_t code);
  void computer_turn(std::int16_t colour);
  void human_turn();
  void auto_save_game();
  void look_at_the_turn();
  bool computers_turn() const;
  void disc(std::int16_t x, std::int16_t y, Rgb colour, std::int32_t radius);

  GameWindowPort& window_;
  StudyBrowser* study_ = nullptr;
  MoveSources move_sources_ = program_move_sources();
  std::function<void()> prepare_libraries_ = prepare_computer_libraries;
  bool tick_running_ = false;
};

}  // namespace orv
