/*
 * Draws the opening and half-game library overlays after each board change, and plays a half-game
 * continuation picked from the list grid. Each public overlay entry runs its overlay inside
 * run_guarded. The overlay resets current_library_node, redraws the slot with show_out_JB_me,
 * walks the tree with walk_library_tree along the slot's stored moves, numbers the reached node's
 * continuations, marks the last move, sets the node's comment and refreshes the viewer. The
 * half-game overlay also records its listed moves in library_browse_state, and
 * play_half_game_child reads them back by row, so a click can only play what the last overlay
 * listed.
 */
#include "study/library_overlays.h"

#include "board/board_view.h"
#include "board/move_play.h"
#include "common/handler_guard.h"
#include "common/interface_language.h"
#include "common/user_settings.h"
#include "game/main_window_state.h"
#include "libraries/openings/opening_library.h"
#include "study/symmetry_viewer.h"

namespace orv {
namespace {

// Two CR LF pairs, which leave a blank line between the two languages of a bilingual comment.
constexpr const char* kLineBreaks = "\r\n\r\n";

// Accepts 1..19 in both coordinates, so a point with a 0 coordinate, as a pass is stored, fails
// the test.
bool on_board(std::int16_t x, std::int16_t y) { return x >= 1 && x <= 19 && y >= 1 && y <= 19; }

// The board state's move lists are read 1-based, so the lambda passes the walk's index straight
// through as the move number.
LibraryWalk walk_slot(const auto& nodes, std::int16_t slot) {
  const BoardState& b = board_state();
  return walk_library_tree(nodes, b.slot_move_count[slot],
                           [&](long i) { return b.slot_moves[slot][i]; });
}

// The disc is drawn first at the child radius and the number goes on top of it in black.
void number_child(MainGame& game, std::int16_t x, std::int16_t y, Rgb disc, long number) {
  game.print_form_BGyuan(x, y, disc, kLibraryChildRadius);
  draw_point_label(game.main_surface(), x, y, std::to_string(number), kLibraryNumberColour);
}

// The language and the bilingual setting are read on every call, so a setting changed between
// moves shows on the next overlay.
void show_comment(StudyWindowPort& window, const std::string& SM, const std::string& SMEN) {
  window.set_comment_text(
      library_comment(SM, SMEN, interface_language(), user_settings().bilingual_comments));
}

void refresh_viewer() {
  // BBhh runs only while variation_window_open is -1; any other value skips the refresh.
  if (main_window_state().variation_window_open == -1) BBhh();
}

void opening_node(MainGame& game, StudyWindowPort& window, std::int16_t slot, std::int16_t x,
                  std::int16_t y) {
  const OpeningLibrary& library = opening_library();
  // With no tree loaded nothing is drawn, not even the stones, and current_library_node keeps
  // whatever value it had.
  if (library.opening_top_id == 0) return;
  MainWindowState& mw = main_window_state();
  // Reset before the walk, so a game that has left the tree leaves -1 rather than the node of an
  // earlier move.
  mw.current_library_node = -1;
  game.show_out_JB_me(game.main_surface(), slot);

  const auto& nodes = library.opening_nodes;
  const LibraryWalk walk = walk_slot(nodes, slot);
  // A walk that stopped short leaves reached empty, so no numbers and no comment are drawn; only
  // the last-move mark follows.
  if (walk.reached) {
    mw.current_library_node = *walk.reached;
    const OpeningNode& node = nodes[*walk.reached];
    const auto& cells = board_state().board_cells[slot];
    // A continuation on a stone, or a pass, is not drawn; the others keep their place in
    // the list as their number.
    for (long i = 1; i <= node.child_count; ++i) {
      const OpeningNode& child = nodes[node.children[i]];
      if (!on_board(child.ZX, child.ZY) || cells[child.ZX][child.ZY].colour != kEmpty) continue;
      number_child(game, child.ZX, child.ZY, kLibraryChildColour, i);
    }
  }
  // An x of 0 means no move or a pass, so no mark is drawn; the mark comes after the discs and
  // lies on top of them.
  if (x != 0) game.print_form_BGyuan(x, y, kLastMoveRedColour, kLibraryLastMoveRadius);
  // The pane is written only for a reached node; otherwise it keeps its former text.
  if (walk.reached) show_comment(window, nodes[*walk.reached].SM, nodes[*walk.reached].SMEN);
  refresh_viewer();
}

void half_game_node(MainGame& game, StudyWindowPort& window, std::int16_t slot, std::int16_t x,
                    std::int16_t y) {
  const HalfGameDesignTree& tree = half_game_design_tree();
  // With no tree loaded the function returns before the grid and the list are emptied.
  if (tree.half_game_design_top_id == 0) return;
  MainWindowState& mw = main_window_state();
  mw.current_library_node = -1;
  // The grid and the list its click reads are emptied together: off the tree no row plays.
  LibraryBrowseState& listed = library_browse_state();
  listed.half_game_child_count = 0;
  for (int row = 1; row <= kListGridRows; ++row) window.set_grid_text(row, "");
  game.show_out_JB_me(game.main_surface(), slot);

  const auto& nodes = tree.half_game_design_nodes;
  const LibraryWalk walk = walk_slot(nodes, slot);
  if (walk.reached) {
    mw.current_library_node = *walk.reached;
    const DesignNode& node = nodes[*walk.reached];
    // On the empty board every continuation uses the plain child colour; from the first move on,
    // the colour follows the child's TS.
    const bool empty_board = board_state().slot_move_count[slot] == 0;
    // Unlike the opening overlay, every continuation is listed and numbered with no stone test;
    // play_half_game_child refuses a move onto a stone when the row is clicked.
    listed.half_game_child_count = node.child_count;
    for (long i = 1; i <= node.child_count; ++i) {
      const DesignNode& child = nodes[node.children[i]];
      const Rgb disc = empty_board ? kLibraryChildColour : half_game_child_colour(child.TS);
      number_child(game, child.ZX, child.ZY, disc, i);
      const PointXY move{child.ZX, child.ZY};
      listed.half_game_child_moves[i] = move;
      // Grid row i and list entry i hold the same move, which lets the grid click index the list
      // by its row number.
      window.set_grid_text(static_cast<int>(i), half_game_child_row(move));
    }
  }
  if (x != 0) {
    // deepest is the last matched node even when the walk stopped short, so after 5 moves where
    // move 4 failed, the mark follows the PS of move 3's node: 1 gives blue, any other value red.
    const Rgb mark = nodes[walk.deepest].PS == 1 ? kLastMoveSupportColour : kLastMoveRedColour;
    game.print_form_BGyuan(x, y, mark, kLibraryLastMoveRadius);
  }
  if (walk.reached) show_comment(window, nodes[*walk.reached].SM, nodes[*walk.reached].SMEN);
  refresh_viewer();
}

}  // namespace

LibraryBrowseState& library_browse_state() {
  // A function-local static, created on first use, that the overlay and the grid click share.
  static LibraryBrowseState state;
  return state;
}

Rgb half_game_child_colour(std::int16_t TS) {
  // A TS of 1 or -1 shares one colour and 2 has its own; every other value, 0 included, falls back
  // to the plain child colour.
  if (TS == 1 || TS == -1) return kHalfGameSideGoodColour;
  if (TS == 2) return kHalfGameSpecialColour;
  return kLibraryChildColour;
}

std::string half_game_child_row(PointXY move) {
  // Either coordinate at 0 counts as a pass, so (0, 4) gives " 0  4=pass".
  const std::string row = " " + std::to_string(move.x) + "  " + std::to_string(move.y);
  return move.x != 0 && move.y != 0 ? row : row + "=pass";
}

std::string library_comment(const std::string& SM, const std::string& SMEN,
                            std::int16_t language, std::int16_t bilingual_comments) {
  // Language 0 puts SM first and any other value puts SMEN first; for language 0 with bilingual -1
  // the result is SM, CR LF CR LF, SMEN.
  const std::string& own = language == 0 ? SM : SMEN;
  const std::string& other = language == 0 ? SMEN : SM;
  if (bilingual_comments == -1) return own + kLineBreaks + other;
  return own;
}

void show_opening_browse_node(MainGame& game, StudyWindowPort& window, std::int16_t slot,
                              std::int16_t x, std::int16_t y, std::int16_t /*colour*/) {
  run_guarded([&] { opening_node(game, window, slot, x, y); });
}

void show_half_game_browse_node(MainGame& game, StudyWindowPort& window, std::int16_t slot,
                                std::int16_t x, std::int16_t y, std::int16_t /*colour*/) {
  run_guarded([&] { half_game_node(game, window, slot, x, y); });
}

void play_half_game_child(MainGame& game, StudyWindowPort& window, int row) {
  const LibraryBrowseState& listed = library_browse_state();
  // Rows past the count set by the last overlay do nothing; an overlay off the tree leaves the
  // count at 0, so every row is refused.
  if (row < 1 || row > listed.half_game_child_count) return;
  const std::int16_t slot = board_state().main_slot;
  const std::int16_t count = board_state().slot_move_count[slot];
  // A full main board is refused before anything changes.
  if (count >= kMaxMoves) return;
  const PointXY move = listed.half_game_child_moves[row];
  // A continuation stored onto a stone of this game would break the board's strings.
  if (move.x != 0 && move.y != 0 && board_state().board_cells[slot][move.x][move.y].colour != kEmpty) return;
  // The colour comes from the number of the coming move: with 0 moves played, move 1 is odd and
  // black; with 1 played, move 2 is white.
  const std::int16_t colour = (count + 1) % 2 == 1 ? kBlack : kWhite;
  play_move_full(slot, move.x, move.y, colour);
  game.show_out_ME(slot, move.x, move.y, colour);
  // Rebuilding the overlay for the new position relists the grid with the new node's continuations
  // for the next click.
  show_half_game_browse_node(game, window, slot, move.x, move.y, colour);
  window.set_title_text(std::to_string(move.x) + " " + std::to_string(move.y));
}

}  // namespace orv
