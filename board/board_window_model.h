#pragma once
// The board-window framework without widgets: what every analysis and designer board
// window does with its own board. The window has a board slot of its own and a drawing
// surface; the user plays on it by clicking (under the simple legality test, with its three
// refusal messages), starts a new game, takes back the last move by replaying the others
// from an empty board, passes, copies and pastes whole positions through the program's
// board clipboard, and inherits the main board's position.
//
// The framework keeps no state beyond the slot number: the position, the moves and the
// loaded record live in the slot tables of board/board_state.h and change only through the
// board core's operations. The colour to move follows the parity of the move count, and
// every replayed move takes its colour from its number (odd Black, even White).
//
// A window reuses the framework in three ways:
// - it calls the handlers (Form_MouseDown, Command_*_Click) from its events;
// - it overrides a handler and builds its own from the named steps below (board_point,
//   play_or_refuse, refusal_text, replay_from_empty), as the windows that keep a current
//   point or cut a pattern around the clicked stone do;
// - it overrides board_redrawn(), which runs after every handler that drew a changed
//   board, to keep its own display or analysis in step with the board.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "board/board_state.h"
#include "board/drawing_surface.h"

namespace orv {

// The board slot of a window class for this run of the program: the class's first load
// takes one with allocate_board_slot, and every later load of the class (after the window
// was closed) gets the same slot back, so opening and closing windows never runs out of
// slots. A slot given back this way is emptied and its loaded record dropped, so the window
// opens as on a new slot. -1000 when none was free. A slot whose in-use flag was cleared
// since (a reset of the board state) is taken anew. One window of a class is open at a time.
std::int16_t board_slot_of_window_class(const std::string& window_class);
// Forgets every window class's slot (a reset of the program's state).
void forget_window_class_slots();

// What play_or_refuse returns for a click on a board whose move list is full (1000 moves):
// the move is refused with a message.
inline constexpr std::int16_t kMoveListFull = -1;

// The message of a refused click for a code of check_move: 1 occupied, 2 suicide, 4 a ko
// retake; null for the codes that are refused silently or not at all.
const char* refusal_text(std::int16_t code);

// The SGF files of the record frame: the reader and writer live in the records layer above
// the board, so the window that has a record frame hands them to its board.
struct RecordFiles {
  // Reads the moves of the file at `path` into the slot's loaded record (slot_replay_moves,
  // slot_replay_count); a file it cannot read leaves the record empty and says so itself.
  std::function<void(const std::string& path, std::int16_t slot)> load;
  // Writes moves 1..move_count of the slot to the file at `path`; returns an empty string
  // on success, else the reason it failed.
  std::function<std::string(const std::string& path, std::int16_t move_count, std::int16_t slot)> save;
};

class BoardWindowModel {
 public:
  // `board` is the surface the window's board is drawn on; it must outlive the model.
  explicit BoardWindowModel(DrawingSurface& board) : board_(board) {}
  virtual ~BoardWindowModel() = default;
  BoardWindowModel(const BoardWindowModel&) = delete;
  BoardWindowModel& operator=(const BoardWindowModel&) = delete;

  // The window's board slot; -1000 before set-up or when no slot was free.
  std::int16_t window_slot() const { return window_slot_; }
  // Black (1) after an even number of moves on the slot, else White (-1).
  std::int16_t colour_to_move() const;

  // The board's part of the window's load: takes the window class's slot, runs the new-game
  // handler (the slot emptied, the empty board drawn) and opens the board clipboard
  // (board_window_loaded := -1), also when no slot was free and the new game failed.
  void set_up_board(const std::string& window_class);
  // Puts the window on `slot` without the rest of the set-up (windows that take a slot
  // of their own).
  void use_slot(std::int16_t slot) { window_slot_ = slot; }

