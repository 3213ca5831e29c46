#pragma once
// The main window's display modes: what each one draws after a move and which tool
// buttons it offers. The game's move handlers and the study browser's tool refresh both
// read this one table, so a mode's behaviour is decided in one place.

#include <cstdint>

namespace orv {

enum class ModeOverlay : std::uint8_t {
  none,       // play: nothing is drawn over the game
  record,     // the reached node of the record tree
  opening,    // the reached node of the opening library
  joseki,     // the reached node of the corner-joseki library
  half_game,  // the reached node of the half-game library
};

struct DisplayModeTraits {
  ModeOverlay overlay = ModeOverlay::none;
  bool pass_enabled = true;       // the Pass button plays a pass
  bool go_back_enabled = true;    // the go-back buttons take moves back
  bool problem_buttons = false;   // the previous/next problem buttons step through problems
  bool paging_rows = false;       // list grid rows 501..503 page through a collection
};

inline constexpr std::int16_t kFirstDisplayMode = 0;
inline constexpr std::int16_t kLastDisplayMode = 7;

// The traits of display mode 0 play, 1 record, 2 course lessons, 3 openings, 4 corner
// joseki, 5 half-game, 6 collection, 7 how-to-play; any other value behaves as play.
const DisplayModeTraits& display_mode_traits(std::int16_t mode);

// Modes 1, 2, 6 and 7: the board follows the record tree.
inline bool is_record_mode(std::int16_t mode) {
  return display_mode_traits(mode).overlay == ModeOverlay::record;
}

// Modes 3, 4 and 5: the board follows one of the libraries.
inline bool is_library_mode(std::int16_t mode) {
  const ModeOverlay overlay = display_mode_traits(mode).overlay;
  return overlay == ModeOverlay::opening || overlay == ModeOverlay::joseki ||
         overlay == ModeOverlay::half_game;
}

// Modes 1..7: a click is the study browser's move, not a move of the game.
inline bool is_study_mode(std::int16_t mode) {
  return display_mode_traits(mode).overlay != ModeOverlay::none;
}

}  // namespace orv
