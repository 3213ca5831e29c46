/*
 * Runs one board window's model on its own slot. It binds the slot by window class name and turns
 * clicks and buttons into plays, passes, take-backs, record steps and SGF loads and saves on that
 * slot, redrawing board_ after each change. Clicks are checked with check_move before play_move;
 * take-back and the record's backward and last steps rebuild the position from an empty board
 * through replay_from_empty. Most button handlers run their work through run_guarded. set_up_board
 * has to come first, so that window_slot_ names the slot and the clipboard gate opens.
 */
#include "board/board_window_model.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <vector>

#include "board/board_clipboard.h"
#include "board/board_view.h"
#include "board/legality.h"
#include "board/move_play.h"
#include "board/slots.h"
#include "common/handler_guard.h"
#include "common/program_folder.h"
#include "common/services.h"

namespace orv {
namespace {

const char* const kOccupied = "这里已经有子！";
const char* const kSuicide = "根据规则\r\n禁止自杀！";
const char* const kKo = "根据规则\r\n禁止1劫循环导致的全局同型再现！\r\n请寻找劫材";
const char* const kNothingToTakeBack = "局面无棋可悔！按新局！";
// A slot records at most kMaxMoves moves; a move past them is refused in so many words.
const char* const kMoveListFullText = "已经下满1000手，不能再落子！";

const char* const kNoRecord = "没有载入有效棋谱！";
const char* const kRecordEnded = "棋局已经结束！";
const char* const kAtStart = "刚开始！";
const char* const kNotStarted = "还没有开局！";
const char* const kNothingToSave = "棋局没有开始！";
const char* const kReplaceFile = "当前文件已存在，是否替换？";
const char* const kSaved = "保存成功！";
const char* const kFileError = "错误！";
const char* const kDefaultRecordName = "new_GAME.sgf";

std::string record_folder() { return path_text(program_folder() / text_path("棋谱")); }

// Maps a window class to the slot it last received, kept after the window closes until
// forget_window_class_slots clears it, so a reopened window gets the same slot back.
std::map<std::string, std::int16_t>& class_slots() {
  static std::map<std::string, std::int16_t> slots;
  return slots;
}

// A slot holding kMaxMoves moves accepts neither a play nor a pass.
bool slot_full(std::int16_t slot) { return board_state().slot_move_count[slot] >= kMaxMoves; }

bool on_board(PointXY p) { return p.x >= 1 && p.x <= 19 && p.y >= 1 && p.y <= 19; }

// Move numbers are 1-based: odd numbers are black and even numbers white.
std::int16_t colour_of_move(std::size_t number) { return number % 2 == 1 ? kBlack : kWhite; }

}  // namespace

std::int16_t board_slot_of_window_class(const std::string& window_class) {
  auto& slots = class_slots();
  const auto found = slots.find(window_class);
  // The remembered slot is reused only while slot_in_use is still 1; otherwise a fresh slot is
  // allocated in its place.
  if (found != slots.end() && board_state().slot_in_use[found->second] == 1) {
    // The window opened again starts as it would on a slot of its own: no game left by the
    // window closed before (a designer would keep it as the game before its first new
    // game) and no loaded record.
    clear_board_slot(found->second);
    board_state().slot_replay_count[found->second] = 0;
    return found->second;
  }
  const std::int16_t slot = allocate_board_slot();
  // A negative number means allocation failed; erasing the entry keeps no number for this class,
  // so the next call allocates again.
  if (slot < 0) {
    slots.erase(window_class);
    return slot;
  }
  slots[window_class] = slot;
  return slot;
}

void forget_window_class_slots() { class_slots().clear(); }

// Legal and unknown codes get nullptr, and play_or_refuse then shows nothing.
const char* refusal_text(std::int16_t code) {
  switch (code) {
    case kMoveOccupied:
      return kOccupied;
    case kMoveSuicide:
      return kSuicide;
    case kMoveKo:
      return kKo;
    case kMoveListFull:
      return kMoveListFullText;
    default:
      return nullptr;
  }
}

std::int16_t BoardWindowModel::colour_to_move() const {
  // An even count means black is next, matching colour_of_move: 0 moves on the board gives black,
  // 1 gives white.
  return board_state().slot_move_count[window_slot_] % 2 == 0 ? kBlack : kWhite;
}

void BoardWindowModel::set_up_board(const std::string& window_class) {
  window_slot_ = board_slot_of_window_class(window_class);
  // Clears the slot and draws the empty board before the gate is set.
  Command_new_Click();
  // Copy and paste in any window stay inert until this assignment has run.
  board_clipboard().board_window_loaded = -1;
}

void BoardWindowModel::Form_MouseDown(double X, double Y) {
  if (const std::optional<PointXY> p = board_point(X, Y)) play_or_refuse(*p);
}

void BoardWindowModel::Command_new_Click() {
  run_guarded([this] { new_game(); });
}

void BoardWindowModel::Command_huiqi_Click() {
  run_guarded([this] { take_back(); });
}

void BoardWindowModel::Command_pass_Click() {
  run_guarded([this] { pass(); });
}

// Not guarded, and it does nothing while the clipboard gate is closed.
void BoardWindowModel::Command_copy_Click() { copy_board_to_clipboard(window_slot_); }

void BoardWindowModel::Command_paste_Click() {
  paste_board_from_clipboard(window_slot_);
  // The paste writes only tables, so the redraw here is what shows the pasted position.
  redraw_whole_board();
}

void BoardWindowModel::Command_jicheng_Click() {
  // The main slot's position replaces this window's slot wholesale before the redraw.
  copy_board_slot(board_state().main_slot, window_slot_);
  redraw_whole_board();
}

std::optional<PointXY> BoardWindowModel::board_point(double X, double Y) {
  const PointXY p = click_to_point(X, Y);
  if (!on_board(p)) return std::nullopt;
  return p;
}

std::int16_t BoardWindowModel::play_or_refuse(PointXY p) {
  const std::int16_t colour = colour_to_move();
  std::int16_t code = check_move(window_slot_, p.x, p.y, colour);
  // A full move list is reported only for a move check_move would accept; occupancy, suicide and
  // ko refusals come first.
  if (code == kMoveLegal && slot_full(window_slot_)) code = kMoveListFull;
  if (code != kMoveLegal) {
    if (const char* text = refusal_text(code)) show_message(text, MessageIcon::error);
    return code;
  }
  play_move(window_slot_, p.x, p.y, colour);
  draw_move(p.x, p.y, colour);
  board_redrawn();
  return code;
}

bool BoardWindowModel::replay_from_empty(std::span<const PointXY> moves) {
  // Starts from a cleared, drawn board. Moves are played without legality checks; the only refusal
  // is a point already holding a stone. Passes (x 0) skip that test and are played.
  Command_new_Click();
  const BoardGrid& cells = board_state().board_cells[window_slot_];
  std::size_t played = 0;
  bool complete = true;
  for (const PointXY& p : moves) {
    if (on_board(p) && cells[p.x][p.y].colour != kEmpty) {
      complete = false;
      break;
    }
    ++played;
    play_move(window_slot_, p.x, p.y, colour_of_move(played));
  }
  // Only the last played move is drawn, together with the whole board. Example: five moves whose
  // fourth lands on a stone: played is 3, so moves[2] is drawn as black.
  if (played > 0) {
    const PointXY last = moves[played - 1];
    draw_move(last.x, last.y, colour_of_move(played));
    board_redrawn();
  }
  // The message comes after drawing, so the partial position is already shown.
  if (!complete) show_message(kOccupied, MessageIcon::error);
  return complete;
}

void BoardWindowModel::Command_fupan_Click() {
  BoardState& st = board_state();
  const std::int16_t m = st.slot_move_count[window_slot_];
  if (m <= 0) {
    show_message(kNotStarted);
    return;
  }
  // The current game overwrites any loaded record, then replay restarts it from move 1.
  for (std::int16_t i = 1; i <= m; ++i) st.slot_replay_moves[window_slot_][i] = st.slot_moves[window_slot_][i];
  st.slot_replay_count[window_slot_] = m;
  command_dapu_first_Click();
}

void BoardWindowModel::command_dapu_first_Click() {
  run_guarded([this] {
    // Without a record the board is left untouched; with one, it is cleared and the record's move
    // 1 is played.
    if (!has_record()) {
      show_message(kNoRecord, MessageIcon::error);
      return;
    }
    Command_new_Click();
    Command_dapu_next_Click();
  });
}

void BoardWindowModel::Command_dapu_next_Click() {
  run_guarded([this] { next_record_move(); });
}

void BoardWindowModel::command_dapu_last_Click() {
  run_guarded([this] {
    if (!has_record()) {
      show_message(kNoRecord, MessageIcon::error);
      return;
    }
    // Replays every record move from an empty board.
    replay_record(board_state().slot_replay_count[window_slot_]);
  });
}

void BoardWindowModel::Command_dapu_pri_Click() {
  run_guarded([this] {
    if (!has_record()) {
      show_message(kNoRecord, MessageIcon::error);
      return;
    }
    const BoardState& st = board_state();
    const std::int16_t on_board_now = st.slot_move_count[window_slot_];
    // With 0 or 1 moves on the board there is no earlier record position to show.
    if (on_board_now <= 1) {
      show_message(kAtStart);
      return;
    }
    // Moves played past the record's end have no record entry to go back to.
    replay_record(std::min<std::int16_t>(on_board_now - 1, st.slot_replay_count[window_slot_]));
  });
}

void BoardWindowModel::Command_dapu_in_Click() {
  // Any exception from the dialog or the loader becomes the one error message.
  try {
    load_record();
  } catch (const std::exception&) {
    show_message(kFileError);
  }
}

void BoardWindowModel::Command_dapu_save_Click() {
  try {
    save_record();
  } catch (const std::exception&) {
    show_message(kFileError);
  }
}

bool BoardWindowModel::has_record() const { return board_state().slot_replay_count[window_slot_] > 0; }

void BoardWindowModel::next_record_move() {
  if (!has_record()) {
    show_message(kNoRecord, MessageIcon::error);
    return;
  }
  const BoardState& st = board_state();
  // k is the next record move: with 12 moves on the board and 40 recorded, move 13 is played as
  // black.
  const std::int16_t k = static_cast<std::int16_t>(st.slot_move_count[window_slot_] + 1);
  if (k > st.slot_replay_count[window_slot_]) {
    show_message(kRecordEnded, MessageIcon::error);
    return;
  }
  const PointXY p = st.slot_replay_moves[window_slot_][k];
  // Stones played since the last step may stand where the record plays; a move onto
  // one would break the board's strings.
  if (on_board(p) && st.board_cells[window_slot_][p.x][p.y].colour != kEmpty) {
    show_message(kOccupied, MessageIcon::error);
    return;
  }
  const std::int16_t colour = colour_of_move(static_cast<std::size_t>(k));
  play_move(window_slot_, p.x, p.y, colour);
  draw_move(p.x, p.y, colour);
  board_redrawn();
}

void BoardWindowModel::replay_record(std::int16_t count) {
  const auto& record = board_state().slot_replay_moves[window_slot_];
  std::vector<PointXY> moves;
  // A negative count reserves nothing and copies nothing, so replay_from_empty just leaves the
  // board cleared.
  moves.reserve(static_cast<std::size_t>(std::max<std::int16_t>(count, 0)));
  for (std::int16_t i = 1; i <= count; ++i) moves.push_back(record[i]);
  replay_from_empty(moves);
}

void BoardWindowModel::load_record() {
  // Opening always offers the default name, whereas saving offers the last name chosen.
  dialog_file_name_ = kDefaultRecordName;
  const FileDialogRequest request{"Select SGF. 请选择你要打开的棋谱", record_folder(), "SGF棋谱文件|*.sgf", "sgf",
                                  dialog_file_name_};
  const std::optional<std::string> chosen = services().file_dialogs->open_file(request);
  if (!chosen) return;
  dialog_file_name_ = *chosen;
  // The loader is checked only after the dialog, so a cancelled dialog never throws.
  if (!record_files_.load) throw std::logic_error("this window reads no SGF files");
  record_files_.load(*chosen, window_slot_);
  // After loading, the board restarts and shows the record's first move.
  Command_new_Click();
  Command_dapu_next_Click();
}

void BoardWindowModel::save_record() {
  const std::int16_t count = board_state().slot_move_count[window_slot_];
  if (count <= 0) {
    show_message(kNothingToSave, MessageIcon::error);
    return;
  }
  const FileDialogRequest request{"请输入你要保存的文件名称", record_folder(), "sgf文件|*.sgf", "sgf", dialog_file_name_};
  const std::optional<std::string> chosen = services().file_dialogs->save_file(request);
  if (!chosen) return;
  dialog_file_name_ = *chosen;
  // The question is asked only when a regular file already exists; "no" abandons the save.
  if (std::filesystem::is_regular_file(text_path(*chosen)) && !ask_yes_no(kReplaceFile)) return;
  if (!record_files_.save) throw std::logic_error("this window writes no SGF files");
  // An empty returned text counts as success; any other text shows the error message.
  show_message(record_files_.save(*chosen, count, window_slot_).empty() ? kSaved : kFileError);
}

void BoardWindowModel::draw_move(std::int16_t x, std::int16_t y, std::int16_t colour) {
  draw_board_last_move(board_, window_slot_, x, y, colour);
}

void BoardWindowModel::new_game() {
  clear_board_slot(window_slot_);
  // Draws only the empty board; the cleared slot has no stones to draw.
  draw_empty_board(board_);
  board_redrawn();
}

void BoardWindowModel::take_back() {
  const BoardState& st = board_state();
  // n is the number of moves kept: with 10 moves the first 9 are replayed. With a single move n is
  // 0, so that move cannot be taken back this way.
  const std::int16_t n = static_cast<std::int16_t>(st.slot_move_count[window_slot_] - 1);
  if (n <= 0) {
    show_message(kNothingToTakeBack, MessageIcon::error);
    return;
  }
  // Room for every move a slot can hold, so any game can be taken back.
  std::vector<PointXY> kept;
  kept.reserve(static_cast<std::size_t>(n));
  for (std::int16_t i = 1; i <= n; ++i) kept.push_back(st.slot_moves[window_slot_][i]);
  replay_from_empty(kept);
}

void BoardWindowModel::pass() {
  if (slot_full(window_slot_)) {
    show_message(kMoveListFullText, MessageIcon::error);
    return;
  }
  const std::int16_t colour = colour_to_move();
  // A pass is recorded as move (0, 0) and counts toward the move limit; draw_move then shows the
  // pass message instead of a mark.
  play_move(window_slot_, 0, 0, colour);
  draw_move(0, 0, colour);
  board_redrawn();
}

void BoardWindowModel::redraw_whole_board() {
  // Redraws stones only; the last-move mark is not restored.
  draw_board(board_, window_slot_);
  board_redrawn();
}

}  // namespace orv