  // A click at (X, Y) twips on the window's surface; every mouse button plays. A point off
  // the board is ignored; otherwise play_or_refuse. Errors go to the caller.
  virtual void Form_MouseDown(double X, double Y);
  // 新局, 悔期 and PASS: each shows any error of its own in a message box and returns.
  // New game empties the slot (its loaded record stays) and draws the empty board. Take
  // back with fewer than two moves refuses with "局面无棋可悔！按新局！"; otherwise it
  // replays all moves but the last from an empty board. Pass plays (0, 0) for the side to
  // move and shows the pass message.
  void Command_new_Click();
  void Command_huiqi_Click();
  void Command_pass_Click();
  // 复制, 粘贴 and 继承: the position, with its moves, to the board clipboard, from it, or
  // from the main board (main_slot). The clipboard acts only once a board window has
  // loaded. Paste and inherit redraw without a last-move mark; copy draws nothing. Errors
  // go to the caller.
  void Command_copy_Click();
  void Command_paste_Click();
  void Command_jicheng_Click();

  // The record frame 打谱. The window's record is its slot's loaded record; the board is
  // taken to show the record's first moves, so the next record move is number move count
  // + 1. Every record move takes the colour of its number's parity.
  // 复盘: the moves on the board become the record ("还没有开局！" on an empty board),
  // then 第一. Errors go to the caller.
  void Command_fupan_Click();
  // 第一, 下一, 最后, 上一: each shows any error of its own in a message box. Without a
  // record each says "没有载入有效棋谱！". 第一 restarts the record from its first move;
  // 下一 plays the next record move ("棋局已经结束！" past its end); 最后 replays the whole
  // record from an empty board; 上一 replays the record's first (move count - 1) moves
  // ("刚开始！" with at most one move on the board), never more than the record holds.
  // A record move onto a stone (the board changed between steps) is refused with
  // "这里已经有子！" and nothing is played.
  void command_dapu_first_Click();
  void Command_dapu_next_Click();
  void command_dapu_last_Click();
  void Command_dapu_pri_Click();
  // 载入: asks for an SGF file (in the program's 棋谱 folder), reads its moves into the
  // record, starts a new game and plays the record's first move. 保存: asks for a file name
  // and writes the moves played on the board ("棋局没有开始！" on an empty board), asking
  // before it replaces a file; "保存成功！" or "错误！". Cancelling either dialog changes
  // nothing; any other failure shows "错误！".
  void Command_dapu_in_Click();
  void Command_dapu_save_Click();
  // The SGF reader and writer of 载入 and 保存 (see RecordFiles).
  void use_record_files(RecordFiles files) { record_files_ = std::move(files); }

  // Named steps.
  // The board point under a click at (X, Y) twips; nothing when it lies off the board.
  static std::optional<PointXY> board_point(double X, double Y);
  // The colour to move plays `p` when check_move allows it: the move is played, drawn with
  // the last-move mark and the click sound, and board_redrawn() runs. Otherwise the
  // refusal is shown with the error icon (a full move list too) and nothing changes.
  // Returns the code of check_move, or kMoveListFull.
  std::int16_t play_or_refuse(PointXY p);
  // Runs the window's new game, then plays `moves` in order with the colours of their
  // numbers (odd Black, even White), draws the board with the last one marked (or its pass
  // message) and runs board_redrawn(). A move onto a stone (possible when the colours of a
  // pasted or inherited game did not alternate) would break the board's strings: the replay
  // stops before it, shows "这里已经有子！" and returns false.
  bool replay_from_empty(std::span<const PointXY> moves);

 protected:
  // The new game's steps (clear_board_slot, draw_empty_board, board_redrawn); windows that
  // reset more on a new game extend it. Take back runs it too.
  virtual void new_game();
  // Draws the board after the move (x, y) of `colour` was played (a click, a pass, a
  // record step, the end of a replay): draw_board_last_move on the window's surface;
  // windows with a board picture of their own draw it.
  virtual void draw_move(std::int16_t x, std::int16_t y, std::int16_t colour);
  // Runs after every handler above that drew the changed board, as its last step: a legal
  // click, new game, take back, pass, paste and inherit (not after a refusal or a copy).
  virtual void board_redrawn() {}

  DrawingSurface& board() const { return board_; }

 private:
  void take_back();
  void pass();
  void redraw_whole_board();
  void next_record_move();
  void replay_record(std::int16_t count);
  void load_record();
  void save_record();
  bool has_record() const;

  DrawingSurface& board_;
  std::int16_t window_slot_ = -1000;
  RecordFiles record_files_;
  // The file dialog's name, kept from one use to the next (保存 offers the last name).
  std::string dialog_file_name_;
};

}  // namespace orv
