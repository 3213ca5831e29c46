#pragma once
// The library overlays of the main window: in display mode 3 the opening overlay follows
// the opening tree (libraries/openings/opening_library.h), in display mode 5 the
// half-game overlay follows the half-game design tree (engine/design_tree.h). After every
// move, pass, take-back and new game they redraw the stones, walk the tree from its root
// along the main game exactly as stored (no symmetry, no colour swap), number the reached
// node's continuations on the board, mark the last move, show the node's comment and
// refresh the symmetry viewer while it is open. The half-game overlay also colours its
// continuations by their assessment and lists them in the list grid, where a click plays
// one. Neither overlay changes its tree.

#include <cstdint>
#include <optional>
#include <string>

#include "board/board_state.h"
#include "board/drawing_surface.h"
#include "common/bounded_array.h"
#include "engine/design_tree.h"
#include "game/main_game.h"
#include "study/study_window.h"

namespace orv {

inline constexpr Rgb kLibraryChildColour = rgb(255, 128, 128);
inline constexpr Rgb kHalfGameSideGoodColour = rgb(192, 255, 255);
inline constexpr Rgb kHalfGameSpecialColour = rgb(255, 255, 0);
inline constexpr Rgb kLibraryNumberColour = rgb(0, 0, 0);
inline constexpr Rgb kLastMoveRedColour = rgb(255, 0, 0);
inline constexpr Rgb kLastMoveSupportColour = rgb(0, 0, 255);
inline constexpr float kLibraryChildRadius = 0.3F;
inline constexpr float kLibraryLastMoveRadius = 0.2F;
inline constexpr int kListGridRows = 500;

// A continuation of the reached corner-joseki node: its move in corner 1 and what decides
// how it is drawn.
struct JosekiChild {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t TS = 0;
  std::int16_t PS = 0;
  std::int32_t YYM = 0;
};

inline constexpr long kJosekiChildListSize = 50;

// The main window's form variables of the library overlays. The half-game overlay writes the
// continuations it lists in the grid, in list order, which the grid's click reads; a
// half-game node may have 40 continuations, and all of them are listed. The corner-joseki
// overlay keeps the game mapped into corner 1 and the reached node's continuations.
struct LibraryBrowseState {
  BoundedArray<PointXY, 1, kMaxDesignChildren> half_game_child_moves;
  std::int16_t half_game_child_count = 0;
  BoundedArray<PointXY, 1, kMaxMoves> corner_one_moves;
  BoundedArray<JosekiChild, 1, kJosekiChildListSize> joseki_child_list;
  std::int16_t joseki_child_count = 0;
};

LibraryBrowseState& library_browse_state();

// The disc colour of a half-game continuation reached by moves, by its assessment TS.
Rgb half_game_child_colour(std::int16_t TS);

// The list grid's row of a half-game continuation: " 16  4", or " 0  0=pass" for a pass.
std::string half_game_child_row(PointXY move);

// A library node's comment in the pane: with bilingual comments (-1) the interface
// language's first, two line breaks (CR LF) and the other; otherwise the interface
// language's alone.
std::string library_comment(const std::string& SM, const std::string& SMEN,
                            std::int16_t language, std::int16_t bilingual_comments);

// Where a tree walk along the main game ended.
struct LibraryWalk {
  // The node the whole game reached (0 the root at the empty board); nothing once a move
  // matched no continuation.
  std::optional<std::int32_t> reached;
  // The deepest node a move matched (the root when the first move did not).
  std::int32_t deepest = 0;
};

// The walk from the root along moves 1..count (move_at(i) the i-th), each move matched with
// the first continuation in list order that has its point.
template <typename Nodes, typename MoveAt>
LibraryWalk walk_library_tree(const Nodes& nodes, long count, MoveAt move_at) {
  LibraryWalk walk;
  std::int32_t current = 0;
  for (long i = 1; i <= count; ++i) {
    const PointXY m = move_at(i);
    const auto& node = nodes[current];
    std::optional<std::int32_t> next;
    for (long k = 1; k <= node.child_count && !next; ++k) {
      const std::int32_t child = node.children[k];
      if (nodes[child].ZX == m.x && nodes[child].ZY == m.y) next = child;
    }
    if (!next) return walk;
    current = *next;
    walk.deepest = current;
  }
  walk.reached = current;
  return walk;
}

// The overlays after the move (x, y) on the slot ((0, 0): none, or a pass); colour is not
// used. Nothing happens while the mode's library holds no tree. A failure shows its text
// in a box and ends the overlay there, keeping what was drawn.
void show_opening_browse_node(MainGame& game, StudyWindowPort& window, std::int16_t slot,
                              std::int16_t x, std::int16_t y, std::int16_t colour);
void show_half_game_browse_node(MainGame& game, StudyWindowPort& window, std::int16_t slot,
                                std::int16_t x, std::int16_t y, std::int16_t colour);

// The list grid's click on row r in display mode 5: continuation r of the reached node is
// played on the main board without a legality test (the library's lines were legal when
// they were designed), drawn, followed by the overlay, and named in the title pane. Rows
// past the list (the overlay empties the list with the grid, so once the game has left the
// tree no row plays), a continuation onto a stone of the game, and a main board holding its
// 1000 moves, do nothing.
void play_half_game_child(MainGame& game, StudyWindowPort& window, int row);

}  // namespace orv
