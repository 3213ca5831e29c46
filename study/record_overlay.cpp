#include "study/record_overlay.h"

#include <array>
#include <exception>

#include "board/board_state.h"
#include "board/board_view.h"
#include "board/move_play.h"
#include "board/slots.h"
#include "common/handler_guard.h"
#include "common/interface_language.h"
#include "common/user_settings.h"
#include "game/main_window_state.h"
#include "study/study_state.h"

namespace orv {
namespace {

constexpr const char* kLineBreak = "\r\n";
constexpr Rgb kBlackText = rgb(0, 0, 0);
constexpr Rgb kWhiteText = rgb(255, 255, 255);
constexpr float kLastMoveRadius = 0.2F;

using LabelGrid = std::array<std::array<std::string, 20>, 20>;

bool on_board(std::int16_t x, std::int16_t y) { return x >= 1 && x <= 19 && y >= 1 && y <= 19; }

std::int16_t stone_at(std::int16_t x, std::int16_t y) {
  const BoardState& b = board_state();
  return b.board_cells[b.main_slot][x][y].colour;
}

const RecordNode& node_at(long id) { return record_tree_state().record_tree[id]; }

// The moves that set a problem up: its setup stones, and the White pass the record holds
// after them when they end with a black stone, so that Black plays first. The pass belongs
// to the setup: the board plays it silently with the stones.
int setup_move_count(const RecordNode& start) {
  int count = start.BZ;
  std::int16_t node = start.child_count >= 1 ? start.children[1] : std::int16_t{0};
  for (int i = 1; i <= start.BZ && node > 0; ++i) {
    const RecordNode& n = node_at(node);
    node = n.child_count >= 1 ? n.children[1] : std::int16_t{0};
  }
  if (count % 2 == 1 && node > 0 && node_at(node).ZX == 0) ++count;
  return count;
}

// True while every move on the slot is one of the problem's setup moves (at least one):
// the position was set up and no move of the problem has been played yet.
bool on_setup_stones(std::int16_t start, std::int16_t slot) {
  const BoardState& b = board_state();
  const long count = b.slot_move_count[slot];
  if (count < 1 || count > setup_move_count(node_at(start))) return false;
  std::int16_t node = start;
  for (long i = 1; i <= count; ++i) {
    const RecordNode& n = node_at(node);
    if (n.child_count < 1) return false;
    node = n.children[1];
    const PointXY m = b.slot_moves[b.main_slot][i];
    if (node_at(node).ZX != m.x || node_at(node).ZY != m.y) return false;
  }
  return true;
}

// Step 3: the numbering follows the node reached before this move.
void update_numbering(std::int16_t slot, std::int16_t start) {
  StudyState& st = study_state();
  const std::int32_t before = main_window_state().current_library_node;
  if (before > 0) {
    const RecordNode& c = node_at(before);
    if (c.XS == 1) {
      const int count = board_state().slot_move_count[slot];
      st.move_number_offset = static_cast<std::int16_t>(count - 1 < 0 ? 0 : count - 1);
      st.move_number_restart = -1;
    } else if (c.child_count > 1) {
      st.move_number_restart = 0;
    }
  }
  if (st.move_number_restart == 0) st.move_number_offset = static_cast<std::int16_t>(setup_move_count(node_at(start)));
}

// Step 6: the continuations; true when one of them is a pass.
bool letter_children(MainGame& game, const RecordNode& node) {
  bool pass_child = false;
  for (long i = 1; i <= node.child_count; ++i) {
    const RecordNode& child = node_at(node.children[i]);
    if (child.ZX == 0) {
      pass_child = true;
      continue;
    }
    game.print_form_yuan(child.ZX, child.ZY, i == 1 ? kFirstChildColour : kOtherChildColour);
    draw_point_label(game.main_surface(), child.ZX, child.ZY,
                     std::string(1, static_cast<char>(64 + i)), kOverlayRed);
  }
  return pass_child;
}

// Step 8: the node's labels, in the colour that stands out on the point.
void draw_labels(MainGame& game, const RecordNode& node, LabelGrid& labels) {
  for (const PointLabel& label : record_point_labels(node.ZF)) {
    labels[label.x][label.y] = label.text;
    const std::int16_t stone = stone_at(label.x, label.y);
    Rgb colour = kOverlayRed;
    if (stone == kBlack) {
      colour = kWhiteText;
    } else if (stone == kWhite) {
      colour = kBlackText;
    } else {
      game.print_form_XXyuan(label.x, label.y, kEmptyPointLabelDisc);
    }
    draw_point_label(game.main_surface(), label.x, label.y, label.text, colour);
  }
}

// Step 9: the game's moves after the offset, passes counted, on every unlabelled point.
void draw_move_numbers(MainGame& game, std::int16_t slot, std::int16_t x, std::int16_t y,
                       const LabelGrid& labels) {
  const std::int16_t offset = study_state().move_number_offset;
  if (offset == -1) return;
  const BoardState& b = board_state();
  const long count = b.slot_move_count[slot];
  for (long i = offset + 1L; i <= count; ++i) {
    if (i < 1) continue;
    const PointXY m = b.slot_moves[b.main_slot][i];
    if (m.x == 0 || !on_board(m.x, m.y) || !labels[m.x][m.y].empty()) continue;
    const std::string number = std::to_string(i - offset);
    const bool last_move = x != 0 && m.x == x && m.y == y;
    const std::int16_t stone = stone_at(m.x, m.y);
    Rgb colour = kBlackText;
    if (stone == kBlack) {
      if (!last_move) game.print_form_yuan(m.x, m.y, kBlackText);
      colour = kWhiteText;
    } else if (stone == kWhite) {
      if (!last_move) game.print_form_yuan(m.x, m.y, kEmptyPointLabelDisc);
    }
    draw_point_label(game.main_surface(), m.x, m.y, number, colour);
  }
}

void browse_node(MainGame& game, StudyWindowPort& window, std::int16_t slot, std::int16_t x,
                 std::int16_t y) {
  RecordTreeState& tree = record_tree_state();
  MainWindowState& mw = main_window_state();
  if (tree.record_top_node <= 0 || tree.problem_count <= 0) return;

  window.set_button_back(ToolButton::Command_pass, ButtonBack::pass_normal);
  LabelGrid labels;
  if (tree.current_problem < 1) tree.current_problem = 1;
  const std::int16_t start = tree.problem_roots[tree.current_problem];
  update_numbering(slot, start);

  game.show_out_JB_me(game.main_surface(), slot);
  mw.current_library_node = kLeftRecordTree;

  const std::optional<std::int16_t> reached =
      reached_record_node(start, board_state().slot_move_count[slot]);
  if (reached) mw.current_library_node = *reached;

  bool pass_child = false;
  if (reached) pass_child = letter_children(game, node_at(*reached));
  // A position reached by setup stones shows no last-move mark: its last stone was set
  // up, not just played (a marked black setup stone with Black to play would read as
  // White's last move).
  if (x != 0 && !on_setup_stones(start, slot))
    game.print_form_BGyuan(x, y, kOverlayRed, kLastMoveRadius);
  if (reached) {
    draw_labels(game, node_at(*reached), labels);
    draw_move_numbers(game, slot, x, y, labels);
  }

  window.set_comment_text(reached ? record_comment(node_at(*reached), interface_language(),
                                                   user_settings().bilingual_comments)
                                  : std::string());

  const long continuations = reached ? node_at(*reached).child_count : 0;
  if (!pass_child) return;
  if (continuations == 1) {
    // A record that goes on only with a pass plays it. Not while an undo replays (it would
    // pass again at once), nor at the silent restart of a take-back, whose moves are still
    // to be replayed onto the empty board.
    const bool restarting = mw.replay_in_progress == -1 && board_state().slot_move_count[slot] == 0;
    if (mw.undo_in_progress != -1 && !restarting) game.Command_pass_Click();
  } else if (continuations > 1) {
    window.set_button_back(ToolButton::Command_pass, ButtonBack::red);
  }
}

}  // namespace

StudyState& study_state() {
  static StudyState state;
  return state;
}

std::string record_comment(const RecordNode& node, std::int16_t language,
                           std::int16_t bilingual_comments) {
  if (node.SM.empty() && node.SMEN.empty()) return {};
  const std::string& own = language == 0 ? node.SM : node.SMEN;
  const std::string& other = language == 0 ? node.SMEN : node.SM;
  const std::string breaks = std::string(kLineBreak) + kLineBreak;
  // An imported comment stands in both languages alike: it is shown once.
  if (bilingual_comments == -1 && own != other) return own + breaks + kCommentSeparator + breaks + other;
  return own + breaks;
}

std::optional<std::int16_t> reached_record_node(std::int16_t start, std::int16_t move_count) {
  const BoardState& b = board_state();
  std::int16_t current = start;
  for (long i = 1; i <= move_count; ++i) {
    const PointXY m = b.slot_moves[b.main_slot][i];
    const RecordNode& node = node_at(current);
    std::optional<std::int16_t> next;
    for (long k = 1; k <= node.child_count && !next; ++k) {
      const RecordNode& child = node_at(node.children[k]);
      if (child.ZX == m.x && child.ZY == m.y) next = node.children[k];
    }
    if (!next) return std::nullopt;
    current = *next;
  }
  return current;
}

void show_record_browse_node(MainGame& game, StudyWindowPort& window, std::int16_t slot,
                             std::int16_t x, std::int16_t y, std::int16_t /*colour*/) {
  run_guarded([&] { browse_node(game, window, slot, x, y); });
}

void show_problem_start(MainGame& game, StudyWindowPort& window) {
  try {
    const RecordTreeState& tree = record_tree_state();
    if (tree.record_top_node <= 0 || tree.problem_count <= 0) return;
    const std::int16_t start = tree.problem_roots[tree.current_problem];
    const RecordNode& s = node_at(start);
    if (s.BZ < 1) return;

    const std::int16_t slot = board_state().main_slot;
    clear_board_slot(slot);
    draw_empty_board(game.main_surface());
    PointXY last;
    std::int16_t last_colour = 0;
    std::int16_t node = s.child_count >= 1 ? s.children[1] : std::int16_t{0};
    const int setup = setup_move_count(s);
    for (int i = 1; i <= setup && node > 0; ++i) {
      const RecordNode& n = node_at(node);
      const std::int16_t colour = i % 2 == 1 ? kBlack : kWhite;
      play_move_full(slot, n.ZX, n.ZY, colour);
      if (n.ZX != 0) {
        last = PointXY{n.ZX, n.ZY};
        last_colour = colour;
      }
      node = n.child_count >= 1 ? n.children[1] : std::int16_t{0};
    }
    // The setup stones go down with the stone sound but without a last-move mark.
    draw_board(game.main_surface(), slot);
    if (last.x != 0) play_click_sound();
    show_record_browse_node(game, window, slot, last.x, last.y, last_colour);
    // The pass that ends a setup is no move of the problem: its text is not shown.
    const std::string setup_text = setup > s.BZ ? std::string() : window.comment_text();
    window.set_comment_text(setup_text + kLineBreak + s.SM);
  } catch (const std::exception&) {
    // The problem start ends silently, keeping what it had done.
  }
}

}  // namespace orv
