/*
 * Draws the corner-joseki overlay on the main board and handles the jump and the view choices
 * around it. show_joseki_browse_node runs joseki_node under the handler guard. That redraws the
 * board, maps the game's moves into corner 1 with SHOW_JDS_TO_J1, walks the design tree along them
 * and fills joseki_child_list from the reached node. It then hands the drawing to
 * show_JDS_next_ys, which maps each continuation back with joseki_from_corner_one. These steps
 * share library_browse_state and the main window's current_library_node, corner and colour
 * multiplier; goto_joseki replays a line into a new game and re-enters the overlay.
 */
#include "study/joseki_overlay.h"

#include <cctype>
#include <vector>

#include "board/board_view.h"
#include "board/move_play.h"
#include "board/symmetry.h"
#include "common/handler_guard.h"
#include "common/interface_language.h"
#include "common/services.h"
#include "common/text_encoding.h"
#include "common/user_settings.h"
#include "engine/design_tree.h"
#include "game/main_window_state.h"
#include "study/library_overlays.h"

namespace orv {
namespace {

constexpr Rgb kBlackInk = rgb(0, 0, 0);
constexpr Rgb kWhiteInk = rgb(255, 255, 255);
constexpr Rgb kTenukiDisc = rgb(255, 255, 192);
constexpr Rgb kEmptyPointMarkDisc = rgb(192, 255, 192);
constexpr const char* kMistakeChinese = "错误";
constexpr const char* kMistakeEnglish = "Mistake";
constexpr const char* kLineBreak = "\r\n";
// The passes over the continuations: the even ones first, then the special cases, the
// mistakes and the position points.
constexpr std::int16_t kDrawingOrder[] = {0, 2, 1, 3};

bool on_board(PointXY p) { return p.x >= 1 && p.x <= 19 && p.y >= 1 && p.y <= 19; }

const DesignNode& node_at(std::int32_t id) { return joseki_design_tree().joseki_design_nodes[id]; }

std::int16_t main_stone(PointXY p) {
  const BoardState& b = board_state();
  return b.board_cells[b.main_slot][p.x][p.y].colour;
}

// The next UTF-8 character of s from `at` (a stray byte counts as one character).
std::string next_character(const std::string& s, std::size_t at) {
  return s.substr(at, utf8_character_length(static_cast<unsigned char>(s[at])));
}

void disc_with_text(MainGame& game, PointXY p, Rgb disc, const std::string& text) {
  game.print_form_BGyuan(p.x, p.y, disc, kLibraryChildRadius);
  draw_point_label(game.main_surface(), p.x, p.y, text, kBlackInk);
}

// Step 8: a mistake carries both words at its head, the English line first.
std::string with_mistake_prefix(std::string text) {
  // With neither word present, "Too slow" becomes "Mistake\r\n错误\r\nToo slow"; a word already
  // anywhere in the text is not added again.
  if (text.find(kMistakeChinese) == std::string::npos) text = kMistakeChinese + (kLineBreak + text);
  if (text.find(kMistakeEnglish) == std::string::npos) text = kMistakeEnglish + (kLineBreak + text);
  return text;
}

void write_view_choices(StudyWindowPort& window) {
  const MainWindowState& mw = main_window_state();
  const bool english = interface_language() != 0;
  for (int row = 1; row <= 8; ++row) {
    std::string text = (english ? "Show joseki at corner " : "显示角定式在角") + std::to_string(row);
    if (row == mw.joseki_corner_shown) text += " ⊙";
    window.set_grid_text(row, text);
  }
  std::string swap = english ? "Black White change" : "黑白变";
  if (mw.colour_multiplier != 1) swap += "⊙";
  window.set_grid_text(9, swap);
}

void draw_mark(MainGame& game, const JosekiMark& mark, PointXY p) {
  const std::int16_t stone = main_stone(p);
  // An empty point gets a light green disc with the label; an occupied one gets only the label, in
  // the ink that contrasts with the stone.
  if (stone != kBlack && stone != kWhite) {
    disc_with_text(game, p, kEmptyPointMarkDisc, mark.text);
    return;
  }
  const Rgb ink = stone == kBlack ? kWhiteInk : kBlackInk;
  if (mark.single_stone) {
    draw_point_label(game.main_surface(), p.x, p.y, mark.text, ink);
    return;
  }
  const BoardState& b = board_state();
  const std::int16_t slot = b.main_slot;
  const StringRecord& string = b.slot_strings[slot][b.board_cells[slot][p.x][p.y].string];
  std::int16_t stone_node = string.first_node;
  // Labels every stone of the string by following the stone nodes' next links from first_node; the
  // walk ends after stone_count stones or at a 0 link, whichever comes first.
  for (int i = 0; i < string.stone_count && stone_node != 0; ++i) {
    const StoneNode& n = b.slot_stone_nodes[slot][stone_node];
    draw_point_label(game.main_surface(), n.x, n.y, mark.text, ink);
    stone_node = n.next;
  }
}

void joseki_node(MainGame& game, StudyWindowPort& window, std::int16_t slot, std::int16_t x,
                 std::int16_t y) {
  const JosekiDesignTree& tree = joseki_design_tree();
  if (tree.joseki_design_top_id == 0) return;
  MainWindowState& mw = main_window_state();
  LibraryBrowseState& st = library_browse_state();
  // What the previous node left (its children, the reached node, the grid rows) is cleared first,
  // so a walk that reaches no node shows no stale continuations.
  st.joseki_child_count = 0;
  mw.current_library_node = -1;
  for (int row = 1; row <= kListGridRows; ++row) window.set_grid_text(row, "");

  // The board is redrawn before any overlay drawing, and then the moves are mapped into corner 1,
  // which the walk below reads through corner_one_moves.
  game.show_out_JB_me(game.main_surface(), slot);
  SHOW_JDS_TO_J1();
  window.set_button_back(ToolButton::Command_pass, ButtonBack::pass_normal);

  const long count = board_state().slot_move_count[slot];
  const LibraryWalk walk = walk_library_tree(tree.joseki_design_nodes, count,
                                             [&](long i) { return st.corner_one_moves[i]; });
  if (walk.reached) {
    mw.current_library_node = *walk.reached;
    const DesignNode& node = node_at(*walk.reached);
    for (long i = 1; i <= node.child_count; ++i) {
      const DesignNode& child = node_at(node.children[i]);
      st.joseki_child_list[++st.joseki_child_count] =
          JosekiChild{child.ZX, child.ZY, child.TS, child.PS, child.YYM};
    }
    // The jump shows its own position; a reference to nothing leaves this one shown.
    if (node.YYM != 0 && ask_yes_no(kJosekiJumpQuestion) && goto_joseki(game, window, node.YYM))
      return;
  }
  if (x != 0) {
    // PS 1 of the walk's deepest node gives the support colour for the last-move ring, any other
    // value red.
    const Rgb mark = node_at(walk.deepest).PS == 1 ? kLastMoveSupportColour : kLastMoveRedColour;
    game.print_form_BGyuan(x, y, mark, kLibraryLastMoveRadius);
  }
  if (walk.reached) {
    const DesignNode& node = node_at(*walk.reached);
    std::string text =
        library_comment(node.SM, node.SMEN, interface_language(), user_settings().bilingual_comments);
    // The mistake words go in before the colour words are swapped; they hold neither 黑, 白, "black"
    // nor "white", so the swap leaves them as they are.
    if (node.TS == 1) text = with_mistake_prefix(text);
    if (mw.colour_multiplier == -1) text = show_next_jds_hbb_txt(text);
    window.set_comment_text(text);
    show_JDS_next_ys(game, window);
  }
  // The corner and colour choices are listed only at the empty board; after a move the grid rows
  // stay empty from the clearing above.
  if (count == 0) write_view_choices(window);
}

}  // namespace

std::optional<Rgb> joseki_child_colour(std::int16_t TS) {
  switch (TS) {
    case 0:
      return kLibraryChildColour;
    case 2:
      return rgb(255, 255, 192);
    case 1:
      return rgb(192, 192, 255);
    case 3:
      return rgb(192, 255, 192);
    default:
      return std::nullopt;
  }
}

PointXY joseki_to_corner_one(std::int16_t k, PointXY p) {
  PointXY q = symmetric_point(inverse_symmetry(k), p);
  if (q.x == 20) q.x = 0;
  if (q.y == 20) q.y = 0;
  return q;
}

PointXY joseki_from_corner_one(std::int16_t k, PointXY p) {
  const PointXY q = symmetric_point(k, p);
  if (q.x == 20 || q.y == 20) return PointXY{};
  return q;
}

std::string show_next_jds_hbb_txt(const std::string& pjwz) {
  static const std::string kBlackWord = "黑";
  static const std::string kWhiteWord = "白";
  std::string text;
  text.reserve(pjwz.size());
  for (std::size_t at = 0; at < pjwz.size();) {
    const std::string c = next_character(pjwz, at);
    // The first pass swaps whole UTF-8 characters, so bytes inside another character never match 黑
    // or 白.
    text += c == kBlackWord ? kWhiteWord : c == kWhiteWord ? kBlackWord : c;
    at += c.size();
  }
  // Compares five bytes at a time in lower case and replaces them in place; the replacement has
  // the same length, and the next window starts one byte on, so "blackwhite" becomes "WhiteBlack".
  for (std::size_t i = 0; i + 5 <= text.size(); ++i) {
    std::string window = text.substr(i, 5);
    for (char& ch : window) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (window == "white")
      text.replace(i, 5, "Black");
    else if (window == "black")
      text.replace(i, 5, "White");
  }
  return text;
}

void SHOW_JDS_TO_J1() {
  const BoardState& b = board_state();
  const std::int16_t k = main_window_state().joseki_corner_shown;
  LibraryBrowseState& st = library_browse_state();
  for (long i = 1; i <= b.slot_move_count[b.main_slot]; ++i)
    st.corner_one_moves[i] = joseki_to_corner_one(k, b.slot_moves[b.main_slot][i]);
}

void show_JDS_next_ys(MainGame& game, StudyWindowPort& window) {
  MainWindowState& mw = main_window_state();
  const LibraryBrowseState& st = library_browse_state();
  const std::int16_t k = mw.joseki_corner_shown;
  std::vector<PointXY> shown;
  // shown keeps the mapped points in child order, so shown[i - 1] belongs to child i in the passes
  // below.
  for (long i = 1; i <= st.joseki_child_count; ++i)
    shown.push_back(joseki_from_corner_one(k, {st.joseki_child_list[i].x, st.joseki_child_list[i].y}));

  int counter = 0;
  // The counter runs across the passes: children with TS 1, 0 and 2, in that order, are labelled
  // "3", "1" and "2"; a position point shows "A" but still takes a number.
  for (const std::int16_t ts : kDrawingOrder) {
    for (long i = 1; i <= st.joseki_child_count; ++i) {
      const PointXY p = shown[static_cast<std::size_t>(i - 1)];
      // A tenuki (x of 0), a point off the board or an occupied point gets no disc.
      if (st.joseki_child_list[i].TS != ts || p.x == 0 || !on_board(p) || main_stone(p) != kEmpty)
        continue;
      ++counter;
      disc_with_text(game, p, *joseki_child_colour(ts), ts == 3 ? "A" : std::to_string(counter));
    }
  }

  // (-1, -1) records that no tenuki marker is shown; the first continuation mapped to (0, 0) puts
  // it at (10, 10) and turns the pass button red.
  mw.tenuki_marker_point = PointXY{-1, -1};
  for (const PointXY& p : shown) {
    if (p.x != 0) continue;
    mw.tenuki_marker_point = kTenukiMarker;
    disc_with_text(game, kTenukiMarker, kTenukiDisc, "P");
    window.set_button_back(ToolButton::Command_pass, ButtonBack::red);
    break;
  }

  // The marks belong to the reached node; with none reached (-1) only the continuations are drawn.
  if (mw.current_library_node < 0) return;
  for (const JosekiMark& mark : joseki_marks(node_at(mw.current_library_node).ZF))
    draw_mark(game, mark, symmetric_point(k, mark.point));
}

bool goto_joseki(MainGame& game, StudyWindowPort& window, std::int32_t yym) {
  if (yym <= 0 || yym > kJosekiDesignMaxId) return false;
  std::optional<std::int32_t> target;
  // A node whose SBM equals its own id is taken directly; otherwise the lowest id carrying the
  // code is chosen. Free nodes never count.
  if (node_at(yym).FF != kFreeNode && node_at(yym).SBM == yym) target = yym;
  for (std::int32_t id = 1; id <= kJosekiDesignMaxId && !target; ++id)
    if (node_at(id).FF != kFreeNode && node_at(id).SBM == yym) target = id;
  if (!target) return false;

  MainWindowState& mw = main_window_state();
  const std::int16_t k = mw.joseki_corner_shown;
  std::vector<PointXY> path;  // the target's move first
  // Climbs the parent links to the root; the size check also ends the climb when the links run
  // longer than 200.
  for (std::int32_t id = *target; id > 0 && node_at(id).FF != kRootParent; id = node_at(id).FF) {
    if (static_cast<long>(path.size()) >= kJosekiJumpMaxPath) return false;
    path.push_back(joseki_from_corner_one(k, {node_at(id).ZX, node_at(id).ZY}));
  }
  if (path.empty()) return false;

  mw.game_stopped = -1;
  mw.replay_in_progress = -1;
  game.Command_new_Click();
  mw.replay_in_progress = 0;
  const std::int16_t slot = board_state().main_slot;
  // colour starts as White and flips before each move, so the first move of the line is played
  // Black and the colours alternate from there.
  std::int16_t colour = kWhite;
  for (auto m = path.rbegin(); m != path.rend(); ++m) {
    colour = colour == kBlack ? kWhite : kBlack;
    play_move_full(slot, m->x, m->y, colour);
  }
  // path.front() is the target's own move, so the overlay marks it as the last move.
  show_joseki_browse_node(game, window, slot, path.front().x, path.front().y, colour);
  return true;
}

void show_joseki_browse_node(MainGame& game, StudyWindowPort& window, std::int16_t slot,
                             std::int16_t x, std::int16_t y, std::int16_t /*colour*/) {
  run_guarded([&] { joseki_node(game, window, slot, x, y); });
}

bool choose_joseki_view(MainGame& game, int row) {
  const BoardState& b = board_state();
  if (row < 1 || row > 9 || b.slot_move_count[b.main_slot] != 0) return false;
  MainWindowState& mw = main_window_state();
  // Negating turns a multiplier of 1 into -1 and back.
  if (row == 9)
    mw.colour_multiplier = static_cast<std::int16_t>(-mw.colour_multiplier);
  else
    mw.joseki_corner_shown = static_cast<std::int16_t>(row);
  // The new game redraws the board, and with it the overlay in the chosen corner or colours.
  game.Command_new_Click();
  return true;
}

}  // namespace orv
