#include "analysis/tactics/reader_buttons.h"

#include <optional>
#include <span>
#include <stdexcept>

#include "analysis/tactics/capture_search.h"
#include "analysis/tactics/move_generators.h"
#include "analysis/tactics/reader_questions.h"
#include "analysis/tactics/search_nodes.h"
#include "analysis/tactics/trial_play.h"
#include "board/board_view.h"
#include "board/move_play.h"
#include "board/search_positions.h"
#include "common/services.h"
#include "common/typed_number.h"

namespace orv {
namespace {

constexpr Rgb kRed = rgb(255, 0, 0);
constexpr Rgb kBlue = rgb(0, 0, 255);
constexpr Rgb kYellow = rgb(255, 255, 0);

using Search = std::int16_t (*)(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t,
                                std::int16_t);
using Question = ReaderVerdict (*)(std::int16_t, std::int16_t, std::int16_t);

constexpr std::int16_t kAttackerFirst = 1;
constexpr std::int16_t kDefenderFirst = -1;

void error_box(const std::string& text) { show_message(text, MessageIcon::error); }

const char* too_many_liberties(int liberties) {
  return liberties == 2 ? "目标串已经3气以上！" : "目标串已经4气以上！";
}

Search capture_search(int liberties) { return liberties == 2 ? read_capture_2lib : read_capture_3lib; }

// A candidate list with its label letter and colour, and the texts of its searches'
// boxes: on success (followed by the step count) and on failure or a limit.
struct LabelledList {
  const CandidateList& list;
  const char* letter;
  Rgb colour;
  const char* success;
  const char* failure;
};

// One button's click on a window: the target read from the boxes, the board, the reader.
class ReaderClick {
 public:
  ReaderClick(const ReaderWindow& window, int liberties) : w_(window), liberties_(liberties) {}

  void chase();
  void escape();
  void net();
  void kill();
  void live();

 private:
  // The first steps of every button: the trace pane emptied (all but the nets, whose
  // question empties it), the target read from the boxes, the board drawn afresh and
  // search position 0 loaded from it. False when the target was refused.
  bool start(bool empty_pane);
  // The target from the boxes; refuses (and returns false) when no stone stands there.
  // A coordinate off the board's 1..19 holds no stone either: the border ring is no
  // string to read.
  bool read_target();
  // The candidates of a fresh search tree.
  ReaderCandidates chase_candidates() const;
  std::int16_t target_liberties() const { return string_liberties_at(0, tx_, ty_); }
  void label(const LabelledList& list) const;
  // Reads each entry from the window's position; the number of entries that worked.
  int read_each(const LabelledList& list, std::int16_t role) const;
  // The board drawn again with the lists' labels, which stay through the searches; then,
  // unless the target has too many liberties (nothing is read), every entry read with
  // `role` moving first. The number of entries that worked.
  std::optional<int> label_and_read(std::span<const LabelledList> lists, std::int16_t role) const;

