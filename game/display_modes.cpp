/*
 * Builds the traits of display modes 0..7 from two small builders into one constant table and
 * looks a mode up in it, with play as the fallback.
 */
#include "game/display_modes.h"

#include <array>

namespace orv {
namespace {

// The default traits: no overlay, pass and go-back on, and no problem buttons or paging; this is
// also the answer for unknown modes.
constexpr DisplayModeTraits kPlay{};

constexpr DisplayModeTraits record_mode(bool collection) {
  DisplayModeTraits t;
  t.overlay = ModeOverlay::record;
  t.problem_buttons = true;
  // In a collection the go-back buttons rest.
  t.go_back_enabled = !collection;
  t.paging_rows = collection;
  return t;
}

constexpr DisplayModeTraits library_mode(ModeOverlay overlay, bool pass_enabled) {
  DisplayModeTraits t;
  t.overlay = overlay;
  t.pass_enabled = pass_enabled;
  return t;
}

// An entry's position is its mode number, and the size kLastDisplayMode + 1 makes every valid mode
// an index.
constexpr std::array<DisplayModeTraits, kLastDisplayMode + 1> kModes{
    kPlay,                                          // 0 play
    record_mode(false),                             // 1 record
    record_mode(false),                             // 2 course lessons
    library_mode(ModeOverlay::opening, false),      // 3 openings: no pass in an opening
    library_mode(ModeOverlay::joseki, true),        // 4 corner joseki
    library_mode(ModeOverlay::half_game, true),     // 5 half-game
    record_mode(true),                              // 6 collection
    record_mode(false),                             // 7 how-to-play
};

}  // namespace

const DisplayModeTraits& display_mode_traits(std::int16_t mode) {
  // For example, mode 8 or -1 gets kPlay. The returned reference points into static storage, so it
  // never dangles.
  if (mode < kFirstDisplayMode || mode > kLastDisplayMode) return kPlay;
  return kModes[static_cast<std::size_t>(mode)];
}

}  // namespace orv