  const ReaderWindow& w_;
  const int liberties_;
  std::int16_t tx_ = 0;
  std::int16_t ty_ = 0;
};

bool ReaderClick::read_target() {
  tx_ = text_to_int16(w_.current_x);
  ty_ = text_to_int16(w_.current_y);
  const bool on_board = tx_ >= 1 && tx_ <= 19 && ty_ >= 1 && ty_ <= 19;
  if (!on_board || board_state().board_cells[w_.slot][tx_][ty_].colour == kEmpty) {
    error_box("当前点没有子！");
    return false;
  }
  return true;
}

bool ReaderClick::start(bool empty_pane) {
  if (empty_pane) trace_set("");
  if (!read_target()) return false;
  draw_board(*w_.board, w_.slot);
  load_search_node(w_.slot, 0);
  return true;
}

ReaderCandidates ReaderClick::chase_candidates() const {
  free_search_nodes();
  return gen_chase_moves(0, tx_, ty_);
}

void ReaderClick::label(const LabelledList& list) const {
  for (std::int16_t i = 1; i <= list.list.count; ++i) {
    const CandidateMove& m = list.list.entries[i];
    draw_point_label(*w_.board, m.x, m.y, list.letter + std::to_string(i), list.colour);
  }
}

int ReaderClick::read_each(const LabelledList& list, std::int16_t role) const {
  int worked = 0;
  for (std::int16_t i = 1; i <= list.list.count; ++i) {
    const CandidateMove& m = list.list.entries[i];
    load_search_node(w_.slot, 0);
    const std::int16_t r = capture_search(liberties_)(0, tx_, ty_, m.x, m.y, role);
    // The number keeps the blank of its sign's place; the step count has none.
    const std::string number = " " + std::to_string(i);
    if (r >= 1) {
      ++worked;
      show_message(number + list.success + std::to_string(r));
    } else {
      show_message(number + list.failure);
    }
  }
  return worked;
}

std::optional<int> ReaderClick::label_and_read(std::span<const LabelledList> lists, std::int16_t role) const {
  draw_board(*w_.board, w_.slot);
  for (const LabelledList& list : lists) label(list);
  if (target_liberties() >= liberties_ + 1) {
    show_message(too_many_liberties(liberties_));
    return std::nullopt;
  }
  int worked = 0;
  for (const LabelledList& list : lists) worked += read_each(list, role);
  return worked;
}

void ReaderClick::chase() {
  if (!start(true)) return;
  const ReaderCandidates c = chase_candidates();
  // The chase generator leaves its third list empty; the 3-liberty button counts it all
  // the same.
  const int count = c.list1.count + c.list2.count + (liberties_ == 3 ? c.list3.count : 0);
  if (count == 0) {
    error_box("没有合法的追点！");
    return;
  }
  const LabelledList lists[] = {
      {c.list1, "S", kRed, "点进攻成功消灭！步数=", "点进攻失败！"},
      {c.list2, "Z", kBlue, "点进攻成功消灭！步数=", "点进攻失败！"},
  };
  const std::optional<int> worked = label_and_read(lists, kAttackerFirst);
  // The capture window tries its 3-liberty net when every candidate was read and none worked.
  if (w_.capture_window && worked.has_value() && *worked == 0) ReaderClick(w_, 3).net();
}

void ReaderClick::escape() {
  if (!start(true)) return;
  free_search_nodes();
  const ReaderCandidates c = gen_escape_moves(0, tx_, ty_);
  if (c.list1.count + c.list2.count + c.list3.count == 0) {
    error_box("没有合适的逃点！");
    return;
  }
  const LabelledList lists[] = {
      {c.list1, "C", kRed, "点吃子成功出逃！步数=", "点吃子出逃失败！"},
      {c.list2, "D", kBlue, "点叫吃成功出逃！步数=", "点叫吃出逃失败！"},
      {c.list3, "Q", kYellow, "点长气成功出逃！步数=", "点长气出逃失败！"},
  };
  label_and_read(lists, kDefenderFirst);
}

void ReaderClick::net() {
  if (!start(false)) return;
  const std::int16_t n = target_liberties();
  if (liberties_ == 2 && n != 2) {
    show_message(n >= 3 ? "目标串已经3气以上！" : "目标串不是 2气！");
    return;
  }
  if (liberties_ == 3 && (n < 2 || n > 3)) {
    show_message(n >= 4 ? "目标串已经4气以上！" : "目标串不是2气3气！");
    return;
  }
  const ReaderCandidates c = chase_candidates();
  if (c.list1.count + c.list2.count == 0) {
    error_box("没有合法的追点！");
    return;
  }
  const std::int16_t colour = board_state().node_cells[0][tx_][ty_].colour;
  const ReaderVerdict v = (liberties_ == 2 ? net_capture_2lib : net_capture_3lib)(0, tx_, ty_);
  const bool joined_refusals = w_.capture_window && liberties_ == 3;
  switch (v.code) {
    case kVerdictYes: {
      const PointXY at = v.moves[1];
      const auto attacker = static_cast<std::int16_t>(-colour);
      play_move(w_.slot, at.x, at.y, attacker);
      draw_board_last_move(*w_.board, w_.slot, at.x, at.y, attacker);
      if (w_.board_changed) w_.board_changed();
      // Both nets read the escapes with the 3-liberty search.
      show_message("枷吃成功！4气活为条件");
      break;
    }
    case kVerdictNo:
      show_message("枷吃失败！");
      break;
    case kVerdictNoCandidate:
      show_message("不符合枷吃条件！");
      break;
    case kVerdictNoNetShape:
      show_message(joined_refusals ? "气点不相临！或者枷吃点已经有子！" : "气点不相临！");
      break;
    case kVerdictCornersTaken:
      show_message(joined_refusals ? "气点不相临！或者枷吃点已经有子！" : "枷吃点已经有子！");
      break;
    default:
      break;
  }
}

void ReaderClick::kill() {
  if (!start(true)) return;
  const ReaderCandidates c = chase_candidates();
  // No candidate is told before too many liberties.
  if (c.list1.count + c.list2.count == 0) {
    error_box("没有合法的追点！杀不死");
    return;
  }
  if (target_liberties() > liberties_) {
    show_message(too_many_liberties(liberties_));
    return;
  }
  const std::int16_t code = (liberties_ == 2 ? can_kill_2lib : can_kill_3lib)(0, tx_, ty_).code;
  if (code == kVerdictYes)
    show_message("可杀！");
  else if (code < 0)
    show_message(liberties_ == 2 ? "杀不死！3气算活的话" : "杀不死！4气算活的话");
}

void ReaderClick::live() {
  if (!start(true)) return;
  if (target_liberties() > liberties_) {
    show_message(too_many_liberties(liberties_));
    return;
  }
  const std::int16_t code = (liberties_ == 2 ? can_escape_2lib : can_escape_3lib)(0, tx_, ty_).code;
  if (code == kVerdictYes)
    show_message(liberties_ == 2 ? "可逃！3气算活的话" : "可逃！4气算活的话");
  else if (code < 0)
    show_message("逃不出！");
}

}  // namespace

void reader_button_click(ReaderButton button, int liberties, const ReaderWindow& window) {
  if (liberties != 2 && liberties != 3) throw std::invalid_argument("reader buttons read 2 or 3 liberties");
  if (window.board == nullptr) throw std::invalid_argument("reader buttons need the window's board");
  ReaderClick click(window, liberties);
  switch (button) {
    case ReaderButton::chase:
      return click.chase();
    case ReaderButton::escape:
      return click.escape();
    case ReaderButton::net:
      return click.net();
    case ReaderButton::kill:
      return click.kill();
    case ReaderButton::live:
      return click.live();
  }
}

}  // namespace orv
